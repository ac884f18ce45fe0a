/*
 * Runs a whole command in this process, with string streams in place of standard output and error
 * and scripted text as the typed input. A wrapper around that input reports the output so far
 * whenever the command reads.
 */
#include "command_fixture.h"

#include <sstream>

#include "console_testing.h"

namespace fs = std::filesystem;

namespace {

// The typed input, telling `at_each_read` what `out` holds at each read.
class WatchedInput : public ConsoleInput {
 public:
  WatchedInput(const CommandSetup& setup, const std::ostringstream& out)
      : typed_(setup.console_input),
        at_each_read_(setup.at_each_read),
        out_(out) {}
  int ReadKey() override {
    Note();
    return typed_.ReadKey();
  }
  int ReadByte() override {
    Note();
    return typed_.ReadByte();
  }
  // Copied, since the view points into the text that typed_ owns.
  std::string Unread() const { return std::string(typed_.Unread()); }

 private:
  // Runs before the read is passed on, so the callback may change files while the command waits
  // for its answer.
  void Note() {
    if (at_each_read_) at_each_read_(out_.str());
  }

  ScriptedConsoleInput typed_;
  // Refers to the setup's own function, so the setup must outlive this object.
  const std::function<void(const std::string&)>& at_each_read_;
  const std::ostringstream& out_;
};

}  // namespace

CommandRun RunWholeCommand(const CommandSetup& setup) {
  std::ostringstream out;
  std::ostringstream err;
  WatchedInput input(setup, out);
  const fs::path home = fs::current_path();
  if (!setup.folder.empty()) fs::current_path(setup.folder);
  CommandRun run;
  run.status = RunConverter(setup.args, out, err, input, setup.options);
  if (!setup.folder.empty()) fs::current_path(home);
  run.out = out.str();
  run.err = err.str();
  run.unread_input = input.Unread();
  return run;
}
