#!/usr/bin/env python3
"""Runs the program on damaged copies of its files and counts what it did.

    mutate.py --build BUILD --driver DRIVER [--work DIR] [--cases N] [--seed S]
              [--jobs J] [--timeout SECONDS] [--only CASE]...

Each case copies one file, damages the copy and runs the real program on it
under Wine through the test driver, which answers every box the program
shows. The files are those of the data folder (its resource file, the
solar-system file, the preferences and saved locations a first run leaves)
and a catalogue text named on the command line, cut from the sample
catalogue. The damage is one of: bytes flipped, a range zeroed, the file cut
at a random length. Case K of seed S is always the same damage, so a case
that went wrong is run again with --seed S --only K.

Outcomes, one line each at the end (and "damage: N passed, N failed"):
  told      the program showed at least one box and ended with code 0 or 1
  abort     it ended with another code (an uncaught exception, a crash)
  hang      it did not end within the timeout
  silent    it ended without showing anything
  unstarted Wine itself failed to start the program, on every try
Every case, with the titles and texts of the boxes the program showed, is
written to cases.txt in the scratch folder (kept when --work is given): a
damage the program took without a word, such as a file cut short that it
read as whole, shows there.
A run that Wine could not start (the test driver never says it started the
program, as when Wine's process creation fails with error 1359) says nothing
of the program: it is tried again, up to twice, before the case counts as
unstarted. The exit code is 1 when any case is not "told"; each such case
is listed with its file and damage.
"""
import argparse
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

PROGRAM = "Corvanel Grandis.exe"
DATA = "Corvanel Data"
SAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "data", "samples", "bright-stars.txt")
CATALOGUE = "catalogue.txt"
CATALOGUE_RECORDS = 150
ENDED = re.compile(r"ok: the program ended with exit code (\d+) after (\d+) answered windows")
# The driver's first word once the program runs: without it, nothing of the
# program was run, whatever else the log says.
STARTED = "ok: started "
# Tries of a run after Wine failed to start it, and the pause before each:
# such failures come from a busy Wine server and pass within a moment.
WINE_RETRIES = 2
WINE_RETRY_PAUSE = 2.0


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run_program(build, driver, folder, timeout, with_catalogue):
    """The driver's output and the outcome of one run in folder, tried
    again when Wine itself failed to start the program."""
    for attempt in range(WINE_RETRIES + 1):
        if attempt > 0:
            time.sleep(WINE_RETRY_PAUSE)
        text, outcome = run_once(build, driver, folder, timeout, with_catalogue)
        if outcome != "unstarted":
            break
    return text, outcome


def run_once(build, driver, folder, timeout, with_catalogue):
    """The driver's output and the outcome of a single run in folder."""
    out = os.path.join(folder, "out.ssd")
    if os.path.exists(out):
        os.remove(out)
    command = [os.path.join(build, "wine-run.sh"), driver, "--timeout", str(timeout),
               "--exe", wine_path(os.path.join(folder, PROGRAM)), "--cwd", wine_path(folder),
               "--step", "answer-all " + wine_path(out)]
    if with_catalogue:
        command[2:2] = ["--args", '"' + wine_path(os.path.join(folder, CATALOGUE)) + '"']
    # The driver's words go to a file, not a pipe: a Wine helper that the
    # run starts inherits the pipe and holds it open for many seconds after
    # the driver has ended.
    log = os.path.join(folder, "driver.log")
    try:
        with open(log, "wb") as sink:
            subprocess.run(command, stdout=sink, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                           timeout=timeout + 60)
    except subprocess.TimeoutExpired:
        return "", "hang"
    with open(log, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    if STARTED not in text:
        return text, "unstarted"
    if "timed out" in text:
        return text, "hang"
    ended = ENDED.search(text)
    if not ended:
        sys.exit("the test driver did not run the program:\n" + text)
    code, answered = int(ended.group(1)), int(ended.group(2))
    if code not in (0, 1):
        return text, "abort"
    return text, "told" if answered > 0 else "silent"


def sample_catalogue():
    """The sample catalogue's header and its first records, counted anew."""
    with open(SAMPLE, "rb") as f:
        lines = f.read().split(b"\n")
    header = [l for l in lines if l.startswith(b"//") or l.startswith(b"#")]
    records = [l for l in lines if l and not l.startswith(b"//") and not l.startswith(b"#")]
    header = [b"#Header\tCount\t%d" % CATALOGUE_RECORDS if l.startswith(b"#Header\tCount") else l
              for l in header]
    return b"\n".join(header + records[:CATALOGUE_RECORDS]) + b"\n"


def prepare(build, driver, pristine, timeout):
    """The program folder with the files a first run leaves, and a catalogue."""
    shutil.rmtree(pristine, ignore_errors=True)
    os.makedirs(pristine)
    shutil.copy2(os.path.join(build, "bin", PROGRAM), pristine)
    shutil.copytree(os.path.join(build, "bin", DATA), os.path.join(pristine, DATA))
    text, outcome = run_program(build, driver, pristine, timeout, False)
    if outcome != "told":
        sys.exit("the first run on undamaged files did not end as it should:\n" + text)
    with open(os.path.join(pristine, CATALOGUE), "wb") as f:
        f.write(sample_catalogue())


def targets(pristine):
    """The files to damage, relative to the program folder."""
    found = [CATALOGUE]
    for root, _, files in os.walk(os.path.join(pristine, DATA)):
        for name in sorted(files):
            found.append(os.path.relpath(os.path.join(root, name), pristine))
    return sorted(found)


def damage(data, rng):
    """The damaged bytes and a description of the damage."""
    data = bytearray(data)
    if not data:
        return data, "empty file kept empty"
    kind = rng.choice(["flip", "zero", "cut"])
    if kind == "flip":
        spots = sorted(rng.randrange(len(data)) for _ in range(rng.randint(1, 8)))
        for at in spots:
            data[at] ^= rng.randint(1, 255)
        return data, "bytes flipped at " + ",".join(map(str, spots))
    if kind == "zero":
        start = rng.randrange(len(data))
        length = rng.randint(1, 64)
        data[start:start + length] = bytes(len(data[start:start + length]))
        return data, "zeroed %d bytes from %d" % (length, start)
    cut = rng.randrange(len(data))
    return data[:cut], "cut at %d of %d bytes" % (cut, len(data))


def run_case(case, seed, files, pristine, worker, build, driver, timeout):
    rng = random.Random("%d:%d" % (seed, case))
    target = rng.choice(files)
    with open(os.path.join(pristine, target), "rb") as f:
        original = f.read()
    damaged, what = damage(original, rng)
    path = os.path.join(worker, target)
    try:
        with open(path, "wb") as f:
            f.write(damaged)
        text, outcome = run_program(build, driver, worker, timeout, target == CATALOGUE)
    finally:
        # The next case starts from whole files again: everything a run may
        # change or make is put back as it was.
        shutil.rmtree(os.path.join(worker, DATA))
        shutil.copytree(os.path.join(pristine, DATA), os.path.join(worker, DATA))
        shutil.copy2(os.path.join(pristine, CATALOGUE), worker)
    return case, target, what, outcome, text


def keep_wine_desktop(build):
    """A Wine program that lasts the whole campaign: without one, each case
    starts Wine's desktop process anew, which takes several times as long as
    the case itself."""
    return subprocess.Popen([os.path.join(build, "wine-run.sh"), "notepad"], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)


def describe(result, seed):
    case, target, what, outcome, text = result
    lines = ["%s: case %d (--seed %d --only %d): %s, %s" % (outcome, case, seed, case, target, what)]
    return "\n".join(lines + ["    " + line for line in text.strip().splitlines()[-12:]])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="the build tree")
    parser.add_argument("--driver", required=True, help="the test driver's .exe")
    parser.add_argument("--work", help="scratch folder (default: a new temporary one)")
    parser.add_argument("--cases", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=60, help="seconds for one run")
    parser.add_argument("--only", type=int, action="append", default=[], help="run just this case")
    args = parser.parse_args()

    work = args.work or tempfile.mkdtemp(prefix="mutate-")
    os.makedirs(work, exist_ok=True)
    keeper = keep_wine_desktop(args.build)
    try:
        return run_campaign(args, work)
    finally:
        keeper.terminate()
        keeper.wait()


def run_campaign(args, work):
    pristine = os.path.join(work, "pristine")
    prepare(args.build, args.driver, pristine, args.timeout)
    files = targets(pristine)
    print("damaging: " + ", ".join(files), flush=True)

    cases = args.only or list(range(args.cases))
    workers = []
    for j in range(min(args.jobs, len(cases))):
        worker = os.path.join(work, "worker%d" % j)
        shutil.rmtree(worker, ignore_errors=True)
        shutil.copytree(pristine, worker)
        workers.append(worker)

    counts = {"told": 0, "abort": 0, "hang": 0, "silent": 0, "unstarted": 0}
    problems = []
    # Every case with what the program told, for reading through afterwards:
    # a damage the program took without a word shows there.
    record = open(os.path.join(work, "cases.txt"), "w", encoding="utf-8")

    free = queue.Queue()
    for worker in workers:
        free.put(worker)

    def job(case):
        # A worker folder serves one case at a time.
        worker = free.get()
        try:
            return run_case(case, args.seed, files, pristine, worker, args.build, args.driver,
                            args.timeout)
        finally:
            free.put(worker)

    with ThreadPoolExecutor(max_workers=len(workers)) as pool:
        for done, result in enumerate(pool.map(job, cases), start=1):
            case, target, what, outcome, text = result
            counts[outcome] += 1
            told = [line[len("ok: told "):] for line in text.splitlines() if line.startswith("ok: told ")]
            record.write("%d\t%s\t%s\t%s\t%s\n" % (case, outcome, target, what, " | ".join(told)))
            record.flush()
            if outcome != "told":
                problems.append(result)
                # Told at once as well: a long run stopped early keeps what it found.
                print(describe(result, args.seed), flush=True)
            if done % 25 == 0 or done == len(cases):
                print("%d of %d cases run (%s)" % (done, len(cases), ", ".join(
                    "%s %d" % (outcome, count) for outcome, count in counts.items())), flush=True)

    record.close()
    for result in problems:
        print("\n" + describe(result, args.seed))
    print()
    for outcome in counts:
        print("%-9s %d" % (outcome, counts[outcome]))
    print("damage: %d passed, %d failed" % (counts["told"], len(problems)))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
