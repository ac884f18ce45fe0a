#ifndef KT2QUOR_TESTS_STRACE_FAULTS_H_
#define KT2QUOR_TESTS_STRACE_FAULTS_H_

// Faults injected into a child's system calls with strace, for the tests
// that need a read, a status call or a lock to fail where no file can be
// made to fail so. A call is picked by its number among the calls of its
// kind that the program makes, found by a run traced without a fault: the
// same run makes the same calls of a kind in the same order. POSIX only.

#include <string>
#include <vector>

// True when strace runs here: installed, and allowed to trace (a container
// may forbid ptrace). Otherwise false, and `why` says what stops it.
bool StraceRuns(std::string& why);

// The numbers, counting from 1 among the calls of `syscall` that `program`
// makes (its first thread), of the calls whose traced line contains
// `marker`. File descriptors show with their files' paths, as in
// `read(3</tmp/x/edge.mkt>, ...`; the standard input read from a pipe is
// `read(0<pipe:`. Traced in the current folder with `input` as the console
// input, and `faults` (strace options such as FaultInjection's) made as
// the run whose call is then made to fail will make them; the folder is
// then as that run leaves it.
std::vector<int> CallNumbers(const std::string& program,
                             const std::vector<std::string>& args,
                             const std::string& input,
                             const std::string& syscall,
                             const std::string& marker,
                             const std::vector<std::string>& faults = {});

// The strace command that makes call number `when` of `syscall` fail with
// the error `error` (such as "EIO"), for ChildSetup::wrapper.
std::vector<std::string> FaultInjection(const std::string& syscall, int when,
                                        const std::string& error);

// The strace command that sends the signal `signal` (such as "SIGKILL") as
// call number `when` of `syscall` begins: SIGKILL ends the program before
// the call is made; a signal it handles or holds comes after the call.
std::vector<std::string> SignalInjection(const std::string& syscall, int when,
                                         const std::string& signal);

#endif  // KT2QUOR_TESTS_STRACE_FAULTS_H_
