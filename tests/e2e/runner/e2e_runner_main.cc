// e2e_runner CASES [NAME...]: runs every case folder under CASES (or only
// the named ones) in this one process, as the GoogleTest runner does, and
// prints one line per failing case, naming its first failed check, then
// "N passed, N failed". Exit status 0 when every case passed. It needs no
// test framework, so it also runs where only the converter is built (the
// Windows executables under wine).
//
// e2e_runner --mask-draws REPORT: prints the output report REPORT with its
// randomly drawn planet numbers masked, so that two real runs compare.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "drawn_planets.h"
#include "e2e/case_runner.h"
#include "test_files.h"

namespace {

// Bytes as a quoted C-like text, so that a line end or a backspace shows.
std::string Quoted(const std::string& bytes) {
  std::string text = "\"";
  for (unsigned char c : bytes) {
    switch (c) {
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\b':
        text += "\\b";
        break;
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        if (c >= 32 && c < 127) {
          text += static_cast<char>(c);
        } else {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          text += hex;
        }
    }
  }
  return text + "\"";
}

// Where two texts part, with a little of each from there.
std::string Difference(const std::string& expected, const std::string& actual) {
  constexpr std::size_t kShown = 24;
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() &&
         expected[at] == actual[at]) {
    ++at;
  }
  return " differs at byte " + std::to_string(at) + ": expected " +
         Quoted(expected.substr(at, kShown)) + ", got " +
         Quoted(actual.substr(at, kShown));
}

std::string Describe(const CaseCheck& check) {
  if (!check.is_comparison) return check.what;
  return check.what + Difference(check.expected, check.actual);
}

// The failing case's line: its first failed check and how many more.
std::string FailureLine(const std::string& name, const CaseResult& result) {
  std::string first;
  int more = -1;
  for (const CaseCheck& check : result.checks) {
    if (!check.Failed()) continue;
    if (++more == 0) first = Describe(check);
  }
  std::string line = "FAIL " + name + ": " + first;
  if (more > 0) line += " (and " + std::to_string(more) + " more)";
  return line;
}

// A case that cannot run at all (a file system error) fails like one whose
// checks failed.
CaseResult RunCaseCaught(const std::filesystem::path& root,
                         const std::string& name) {
  try {
    if (!std::filesystem::is_directory(root / name)) {
      CaseResult result;
      result.checks.push_back(
          CaseCheck{name + ": no such case folder", false, "", ""});
      return result;
    }
    return RunCase(root, name);
  } catch (const std::exception& error) {
    CaseResult result;
    result.checks.push_back(
        CaseCheck{name + ": " + error.what(), false, "", ""});
    return result;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--mask-draws") {
    std::cout << MaskDrawnPlanets(ReadBytes(argv[2])).text;
    return std::cout ? 0 : 1;
  }
  if (argc < 2) {
    std::cerr << "USAGE e2e_runner <cases folder> [case name...]\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty()) names = CaseNames(root);
  int passed = 0;
  int failed = 0;
  for (const std::string& name : names) {
    const CaseResult result = RunCaseCaught(root, name);
    if (result.Passed()) {
      ++passed;
    } else {
      ++failed;
      std::cout << FailureLine(name, result) << '\n';
    }
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 && passed > 0 ? 0 : 1;
}
