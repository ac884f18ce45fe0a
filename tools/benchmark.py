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

The timings are taken in rounds, and every figure is the median of
--repeat rounds. Each round runs, on fresh copies of the same files in
folders side by side under DIR:
  - the build run and the check run with the console sent to a file, and
    again with the console on a pseudo-terminal that this script opens and
    drains while the run goes;
  - one `cp` of the files that each run reads and writes (the report and
    the store) into a new folder beside them;
  - mktdump of the store with its text sent to a file, and one `cp` of the
    store.
Peak memory is the run's own largest resident set (console to a file),
read from the kernel as the run exits: a child's rusage would also count
the memory of this interpreter, which started it. Writing system calls are
counted with `strace -f -c`, and skipped with a note where strace is
missing. One fsync of a fresh copy of the store is timed as well, since the
converter syncs the store at the end of a run.

Each figure is printed with its target and "met" or "MISSED". The exit
status is 0 when every target is met, 1 when one is missed and 2 when a run
fails.
"""

import argparse
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time

SIZES = [300, 3000, 30000]
SMALL, LARGE = 3000, 30000
LATER_TURN = 5
GAME = "bench"
STORE = GAME + ".mkt"
TURN0 = "turn000.rep"
LATER = "turn%03d.rep" % LATER_TURN
COPY_FOLDER = "copy"

MAX_COPY_RATIO = 5.0
MAX_PTY_RATIO = 1.10
MAX_PEAK_MIB = 16.0
MAX_WRITE_CALLS = 300
MAX_GROWTH = 11.0
MIN_REPEAT = 5

# The system calls that move bytes into a file or a terminal.
WRITE_CALLS = ["write", "pwrite64", "writev", "pwritev", "pwritev2",
               "sendfile", "copy_file_range"]


class RunFailed(Exception):
    pass


# Files and folders


def sync_path(path):
    fd = os.open(path, os.O_RDONLY)
    try:
        os.fsync(fd)
    finally:
        os.close(fd)


def fresh_folder(path, files, copy_folder=False):
    """An empty folder `path` holding synced copies of `files` ({name:
    source}), and an empty folder for `cp` to copy into if asked."""
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    for name, source in files.items():
        shutil.copyfile(source, os.path.join(path, name))
        sync_path(os.path.join(path, name))
    if copy_folder:
        os.mkdir(os.path.join(path, COPY_FOLDER))
    sync_path(path)


def fsync_seconds(folder, source):
    """Seconds of one fsync of a fresh copy of `source` in `folder`."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    target = os.path.join(folder, "synced")
    shutil.copyfile(source, target)
    fd = os.open(target, os.O_WRONLY)
    try:
        start = time.perf_counter()
        os.fsync(fd)
        return time.perf_counter() - start
    finally:
        os.close(fd)


# Runs


def spawn(folder, argv, out_fd):
    """Starts `argv` in `folder` with standard output and standard error on
    `out_fd` and standard input empty. posix_spawn starts it without copying
    this process, so the time measured is the program's own."""
    actions = [(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_DUP2, out_fd, 1),
               (os.POSIX_SPAWN_DUP2, out_fd, 2)]
    home = os.getcwd()
    os.chdir(folder)
    try:
        return os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    finally:
        os.chdir(home)


def check_status(argv, folder, status, console_end):
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RunFailed("%s ended with status %d in %s; its console ended "
                        "with:\n%s" % (" ".join(argv), code, folder,
                                       console_end[-400:].decode("latin-1")))


def console_end(path):
    with open(path, "rb") as log:
        return log.read()[-400:]


def timed_to_file(folder, argv, console="console.txt"):
    """Seconds that `argv` takes in `folder` with its console (standard
    output and standard error) sent to the file `console` there."""
    path = os.path.join(folder, console)
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        start = time.perf_counter()
        pid = spawn(folder, argv, fd)
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    finally:
        os.close(fd)
    if status != 0:
        check_status(argv, folder, status, console_end(path))
    return seconds


def drain(master, end):
    """Reads the terminal until the run has ended and closed it, keeping the
    last bytes for an error message."""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: no process holds the terminal any more
            return
        if not chunk:
            return
        end[0] = (end[0] + chunk)[-400:]


def timed_on_pty(folder, argv):
    """Seconds that `argv` takes in `folder` with its console on a
    pseudo-terminal, which a thread of this script reads as it runs."""
    master, slave = os.openpty()
    end = [b""]
    reader = threading.Thread(target=drain, args=(master, end))
    reader.start()
    try:
        start = time.perf_counter()
        try:
            pid = spawn(folder, argv, slave)
        finally:
            os.close(slave)
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    finally:
        reader.join()
        os.close(master)
    check_status(argv, folder, status, end[0])
    return seconds


# Peak memory. Under ptrace the child stops as it starts the program and
# again as it exits, while its memory and its peak resident set (VmHWM) can
# still be read.
PTRACE_TRACEME, PTRACE_CONT, PTRACE_SETOPTIONS = 0, 7, 0x4200
PTRACE_O_TRACEEXIT, PTRACE_O_EXITKILL = 0x40, 0x100000
PTRACE_EVENT_EXIT = 6


def ptrace_call():
    call = ctypes.CDLL(None, use_errno=True).ptrace
    call.restype = ctypes.c_long
    call.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p,
                     ctypes.c_void_p]
    return call


def resident_peak_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def peak_mib(folder, argv):
    """The largest resident set, in MiB, of `argv` run in `folder` with its
    console sent to a file."""
    ptrace = ptrace_call()
    console = os.path.join(folder, "console.txt")
    out = os.open(console, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    pid = os.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            os.dup2(out, 1)
            os.dup2(out, 2)
            os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
            if ptrace(PTRACE_TRACEME, 0, None, None) != 0:
                os._exit(126)
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    os.close(out)
    _, status = os.waitpid(pid, 0)
    if not os.WIFSTOPPED(status):
        if os.waitstatus_to_exitcode(status) == 126:
            raise RunFailed("cannot measure the memory of %s: ptrace is "
                            "refused here" % argv[0])
        raise RunFailed("cannot start %s" % argv[0])
    ptrace(PTRACE_SETOPTIONS, pid, None,
           PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)
    peak, forward = None, 0
    while True:
        ptrace(PTRACE_CONT, pid, None, forward)
        _, status = os.waitpid(pid, 0)
        if not os.WIFSTOPPED(status):
            break
        forward = os.WSTOPSIG(status)
        if forward == signal.SIGTRAP and status >> 16 == PTRACE_EVENT_EXIT:
            peak, forward = resident_peak_kib(pid), 0
    check_status(argv, folder, status, console_end(console))
    if peak is None:
        raise RunFailed("no peak memory figure for %s" % argv[0])
    return peak / 1024.0


def write_calls(folder, argv, strace, on_pty):
    """The writing system calls of `argv` in `folder` ({name: count}), as
    strace counts them, with the console on a pseudo-terminal or in a
    file."""
    table = folder + ".strace"
    traced = [strace, "-f", "-c", "-o", table,
              "-e", "trace=" + ",".join(WRITE_CALLS), "--"] + argv
    (timed_on_pty if on_pty else timed_to_file)(folder, traced)
    calls = {}
    with open(table) as lines:
        # % time  seconds  usecs/call  calls  [errors]  syscall
        for line in lines:
            fields = line.split()
            if len(fields) >= 5 and fields[-1] in WRITE_CALLS:
                calls[fields[-1]] = int(fields[3])
    return calls


# The game and its runs


class Game:
    """The two reports of a game of `planets` planets, the store that its
    build run makes, and the folders its runs use."""

    def __init__(self, work, planets, converter, mktdump, generator):
        self.planets = planets
        self.converter = converter
        self.mktdump = mktdump
        self.base = os.path.join(work, "game-%d" % planets)
        reports = os.path.join(self.base, "reports")
        subprocess.run([sys.executable, generator, "--planets", str(planets),
                        "--out", reports, "--game", GAME,
                        "--turn", str(LATER_TURN)], check=True)
        self.turn0 = os.path.join(reports, TURN0)
        self.later = os.path.join(reports, LATER)
        first = self.folder("first-build")
        fresh_folder(first, self.build_files())
        timed_to_file(first, self.build_argv())
        self.store = os.path.join(reports, STORE)
        shutil.copyfile(os.path.join(first, STORE), self.store)

    def folder(self, name):
        return os.path.join(self.base, name)

    def build_argv(self):
        return [self.converter, TURN0]

    def check_argv(self):
        return [self.converter, LATER]

    def build_files(self):
        return {TURN0: self.turn0}

    def check_files(self):
        return {LATER: self.later, STORE: self.store}

    def runs(self):
        """(kind, command, files) of the build run and the check run."""
        return [("build", self.build_argv(), self.build_files()),
                ("check", self.check_argv(), self.check_files())]


def cp_argv(names):
    """One `cp` of the named files into the copy folder beside them."""
    return [CP, "-t", COPY_FOLDER] + names


CP = shutil.which("cp") or "/bin/cp"


class Figures:
    """The seconds of the repeated runs of one game, by kind of run."""

    def __init__(self):
        self.seconds = {}

    def add(self, kind, seconds):
        self.seconds.setdefault(kind, []).append(seconds)

    def __getitem__(self, kind):
        return statistics.median(self.seconds[kind])


def time_round(game, figures):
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
    figures.add("mktdump", timed_to_file(run, [game.mktdump, STORE],
                                         "dump.txt"))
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


def print_verdicts(figures, peaks, counts, sync):
    large, small = figures[LARGE], figures[SMALL]
    verdicts = Verdicts()
    print()
    verdicts.judge("check run of 30,000 planets against cp of its report "
                   "and store (%.4f s / %.4f s)" % (
                       large["check"], large["check copy"]),
                   large["check"] / large["check copy"], MAX_COPY_RATIO)
    verdicts.judge("build run of 30,000 planets against cp of the turn-0 "
                   "report and the store it writes (%.4f s / %.4f s)" % (
                       large["build"], large["build copy"]),
                   large["build"] / large["build copy"], MAX_COPY_RATIO)
    for kind in ("check", "build"):
        verdicts.judge("%s run of 30,000 planets, console on a "
                       "pseudo-terminal against a file (%.4f s / %.4f s)" % (
                           kind, large[kind + " pty"], large[kind]),
                       large[kind + " pty"] / large[kind], MAX_PTY_RATIO)
    for kind in ("check", "build"):
        verdicts.judge("peak memory of the %s run of 30,000 planets" % kind,
                       peaks[LARGE][kind], MAX_PEAK_MIB, " MiB")
    if counts is None:
        print("writing system calls: not counted, since strace is not "
              "installed (apt-get install strace); this target is skipped")
    else:
        for (kind, on_pty), calls in counts.items():
            text = "writing system calls of the %s run of 30,000 planets, " \
                   "console %s (%s)" % (
                       kind, "on a pseudo-terminal" if on_pty else "to a file",
                       ", ".join("%s %d" % c for c in sorted(calls.items()))
                       or "none")
            if kind == "check":
                verdicts.judge(text, sum(calls.values()), MAX_WRITE_CALLS, "")
            else:
                print("%s: %s (no target)" % (text,
                                              figure(sum(calls.values()))))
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
    generator = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                             "kt_report_gen.py")
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    strace = shutil.which("strace")

    try:
        games = [Game(work, n, converter, mktdump, generator) for n in SIZES]
        figures = {game.planets: Figures() for game in games}
        for _ in range(args.repeat):
            for game in games:
                time_round(game, figures[game.planets])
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
