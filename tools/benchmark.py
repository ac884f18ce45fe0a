#!/usr/bin/env python3
"""Measures kt2quor on synthetic games of 300, 3,000 and 30,000 planets.

    benchmark.py --converter build-bench/kt2quor --work DIR [--repeat 5]

For each size it writes a turn-0 report and a later turn (kt_report_gen.py),
builds the planet store from turn 0 (the build run), then converts the
later turn against that store (the check run: map check and every section).
Each run starts from the same files; the figure shown is the median of the
repeats. Peak memory is the run's maximum resident set. Copy is the time
of `cp` copying the later report to a new file in the same folder, the
floor that reading and writing that many bytes costs. The console goes to
a file beside the reports, as it would to a terminal log; the check run is
also timed with the console thrown away (/dev/null), which shows what the
progress display itself costs.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

SIZES = [300, 3000, 30000]
LATER_TURN = 5
TARGET_CHECK_SECONDS = 0.5
TARGET_CHECK_MIB = 64
TARGET_GROWTH = 12


def run_in(folder, command, console):
    """Runs `command` in `folder`, its console into the file `console`;
    returns (seconds, status). posix_spawn starts it without copying this
    process, so the time is the command's own."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, console,
                os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
               (os.POSIX_SPAWN_DUP2, 1, 2)]
    home = os.getcwd()
    os.chdir(folder)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(shutil.which(command[0]), command, os.environ,
                             file_actions=actions)
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    finally:
        os.chdir(home)
    return seconds, os.waitstatus_to_exitcode(status)


def peak_mib(folder, command):
    """The command's peak resident set, as GNU time reports it (a child
    spawned from here would count this interpreter's memory as its own)."""
    report = os.path.join(folder, "peak.txt")
    _, status = run_in(folder, ["/usr/bin/time", "-f", "%M", "-o", report] +
                       command, os.path.join(folder, "console.txt"))
    with open(report) as figures:
        return int(figures.read().split()[-1]) / 1024.0 if status == 0 else None


def fresh_folder(path, files):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    for source in files:
        shutil.copy(source, path)


def median_run(command, folder, files, repeat, console_to_file=True):
    """The median time of `repeat` runs, each in a fresh copy of `files`, and
    the peak memory of one more run (None without GNU time)."""
    times = []
    for _ in range(repeat):
        fresh_folder(folder, files)
        console = os.path.join(folder, "console.txt")
        seconds, status = run_in(folder, command,
                                 console if console_to_file else os.devnull)
        if status != 0:
            with open(console, "rb") as log:
                tail = log.read()[-300:].decode("latin-1")
            sys.exit("%s failed with status %d in %s:\n%s" %
                     (" ".join(command), status, folder, tail))
        times.append(seconds)
    peak = None
    if console_to_file and os.access("/usr/bin/time", os.X_OK):
        fresh_folder(folder, files)
        peak = peak_mib(folder, command)
    return statistics.median(times), peak


def measure_size(converter, generator, work, planets, repeat):
    reports = os.path.join(work, "reports-%d" % planets)
    subprocess.run([sys.executable, generator, "--planets", str(planets),
                    "--out", reports, "--turn", str(LATER_TURN)], check=True)
    turn0 = os.path.join(reports, "turn000.rep")
    later = os.path.join(reports, "turn%03d.rep" % LATER_TURN)

    build_folder = os.path.join(work, "build-run-%d" % planets)
    build = median_run([converter, "turn000.rep"], build_folder, [turn0], repeat)
    store = os.path.join(reports, "bench.mkt")
    shutil.copy(os.path.join(build_folder, "bench.mkt"), store)

    check_folder = os.path.join(work, "check-run-%d" % planets)
    check = median_run([converter, os.path.basename(later)], check_folder,
                       [later, store], repeat)
    quiet = median_run([converter, os.path.basename(later)], check_folder,
                       [later, store], repeat, console_to_file=False)

    copy_folder = os.path.join(work, "copy-%d" % planets)
    copy = median_run(["cp", os.path.basename(later), "copy.rep"], copy_folder,
                      [later], repeat)
    return {"build": build, "check": check, "quiet": quiet[0], "copy": copy[0],
            "bytes": os.path.getsize(later)}


def mib(value):
    return "%9.1f" % value if value is not None else "%9s" % "-"


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--converter", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    converter = os.path.abspath(args.converter)
    generator = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                             "kt_report_gen.py")
    args.work = os.path.abspath(args.work)
    os.makedirs(args.work, exist_ok=True)

    results = {}
    print("%8s %10s | %9s %9s | %9s %9s %11s | %9s %10s" % (
        "planets", "report", "build s", "build MiB", "check s", "check MiB",
        "no console", "copy s", "check/copy"))
    for planets in SIZES:
        r = measure_size(converter, generator, args.work, planets, args.repeat)
        results[planets] = r
        print("%8d %9.2fM | %9.3f %s | %9.3f %s %11.3f | %9.4f %9.0fx" % (
            planets, r["bytes"] / 1e6, r["build"][0], mib(r["build"][1]),
            r["check"][0], mib(r["check"][1]), r["quiet"], r["copy"],
            r["check"][0] / r["copy"]))
        sys.stdout.flush()

    small, large = results[3000], results[30000]
    build_growth = large["build"][0] / small["build"][0]
    check_growth = large["check"][0] / small["check"][0]
    print()
    print("growth 3,000 -> 30,000 planets: build %.1fx, check %.1fx" %
          (build_growth, check_growth))
    print("target check run of 30,000 planets under %.1f s: %.3f s, %s" % (
        TARGET_CHECK_SECONDS, large["check"][0],
        verdict(large["check"][0] < TARGET_CHECK_SECONDS)))
    if large["check"][1] is not None:
        print("target check run of 30,000 planets under %d MiB: %.1f MiB, %s" % (
            TARGET_CHECK_MIB, large["check"][1],
            verdict(large["check"][1] < TARGET_CHECK_MIB)))
    print("target growth for 10x the planets at most %dx: build %.1fx, check "
          "%.1fx, %s" % (TARGET_GROWTH, build_growth, check_growth,
                         verdict(max(build_growth, check_growth) <= TARGET_GROWTH)))


if __name__ == "__main__":
    main()
