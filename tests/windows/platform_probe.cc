// platform_probe.exe: the calls of a command of reports, one per run, for
// .ci/windows.sh to try under wine on names it prepares.
//
//   platform_probe expand PARAMETER   each name it stands for, one a line
//   platform_probe device NAME        "device" or "no device"
//   platform_probe making NAME        the error number of making it (0)
//   platform_probe alone              "alone" or "shared"
//   platform_probe key                reads one key, then prints "key N"
//   platform_probe hold NAME          holds the file open, shared with no
//                                     other open, until its input ends;
//                                     prints "held" once it holds it
//   platform_probe view NAME          the same, shared for reading and
//                                     writing but not for deletion, as a
//                                     viewer holds a file

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/platform.h"

namespace {

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// Holds `name` opened to read and write, shared as `share` says (0: with
// nobody, as a program that locks its file holds it), until standard input
// ends.
int Hold(const std::string& name, DWORD share) {
  const int size = static_cast<int>(name.size());
  std::wstring wide(
      MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(),
                      static_cast<int>(wide.size()));
  const HANDLE file =
      CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  PrintLine("held");
  std::fflush(stdout);
  while (ReadConsoleByte() >= 0) {
  }
  CloseHandle(file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = CommandLineArguments(argc, argv);
  const std::string what = args.empty() ? "" : args[0];
  if (args.size() == 2 && what == "expand") {
    for (const std::string& name : ExpandWildcards(args[1])) PrintLine(name);
  } else if (args.size() == 2 && what == "device") {
    PrintLine(IsReservedDeviceName(args[1]) ? "device" : "no device");
  } else if (args.size() == 2 && what == "making") {
    PrintLine(std::to_string(ErrorOfMaking(args[1])));
  } else if (args.size() == 1 && what == "alone") {
    PrintLine(IsAloneOnConsole() ? "alone" : "shared");
  } else if (args.size() == 2 && what == "hold") {
    return Hold(args[1], 0);
  } else if (args.size() == 2 && what == "view") {
    return Hold(args[1], FILE_SHARE_READ | FILE_SHARE_WRITE);
  } else if (args.size() == 1 && what == "key") {
    PrintLine("key " + std::to_string(ReadConsoleKey()));
  } else {
    std::fputs(
        "usage: platform_probe expand|device|making|hold|view NAME, alone "
        "or key\n",
        stderr);
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
