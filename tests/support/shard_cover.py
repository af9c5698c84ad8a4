#!/usr/bin/env python3
"""Checks that a test program's entries together run every test function once.

usage: shard_cover.py PROGRAM SHARDS [REAL_DISPLAY_SHARDS [LAPTOP_DISPLAY_SHARDS]]

For the classes the program runs headless (SHARDS entries, "-shard K/N") and,
when REAL_DISPLAY_SHARDS is given and not 0, those it runs on a real display
("-realdisplay") and, likewise, those it runs on a laptop's screen
("-laptopdisplay"), it reads what each entry ran: the log its last whole run
kept (PROGRAM.ran/MODE-KofN: QTest's log of each class, every function and
row as it ran), else, for an entry not run since the program was built, what
the entry says it would run ("-dryrun"). It compares the union with what
QTest itself lists for each class ("-class NAME -functions"). Any function
left out, run by two entries or unknown to QTest, any class no entry runs,
and any function an entry skipped whole (every row) is a failure; but a skip
whose message begins "not here: " (what this machine lacks: a program, the
rights) is only listed.
"""
import collections
import os
import re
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


# "ok 3 - name(row) # SKIP why": a function's row as QTest's TAP log has it.
TAP_LINE = re.compile(r"^(?:not )?ok \d+ - (\w+)\((.*?)\)(?: # (SKIP|TODO)(?: (.*))?)?$")
# A skip for what the machine lacks: listed, not a failure.
NOT_HERE = "not here: "
SET_UP = {"initTestCase", "cleanupTestCase", "init", "cleanup"}


def ran_log(program, mode, k, shards):
    """What the entry's last whole run ran, as [(class, {function: skip reasons or None})];
    None when it has not run since the program was built."""
    folder = "%s.ran/%s-%dof%d" % (program, mode[0][1:] if mode else "headless", k, shards)
    units = os.path.join(folder, "units")
    try:
        if os.path.getmtime(units) < os.path.getmtime(program):
            return None
        with open(units, encoding="utf-8") as f:
            listed = [line.split() for line in f if line.strip()]
    except OSError:
        return None
    ran = []
    for name, log in listed:
        functions = {}
        try:
            with open(os.path.join(folder, log), encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            lines = []
        for line in lines:
            m = TAP_LINE.match(line)
            if not m:
                continue
            function, _, mark, why = m.groups()
            if function == "initTestCase" and mark == "SKIP":
                functions = {"*": ["initTestCase skipped: %s" % (why or "")]}
                break
            if function in SET_UP:
                continue
            skips = functions.setdefault(function, [])
            if skips is None or mark != "SKIP":
                functions[function] = None  # a row that ran
            else:
                skips.append(why or "")
        ran.append((name, functions))
    return ran


def check(program, mode, shards):
    wrong = []
    noted = []
    classes = run(program, *mode, "-listclasses")
    runs = collections.defaultdict(collections.Counter)
    skipped = collections.defaultdict(dict)
    for k in range(1, shards + 1):
        log = ran_log(program, mode, k, shards)
        if log is None:
            for line in run(program, *mode, "-shard", "%d/%d" % (k, shards), "-dryrun"):
                name, sep, function = line.partition("::")
                if not sep:
                    wrong.append("entry %d/%d: unreadable line %r" % (k, shards, line))
                    continue
                runs[name][function] += 1
            continue
        for name, functions in log:
            if not functions:
                wrong.append("%s: its log in entry %d/%d holds no function" % (name, k, shards))
            for function, skips in functions.items():
                runs[name][function] += 1
                if skips is not None:
                    skipped[name][function] = skips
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
        for function, skips in sorted(skipped[name].items()):
            why = "; ".join(sorted(set(skips)))
            if all(s.startswith(NOT_HERE) for s in skips):
                noted.append("%s::%s skipped (%s)" % (name, function, why))
            else:
                wrong.append("%s::%s: skipped, not run (%s)" % (name, function, why))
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
    return len(classes), wrong, noted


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
        count, wrong, noted = check(program, mode, shards)
        label = {"-realdisplay": "real display", "-laptopdisplay": "laptop display"}.get(
            mode[0] if mode else "", "headless")
        for n in noted:
            print("%s (%s): %s" % (program, label, n))
        for w in wrong:
            print("%s (%s, %d entries): %s" % (program, label, shards, w))
        print("%s: %d %s classes in %d entries: %s" % (program, count, label, shards,
                                                        "every function once" if not wrong else "WRONG"))
        failed = failed or bool(wrong)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
