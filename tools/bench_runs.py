"""The runs that tools/benchmark.py and tools/benchmark_pair.py time: the
synthetic games, fresh folders for each run, a run timed with its console
in a file or on a pseudo-terminal, its peak memory and its writing system
calls."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

LATER_TURN = 5
GAME = "bench"
STORE = GAME + ".mkt"
TURN0 = "turn000.rep"
LATER = "turn%03d.rep" % LATER_TURN
COPY_FOLDER = "copy"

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

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                         "kt_report_gen.py")
CP = shutil.which("cp") or "/bin/cp"


class Game:
    """The two reports of a game of `planets` planets, the store that the
    build run of `converter` makes of the first, and the folders its runs
    use."""

    def __init__(self, work, planets, converter):
        self.planets = planets
        self.converter = converter
        self.base = os.path.join(work, "game-%d" % planets)
        reports = os.path.join(self.base, "reports")
        subprocess.run([sys.executable, GENERATOR, "--planets", str(planets),
                        "--out", reports, "--game", GAME,
                        "--turn", str(LATER_TURN)], check=True)
        self.turn0 = os.path.join(reports, TURN0)
        self.later = os.path.join(reports, LATER)
        self.store = os.path.join(reports, STORE)
        first = self.folder("first-build")
        fresh_folder(first, {TURN0: self.turn0})
        timed_to_file(first, [converter, TURN0])
        shutil.copyfile(os.path.join(first, STORE), self.store)

    def folder(self, name):
        return os.path.join(self.base, name)

    def check_files(self):
        return {LATER: self.later, STORE: self.store}

    def runs(self, converter=None):
        """(kind, command, files) of the build run and the check run, of
        `converter` or else the game's own."""
        converter = converter or self.converter
        return [("build", [converter, TURN0], {TURN0: self.turn0}),
                ("check", [converter, LATER], self.check_files())]


def cp_argv(names):
    """One `cp` of the named files into the copy folder beside them."""
    return [CP, "-t", COPY_FOLDER] + names
