#!/usr/bin/env python3
"""Checks that a test program's entries together run every test function once.

usage: shard_cover.py PROGRAM SHARDS [REAL_DISPLAY_SHARDS [LAPTOP_DISPLAY_SHARDS]]

For the classes the program runs headless (SHARDS entries, "-shard K/N") and,
when REAL_DISPLAY_SHARDS is given and not 0, those it runs on a real display
("-realdisplay") and, likewise, those it runs on a laptop's screen
("-laptopdisplay"), it asks each entry what it would run ("-dryrun") and
compares the union with what QTest itself lists for each class
("-class NAME -functions"). Any function left out, run by two entries or
unknown to QTest, and any class no entry runs, is a failure.
"""
import collections
import subprocess
import sys


def run(program, *args):
    done = subprocess.run([program, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, check=False)
    if done.returncode != 0:
        sys.exit("%s %s failed (%d):\n%s" % (program, " ".join(args), done.returncode, done.stderr))
    return [line.strip() for line in done.stdout.splitlines() if line.strip()]


def qtest_functions(program, name):
    # QTest prints each function's signature, "name()"; a slot a class
    # redeclares over its base's comes twice.
    return {line[:-2] if line.endswith("()") else line for line in run(program, "-class", name, "-functions")}


def check(program, mode, shards):
    wrong = []
    classes = run(program, *mode, "-listclasses")
    runs = collections.defaultdict(collections.Counter)
    for k in range(1, shards + 1):
        for line in run(program, *mode, "-shard", "%d/%d" % (k, shards), "-dryrun"):
            name, sep, function = line.partition("::")
            if not sep:
                wrong.append("entry %d/%d: unreadable line %r" % (k, shards, line))
                continue
            runs[name][function] += 1
    for name in sorted(set(runs) - set(classes)):
        wrong.append("%s: run, but not a class of this run" % name)
    for name in classes:
        ran = runs.get(name)
        if not ran:
            wrong.append("%s: run by no entry" % name)
            continue
        twice = sorted(f for f, n in ran.items() if n > 1)
        if twice:
            wrong.append("%s: run more than once: %s" % (name, ", ".join(twice)))
        if "*" in ran:
            if len(ran) > 1:
                wrong.append("%s: run whole and in parts too" % name)
            continue
        listed = qtest_functions(program, name)
        missing = sorted(listed - set(ran))
        unknown = sorted(set(ran) - listed)
        if missing:
            wrong.append("%s: run by no entry: %s" % (name, ", ".join(missing)))
        if unknown:
            wrong.append("%s: not test functions of the class: %s" % (name, ", ".join(unknown)))
    return len(classes), wrong


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    program = sys.argv[1]
    modes = [([], int(sys.argv[2]))]
    for at, option in ((3, "-realdisplay"), (4, "-laptopdisplay")):
        if len(sys.argv) > at and int(sys.argv[at]) > 0:
            modes.append(([option], int(sys.argv[at])))
    failed = False
    for mode, shards in modes:
        count, wrong = check(program, mode, shards)
        label = {"-realdisplay": "real display", "-laptopdisplay": "laptop display"}.get(
            mode[0] if mode else "", "headless")
        for w in wrong:
            print("%s (%s, %d entries): %s" % (program, label, shards, w))
        print("%s: %d %s classes in %d entries: %s" % (program, count, label, shards,
                                                        "every function once" if not wrong else "WRONG"))
        failed = failed or bool(wrong)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
