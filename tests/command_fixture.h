#ifndef KT2QUOR_TESTS_COMMAND_FIXTURE_H_
#define KT2QUOR_TESTS_COMMAND_FIXTURE_H_

// For tests, the end-to-end runners and the conversion fuzzer: a whole
// command run in this process, as `kt2quor ARGS` runs it, with the bytes it
// wrote to standard output and standard error. It needs no test framework,
// so that the plain e2e_runner and the fuzzer use it as the tests do.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/command.h"

// Every field has an initializer, so that a designated initializer may
// leave it out.
struct CommandSetup {
  std::vector<std::string> args = {};  // the parameters, no program name
  std::string console_input = {};      // what the user types
  RunOptions options = {};
  // The current folder while the command runs; empty: the current one.
  std::filesystem::path folder = {};
  // Called at each read of the console input with what standard output
  // holds then.
  std::function<void(const std::string& shown)> at_each_read = {};
};

struct CommandRun {
  int status = -1;
  std::string out;           // standard output's bytes
  std::string err;           // standard error's bytes
  std::string unread_input;  // the console input the command left unread
};

// Runs the command of `setup` through RunConverter. Leaves the current
// folder as it found it.
CommandRun RunWholeCommand(const CommandSetup& setup);

#endif  // KT2QUOR_TESTS_COMMAND_FIXTURE_H_
