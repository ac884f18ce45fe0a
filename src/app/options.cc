#include "app/options.h"

#include <cctype>

#include "base/platform.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsHelpName(std::string_view parameter, bool windows_names) {
  if (!windows_names) return parameter == "--help" || parameter == "-h";
  for (const std::string_view name :
       {"--help", "-h", "/?", "-?", "/h", "/help"}) {
    if (SameIgnoringCase(parameter, name)) return true;
  }
  return false;
}

bool UsesWindowsNames() { return ExecutableSuffix() == ".exe"; }

bool IsUnknownOption(const std::string& parameter) {
  return parameter.starts_with("-") &&
         KindOfFile(parameter) == FileKind::kMissing;
}

std::string UnknownOptionLine(std::string_view program,
                              std::string_view parameter) {
  std::string line(program);
  line += ": unknown option ";
  line += parameter;
  line += " (a file of that name is ./";
  line += parameter;
  return line + ")";
}
