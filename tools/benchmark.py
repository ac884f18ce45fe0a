#!/usr/bin/env python3
"""Measures kt2quor against its speed targets on synthetic games of 300,
3,000 and 30,000 planets.

    benchmark.py --converter build-bench/kt2quor --mktdump build-bench/mktdump
                 --work DIR [--repeat 5]

For each size kt_report_gen.py writes a turn-0 report and a later turn of
one game. The build run converts the turn-0 report in a folder without a
planet store, and so builds the store; the check run converts the later
turn beside the store that a build run made (map check, store upkeep, every
section). The check run rewrites the store, so every run starts in a fresh
folder with fresh copies of its files, synced to the disk first as a
player's files from the last turn would be.

The timings are taken in rounds. Each round runs, on fresh copies of the
same files in folders side by side under DIR:
  - the build run and the check run with the console sent to a file, and
    again with the console on a pseudo-terminal that this script opens and
    drains while the run goes;
  - one `cp` of the files that each run reads and writes (the report and
    the store) into a new folder beside them;
  - mktdump of the store with its text sent to a file, and one `cp` of the
    store.
Seconds in the table are medians of --repeat rounds. The time targets
compare the fastest run of each kind (a run against its copy, the console
on a pseudo-terminal against a file), since a busy host only ever adds
time; the spread of each round's ratio is printed beside them.
Peak memory is the run's own largest resident set (console to a file),
read from the kernel as the run exits: a child's rusage would also count
the memory of this interpreter, which started it. Writing system calls are
counted with `strace -f -c`, and skipped with a note where strace is
missing. One fsync of a fresh copy of the store is timed as well, since the
converter syncs the store at the end of a run.

The targets: each run of 30,000 planets within 3 times the time of copying
its files, the console on a pseudo-terminal within 1.10 times the console
in a file, peak memory, writing system calls and the growth from 3,000 to
30,000 planets. Each figure is printed with its target and "met" or
"MISSED". The exit status is 0 when every target is met, 1 when one is
missed and 2 when a run fails. tools/benchmark_pair.py measures one build
against another, as docs/speed.md does.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys

from bench_runs import (LATER, LATER_TURN, STORE, TURN0, Game, RunFailed,
                        cp_argv, fresh_folder, fsync_seconds, peak_mib,
                        timed_on_pty, timed_to_file, write_calls)

SIZES = [300, 3000, 30000]
SMALL, LARGE = 3000, 30000

# The fastest run of 30,000 planets takes at most this many times as long
# as the fastest `cp` of the files it reads and writes.
MAX_COPY_RATIO = 3.0
# The fastest run with the console on a pseudo-terminal against the fastest
# with the console in a file: a busy host only ever adds time, so the
# fastest runs show what the terminal itself costs.
MAX_PTY_RATIO = 1.10
MAX_PEAK_MIB = 16.0
MAX_WRITE_CALLS = 300
MAX_GROWTH = 11.0
MIN_REPEAT = 5


class Figures:
    """The seconds of the repeated runs of one game, by kind of run, in the
    order of the rounds."""

    def __init__(self):
        self.seconds = {}

    def add(self, kind, seconds):
        self.seconds.setdefault(kind, []).append(seconds)

    def __getitem__(self, kind):
        return statistics.median(self.seconds[kind])

    def fastest(self, kind):
        return min(self.seconds[kind])

    def ratios(self, kind, other):
        """The ratio of `kind` to `other` in each round, in which both were
        measured together."""
        return [a / b for a, b in zip(self.seconds[kind],
                                      self.seconds[other])]


def time_round(game, mktdump, figures):
    """Times one run of each kind on fresh copies of the game's files."""
    run, copy = game.folder("run"), game.folder("copy")
    for kind, argv, files in game.runs():
        fresh_folder(run, files)
        figures.add(kind, timed_to_file(run, argv))
        fresh_folder(run, files)
        figures.add(kind + " pty", timed_on_pty(run, argv))
    fresh_folder(copy, {TURN0: game.turn0, STORE: game.store}, True)
    figures.add("build copy", timed_to_file(copy, cp_argv([TURN0, STORE])))
    fresh_folder(copy, game.check_files(), True)
    figures.add("check copy", timed_to_file(copy, cp_argv([LATER, STORE])))
    fresh_folder(run, {STORE: game.store})
    figures.add("mktdump", timed_to_file(run, [mktdump, STORE], "dump.txt"))
    fresh_folder(copy, {STORE: game.store}, True)
    figures.add("store copy", timed_to_file(copy, cp_argv([STORE])))


def measure_memory(game, repeat):
    """The largest peak of `repeat` build runs and of as many check runs."""
    run = game.folder("run")
    peaks = {}
    for kind, argv, files in game.runs():
        found = []
        for _ in range(repeat):
            fresh_folder(run, files)
            found.append(peak_mib(run, argv))
        peaks[kind] = max(found)
    return peaks


def count_write_calls(game, strace):
    """Writing system calls of one check run and one build run, with the
    console in a file and on a pseudo-terminal."""
    run = game.folder("run")
    counts = {}
    for kind, argv, files in reversed(game.runs()):
        for on_pty in (False, True):
            fresh_folder(run, files)
            counts[(kind, on_pty)] = write_calls(run, argv, strace, on_pty)
    return counts


# Report


class Verdicts:
    def __init__(self):
        self.missed = 0

    def judge(self, text, value, limit, unit="x"):
        ok = value <= limit
        self.missed += not ok
        print("%s: %s%s, target at most %g%s: %s" % (
            text, figure(value), unit, limit, unit,
            "met" if ok else "MISSED"))


def figure(value):
    if isinstance(value, int):
        return "{:,}".format(value)
    return "%.2f" % value


def print_table(games, figures, peaks):
    print("%7s %8s %8s %8s | %8s %8s %8s %9s | %8s %8s %8s %9s | %8s %8s" % (
        "planets", "turn 0", "turn %d" % LATER_TURN, "store", "build s",
        "on pty", "copy s", "build MiB", "check s", "on pty", "copy s",
        "check MiB", "mktdump", "copy s"))
    for game in games:
        f, p = figures[game.planets], peaks[game.planets]
        print("%7d %7.2fM %7.2fM %7.2fM | %8.4f %8.4f %8.4f %9.1f | %8.4f "
              "%8.4f %8.4f %9.1f | %8.4f %8.4f" % (
                  game.planets, os.path.getsize(game.turn0) / 1e6,
                  os.path.getsize(game.later) / 1e6,
                  os.path.getsize(game.store) / 1e6, f["build"],
                  f["build pty"], f["build copy"], p["build"], f["check"],
                  f["check pty"], f["check copy"], p["check"], f["mktdump"],
                  f["store copy"]))
    print("(sizes in MB; seconds are medians; copy s is one cp of the "
          "report and the store that the run reads or writes, or of the "
          "store for mktdump)")


def spread(values):
    return "%.2f to %.2f over the rounds" % (min(values), max(values))


def judge_times(verdicts, figures):
    """The targets of the 30,000-planet runs' times."""
    large = figures[LARGE]
    for kind, files in (("check", "its report and store"),
                        ("build", "the turn-0 report and the store it "
                                  "writes")):
        ratios = large.ratios(kind, kind + " copy")
        verdicts.judge("%s run of 30,000 planets against cp of %s "
                       "(fastest runs, %.4f s / %.4f s; ratio in each "
                       "round %s)" % (
                           kind, files, large.fastest(kind),
                           large.fastest(kind + " copy"), spread(ratios)),
                       large.fastest(kind) / large.fastest(kind + " copy"),
                       MAX_COPY_RATIO)
    for kind in ("check", "build"):
        verdicts.judge("%s run of 30,000 planets, console on a "
                       "pseudo-terminal against a file (fastest runs, "
                       "%.4f s / %.4f s)" % (
                           kind, large.fastest(kind + " pty"),
                           large.fastest(kind)),
                       large.fastest(kind + " pty") / large.fastest(kind),
                       MAX_PTY_RATIO)


def judge_write_calls(verdicts, counts):
    if counts is None:
        print("writing system calls: not counted, since strace is not "
              "installed (apt-get install strace); this target is skipped")
        return
    for (kind, on_pty), calls in counts.items():
        text = "writing system calls of the %s run of 30,000 planets, " \
               "console %s (%s)" % (
                   kind, "on a pseudo-terminal" if on_pty else "to a file",
                   ", ".join("%s %d" % c for c in sorted(calls.items()))
                   or "none")
        if kind == "check":
            verdicts.judge(text, sum(calls.values()), MAX_WRITE_CALLS, "")
        else:
            print("%s: %s (no target)" % (text, figure(sum(calls.values()))))


def print_verdicts(figures, peaks, counts, sync):
    large, small = figures[LARGE], figures[SMALL]
    verdicts = Verdicts()
    print()
    judge_times(verdicts, figures)
    for kind in ("check", "build"):
        verdicts.judge("peak memory of the %s run of 30,000 planets" % kind,
                       peaks[LARGE][kind], MAX_PEAK_MIB, " MiB")
    judge_write_calls(verdicts, counts)
    for kind in ("check", "build"):
        verdicts.judge("growth of the %s run from 3,000 to 30,000 planets "
                       "(%.4f s to %.4f s)" % (kind, small[kind], large[kind]),
                       large[kind] / small[kind], MAX_GROWTH)
    print("mktdump of the 30,000-record store against cp of the store "
          "(%.4f s / %.4f s): %.2fx (no target)" % (
              large["mktdump"], large["store copy"],
              large["mktdump"] / large["store copy"]))
    print("one fsync of a fresh %.2f MB copy of the store in this folder: "
          "%.4f s (median; the converter syncs the store at the end)" % (
              sync[1] / 1e6, sync[0]))
    return verdicts.missed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--converter", required=True)
    parser.add_argument("--mktdump", required=True)
    parser.add_argument("--work", required=True,
                        help="folder for the games and the runs")
    parser.add_argument("--repeat", type=int, default=MIN_REPEAT,
                        help="runs per figure (at least %d)" % MIN_REPEAT)
    args = parser.parse_args()
    if args.repeat < MIN_REPEAT:
        parser.error("--repeat must be at least %d" % MIN_REPEAT)
    converter = os.path.abspath(args.converter)
    mktdump = os.path.abspath(args.mktdump)
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    strace = shutil.which("strace")

    try:
        games = [Game(work, n, converter) for n in SIZES]
        figures = {game.planets: Figures() for game in games}
        for _ in range(args.repeat):
            for game in games:
                time_round(game, mktdump, figures[game.planets])
        peaks = {game.planets: measure_memory(game, args.repeat)
                 for game in games}
        large = games[-1]
        counts = count_write_calls(large, strace) if strace else None
        syncs = [fsync_seconds(large.folder("sync"), large.store)
                 for _ in range(args.repeat)]
    except (RunFailed, OSError, subprocess.CalledProcessError) as failure:
        print("benchmark stopped: %s" % failure, file=sys.stderr)
        return 2
    print_table(games, figures, peaks)
    missed = print_verdicts(figures, peaks, counts,
                            (statistics.median(syncs),
                             os.path.getsize(large.store)))
    print()
    print("%d target%s missed" % (missed, "" if missed == 1 else "s")
          if missed else "every target met")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
