#!/usr/bin/env python3
"""Measures one kt2quor build against another on the synthetic game of
30,000 planets, run by run, as docs/speed.md measures each mechanism: the
build with the mechanism switched off against the build with it.

    benchmark_pair.py --converter build-off/kt2quor
                      --baseline build-bench/kt2quor --work DIR
                      [--pairs 100] [--console file|pty] [--instructions]

Each pair runs the build run (or the check run) of both converters on fresh
copies of the same files, one right after the other, the first of the two
taking turns; the ratio of each pair (converter / baseline) is taken then,
so that a change in the host's speed between pairs moves both runs alike.
For each kind of run it prints the median ratio, with the 95% interval of
that median (from the order of the ratios, so no law of their spread is
assumed), and the middle half of the ratios. A converter measured against
itself shows what the method resolves: the interval then holds 1.

With --instructions, each run of each converter is also counted once under
valgrind's callgrind: the instructions it executes, which the host's load
does not move. Exit status 0, or 2 when a run fails.
"""

import argparse
import math
import os
import re
import shutil
import statistics
import subprocess
import sys

from bench_runs import (Game, RunFailed, fresh_folder, timed_on_pty,
                        timed_to_file)

PLANETS = 30000
MIN_PAIRS = 10


def median_interval(ratios):
    """The 95% interval of the median of `ratios`: the sorted ratios at the
    ranks n/2 -+ 1.96 sqrt(n)/2, which hold the true median with that
    chance whatever the ratios' law."""
    ordered = sorted(ratios)
    n = len(ordered)
    half = 1.96 * math.sqrt(n) / 2
    low = max(0, int(math.floor(n / 2 - half)))
    high = min(n - 1, int(math.ceil(n / 2 + half)) - 1)
    return ordered[low], ordered[high]


def quartiles(values):
    cuts = statistics.quantiles(values, n=4)
    return cuts[0], cuts[2]


def timed(folder, argv, files, on_pty):
    fresh_folder(folder, files)
    return (timed_on_pty if on_pty else timed_to_file)(folder, argv)


def time_pairs(game, converters, pairs, on_pty):
    """{kind: [(seconds of converters[0], seconds of converters[1])]}."""
    folder = game.folder("pair")
    found = {}
    for round_number in range(pairs):
        # The two take turns at going first.
        order = [0, 1] if round_number % 2 == 0 else [1, 0]
        for n, (kind, _, files) in enumerate(game.runs()):
            argvs = [game.runs(converter)[n][1] for converter in converters]
            seconds = [0.0, 0.0]
            for which in order:
                seconds[which] = timed(folder, argvs[which], files, on_pty)
            found.setdefault(kind, []).append(tuple(seconds))
    return found


def fresh_copy(converter, work, name):
    """A copy of the executable `converter` as work/name/kt2quor. Both
    executables compared are copies made alike: one that a linker has just
    written can run measurably slower than a copy of its bytes."""
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    copy = os.path.join(folder, "kt2quor")
    shutil.copyfile(converter, copy)
    os.chmod(copy, 0o755)
    return copy


def instructions(game, converter):
    """{kind: instructions} of one run of each kind under callgrind."""
    valgrind = shutil.which("valgrind")
    if valgrind is None:
        raise RunFailed("valgrind is not installed (apt-get install valgrind)")
    folder = game.folder("counted")
    counts = {}
    for kind, argv, files in game.runs(converter):
        fresh_folder(folder, files)
        traced = [valgrind, "--tool=callgrind", "--callgrind-out-file=" +
                  os.devnull, "--log-file=callgrind.log"] + argv
        timed_to_file(folder, traced)
        with open(os.path.join(folder, "callgrind.log")) as log:
            found = re.search(r"Collected : (\d+)", log.read())
        if found is None:
            raise RunFailed("callgrind gave no count for %s" % argv[0])
        counts[kind] = int(found.group(1))
    return counts


def print_pairs(found, console):
    print("converter / baseline, console %s, %d pairs:" % (
        console, len(next(iter(found.values())))))
    for kind, pairs in found.items():
        ratios = [a / b for a, b in pairs]
        low, high = median_interval(ratios)
        q1, q3 = quartiles(ratios)
        print("  %s run: %.4f s / %.4f s (medians); ratio %.3f, 95%% "
              "interval of the median %.3f to %.3f; middle half of the "
              "ratios %.3f to %.3f" % (
                  kind, statistics.median(a for a, _ in pairs),
                  statistics.median(b for _, b in pairs),
                  statistics.median(ratios), low, high, q1, q3))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--converter", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--work", required=True,
                        help="folder for the game and the runs")
    parser.add_argument("--pairs", type=int, default=100)
    parser.add_argument("--console", choices=["file", "pty"], default="file")
    parser.add_argument("--instructions", action="store_true")
    args = parser.parse_args()
    if args.pairs < MIN_PAIRS:
        parser.error("--pairs must be at least %d" % MIN_PAIRS)
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    try:
        converters = [fresh_copy(args.converter, work, "measured"),
                      fresh_copy(args.baseline, work, "baseline")]
        game = Game(work, PLANETS, converters[1])
        found = time_pairs(game, converters, args.pairs, args.console == "pty")
        counts = ([instructions(game, c) for c in converters]
                  if args.instructions else None)
    except (RunFailed, OSError, subprocess.CalledProcessError) as failure:
        print("benchmark stopped: %s" % failure, file=sys.stderr)
        return 2
    print_pairs(found, args.console)
    if counts:
        for kind in counts[1]:
            print("  %s run: %s against %s instructions: %.4f" % (
                kind, "{:,}".format(counts[0][kind]),
                "{:,}".format(counts[1][kind]),
                counts[0][kind] / counts[1][kind]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
