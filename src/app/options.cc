/*
 * Matches one parameter against fixed option names and builds the lines of text that go with them.
 * The system's ways come in as `windows_names`, so both answers can be had on one system;
 * UsesWindowsNames gives the value for the running one. IsUnknownOption does not leave out the
 * names that IsHelpName and IsVersionName accept, so a caller has to ask those two first.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>

#include "base/fail.h"
#include "base/platform.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters where char is signed: tolower is undefined for negative values other than
    // EOF, which bytes above 127 would give.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Whether `parameter` is one of `names`: exactly, or with `windows_names`
// in any letter case.
bool IsOneOf(std::string_view parameter,
             std::initializer_list<std::string_view> names,
             bool windows_names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
    return windows_names ? SameIgnoringCase(parameter, name)
                         : parameter == name;
  });
}

// "/" and letters only: an option on Windows, where no file name holds "/".
bool IsSlashOption(std::string_view parameter) {
  // The size test keeps out a lone "/", for which all_of would be true over an empty range. "/x1"
  // fails at the digit, "/tmp/a.rep" at its second "/".
  return parameter.size() > 1 && parameter[0] == '/' &&
         std::all_of(parameter.begin() + 1, parameter.end(), [](char c) {
           return std::isalpha(static_cast<unsigned char>(c)) != 0;
         });
}

}  // namespace

bool IsHelpName(std::string_view parameter, bool windows_names) {
  if (!windows_names) return IsOneOf(parameter, {"--help", "-h"}, false);
  return IsOneOf(parameter, {"--help", "-h", "/?", "-?", "/h", "/help"}, true);
}

bool IsVersionName(std::string_view parameter, bool windows_names) {
  if (!windows_names) return parameter == "--version";
  return IsOneOf(parameter, {"--version", "/version"}, true);
}

bool UsesWindowsNames() { return ExecutableSuffix() == ".exe"; }

bool IsUnknownOption(const std::string& parameter, bool windows_names) {
  const bool option =
      parameter.starts_with("-") || (windows_names && IsSlashOption(parameter));
  // The disk is asked only about a parameter shaped like an option; whatever exists under that
  // name makes the answer false.
  return option && KindOfFile(parameter) == FileKind::kMissing;
}

std::string UnknownOptionLine(std::string_view program,
                              std::string_view parameter, bool windows_names) {
  std::string line(program);
  const std::string shown = ShownName(parameter);
  line += ": unknown option ";
  line += shown;
  if (windows_names && parameter.starts_with("/")) return line;
  line += windows_names ? " (a file of that name is .\\"
                        : " (a file of that name is ./";
  line += shown;
  return line + ")";
}

std::string_view MoreHelpLine(bool windows_names) {
  return windows_names
             ? "More in README.txt beside the program: the players' guide."
             : "More in man kt2quor and the players' guide (guide.txt in "
               "/usr/share/doc/kt2quor).";
}

std::string HelpLineAsWritten(std::string_view line, bool windows_names) {
  std::string written(line);
  // Replaces every "/" of the line, not just those inside names, so "/help" in it would come out
  // as "\help".
  if (windows_names) std::replace(written.begin(), written.end(), '/', '\\');
  return written;
}
