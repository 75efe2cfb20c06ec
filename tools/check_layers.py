#!/usr/bin/env python3
"""Checks that every source folder includes only the folders below it.

The layer order comes from the build (CMakeLists.txt), lowest first, one
argument per layer; folders that share a layer are joined by commas and may
not include one another:

    check_layers.py ROOT toolbox core astronomy ... toolwindows,datatools,websky app

Every quoted #include of a .h or .cpp file in those folders is resolved: a
path from the root ("core/LString.h"), or a bare name of a file in the
includer's own folder. An include of a folder above or beside the includer's,
or one that names no file of the tree, is reported as FILE:LINE with what it
names; the exit code is 1 when anything was reported.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def parse_order(layers):
    """Maps each folder to its layer's rank, the lowest 0."""
    rank = {}
    for i, entry in enumerate(layers):
        for name in (n.strip() for n in entry.split(",")):
            if name:
                rank[name] = i
    return rank


def source_files(root, folder):
    for here, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(here, name)


def resolve(root, folder, target):
    """The folder an include names, or None when it names no file."""
    if os.path.isfile(os.path.join(root, target)):
        return target.split("/", 1)[0] if "/" in target else None
    if os.path.isfile(os.path.join(root, folder, target)):
        return folder
    return None


def check(root, layers):
    rank = parse_order(layers)
    faults = []
    for folder in rank:
        for path in source_files(root, folder):
            with open(path, encoding="utf-8", errors="replace") as stream:
                for number, line in enumerate(stream, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    named = resolve(root, folder, target)
                    where = f"{os.path.relpath(path, root)}:{number}"
                    if named is None or named not in rank:
                        faults.append(f"{where}: includes \"{target}\", which is no file of a layer")
                    elif named != folder and rank[named] >= rank[folder]:
                        way = "beside" if rank[named] == rank[folder] else "above"
                        faults.append(f"{where}: includes \"{target}\" from {named}/, {way} {folder}/")
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        print("usage: check_layers.py ROOT LAYER...", file=sys.stderr)
        return 2
    faults = check(argv[1], argv[2:])
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) against the layer order")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
