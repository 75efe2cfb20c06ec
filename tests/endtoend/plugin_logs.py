#!/usr/bin/env python3
"""Checks what the recording plug-ins of a folder heard in a run.

Each recording library writes "<its path>.log": one line per operation, the
operation's number and then its block in hex.

  plugin_logs.py FOLDER NAME=OPS... [--logs N] [--ignore OP]...

NAME=0,18,1 wants the log of library NAME to list exactly those operations;
NAME=- wants no log at all (the library was never called). --logs N wants
exactly N logs in the folder. --ignore OP leaves that operation out of every
log first: a shown window is drawn (3) as often as the system asks.
"""
import argparse
import glob
import os
import sys


def operations(path):
    with open(path, encoding="ascii") as log:
        return [int(line.split()[0]) for line in log if line.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("expected", nargs="*")
    parser.add_argument("--logs", type=int)
    parser.add_argument("--ignore", type=int, action="append", default=[])
    args = parser.parse_args()
    failures = []
    for item in args.expected:
        name, _, wanted = item.partition("=")
        log = os.path.join(args.folder, name + ".log")
        if wanted == "-":
            if os.path.exists(log):
                failures.append(f"{name}: was called: {operations(log)}")
            continue
        want = [int(op) for op in wanted.split(",")]
        if not os.path.exists(log):
            failures.append(f"{name}: no log, wanted {want}")
            continue
        got = [op for op in operations(log) if op not in args.ignore]
        if got != want:
            failures.append(f"{name}: heard {got}, wanted {want}")
    if args.logs is not None:
        count = len(glob.glob(os.path.join(glob.escape(args.folder), "*.log")))
        if count != args.logs:
            failures.append(f"{count} logs in the folder, wanted {args.logs}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
