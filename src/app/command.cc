#include "app/command.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/converted_already.h"
#include "app/options.h"
#include "app/report_files.h"
#include "app/run.h"
#include "app/store_notes.h"
#include "base/fail.h"
#include "base/platform.h"
#include "context/file_names.h"
#include "context/run_stop.h"

namespace {

// The lines of --help after the usage line, each shorter than a console's
// 80 columns; on Windows the names in them are written with "\".
constexpr std::string_view kHelp[] = {
    "Converts a KT turn report into a QUOR one. The result is <outrep.rep>",
    "or, without it, named from the race and the turn (Mutan007.rep); the",
    "game's planet store GAME.mkt beside it keeps the planets between turns.",
    "Several reports convert in one command, each to its own default name, in",
    "the order of their turns, whatever their names sort as:",
    "  kt2quor turn001.rep turn002.rep turn003.rep",
    "  kt2quor turn*.rep",
    "A report whose turn is converted already (its converted report is there,",
    "no older than it, and the store has seen that turn) is left out, so each",
    "new turn converts alone. A turn older than the store's newest converts",
    "against it and leaves the store as it was.",
    "An output whose own file name begins with N or n also sets the N flag:",
    "the store forgets the owner of each planet shown as unidentified, every",
    "unidentified planet is listed, remembered planets are not. A folder",
    "or drive in front does not count: new.rep and out/new.rep set the flag,",
    "notes/x.rep and N:\\q3.rep do not, nor does a name written as ./new.rep.",
};

std::string UsageLine() { return FailMessage(kUsage, ExecutableSuffix()); }

// A first parameter that is an option: the answer's status, or none for a
// report. Help and the version are the command's whole job: an answer that
// cannot be written ends it with FailIo naming standard output.
std::optional<int> AnswerOption(Console& console,
                                const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  const std::string& first = args[0];
  const bool windows_names = UsesWindowsNames();
  if (IsVersionName(first, windows_names)) {
    WriteBanner(console);
  } else if (IsHelpName(first, windows_names)) {
    WriteBanner(console);
    console.WriteLine(UsageLine());
    for (const std::string_view line : kHelp) {
      console.WriteLine(HelpLineAsWritten(line, windows_names));
    }
    console.WriteLine(MoreHelpLine(windows_names));
  } else if (IsUnknownOption(first, windows_names)) {
    WriteBanner(console);
    console.ErrorLine(UsageLine());
    console.ErrorLine(UnknownOptionLine("kt2quor", first, windows_names));
    return kUsage.status;
  } else {
    return std::nullopt;
  }
  console.Flush();
  if (console.OutputError() != 0) {
    FailIo("standard output", console.OutputError());
  }
  return 0;
}

// Every parameter, a wildcard replaced by the names it stands for.
std::vector<std::string> ExpandedParameters(
    const std::vector<std::string>& args) {
  std::vector<std::string> names;
  for (const std::string& arg : args) {
    for (std::string& name : ExpandWildcards(arg)) {
      names.push_back(std::move(name));
    }
  }
  return names;
}

// The names in their order, each file once, under the name first given.
std::vector<std::string> TakenOnce(const std::vector<std::string>& names) {
  std::vector<std::string> once;
  for (const std::string& name : names) {
    const bool named_before = std::any_of(
        once.begin(), once.end(),
        [&](const std::string& taken) { return SameFile(taken, name); });
    if (!named_before) once.push_back(name);
  }
  return once;
}

// The names of a line that lists reports: "a.rep, b.rep", each shown as
// ShownName shows it.
template <typename Item, typename NameOf>
std::string JoinedNames(const std::vector<Item>& items, NameOf name_of) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += ShownName(name_of(items[i]));
  }
  return joined;
}

// "Left unconverted: a.rep, b.rep".
void WriteLeftUnconverted(Console& console,
                          const std::vector<std::string>& names) {
  console.ErrorLine(
      "Left unconverted: " +
      JoinedNames(names, [](const std::string& name) { return name; }));
}

struct CommandEnd {
  int status = 0;
  std::vector<ConvertedReport> converted;
};

// A name with a blank, given without quotes, comes in pieces: `name` names
// no file while it and the parameters after it, joined with blanks, name
// one ("turn" and "3.rep" make "turn 3.rep"). Fail(kReportNotFound) then,
// with the line that tells how to give it.
void FailIfNameInPieces(const std::string& name,
                        const std::vector<std::string>& parameters) {
  if (name.empty() || KindOfFile(name) != FileKind::kMissing) return;
  auto next = std::find(parameters.begin(), parameters.end(), name);
  if (next == parameters.end()) return;
  std::string joined = name;
  while (++next != parameters.end()) {
    joined += " " + *next;
    if (KindOfFile(joined) == FileKind::kPlainFile) {
      const std::string shown = ShownName(joined);
      Fail(kReportNotFound, {},
           StopDetail{"no such file, but \"" + shown +
                          "\" is one; put a name with blanks in quotes: "
                          "kt2quor \"" +
                          shown + "\"",
                      0, name});
    }
  }
}

// Runs `look`, a look at the report `name` before a run of its own; a stop
// that escapes it is written as that run would write it, after the banner.
// Returns its status.
int StatusOfLook(const std::string& name, Console& console,
                 const std::function<void()>& look) {
  return StatusOfRun(
      [&] {
        look();
        return 0;
      },
      ConsoleStopEnd(console, name, [&console] { WriteBanner(console); }));
}

// One report, and perhaps its output's name: the run of that report.
CommandEnd ConvertOne(const std::vector<std::string>& parameters,
                      Console& console, ConsoleInput& console_input,
                      const RunOptions& options) {
  const std::string input = parameters.empty() ? "" : parameters[0];
  const std::string output = parameters.size() >= 2 ? parameters[1] : "";
  const int status = StatusOfLook(
      input, console, [&] { FailIfNameInPieces(input, parameters); });
  if (status != 0) return {status, {}};
  const ReportRun run =
      ConvertReport(input, output, console, console_input, options.draw_planet);
  CommandEnd end{run.status, {}};
  if (run.converted) end.converted.push_back(*run.converted);
  return end;
}

struct ReportInTurn {
  std::string name;
  ReportStart start;
};

// The reports in the order of their turns, those of one turn in the order
// given.
std::vector<ReportInTurn> InTurnOrder(std::vector<ReportInTurn> reports) {
  std::stable_sort(reports.begin(), reports.end(),
                   [](const ReportInTurn& a, const ReportInTurn& b) {
                     return a.start.turn < b.start.turn;
                   });
  return reports;
}

// The reports one after another, in turn order, until one does not
// convert.
CommandEnd ConvertInTurnOrder(const std::vector<ReportInTurn>& reports,
                              Console& console, ConsoleInput& console_input,
                              const RunOptions& options) {
  CommandEnd end;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const ReportRun run =
        ConvertReport(reports[i].name, "", console, console_input,
                      options.draw_planet, /*read_before=*/true);
    if (run.status != 0) {
      std::vector<std::string> left;
      for (std::size_t k = i; k < reports.size(); ++k) {
        left.push_back(reports[k].name);
      }
      WriteLeftUnconverted(console, left);
      end.status = run.status;
      return end;
    }
    end.converted.push_back(*run.converted);
  }
  return end;
}

// At most this many reports converted already are named one by one.
constexpr std::size_t kConvertedAlreadyNamed = 5;

// "kt2quor: converted already, left out: a.rep, b.rep", or for more than
// five "kt2quor: 7 reports converted already, left out: FIRST to LAST";
// `reports` in turn order.
std::string ConvertedAlreadyLine(const std::vector<ReportInTurn>& reports) {
  if (reports.size() > kConvertedAlreadyNamed) {
    return "kt2quor: " + std::to_string(reports.size()) +
           " reports converted already, left out: " +
           ShownName(reports.front().name) + " to " +
           ShownName(reports.back().name);
  }
  return "kt2quor: converted already, left out: " +
         JoinedNames(reports, [](const ReportInTurn& r) { return r.name; });
}

// Reports of one race and turn would write one file, their default
// output: only the one last modified converts (of equal times the last in
// turn order), and each other is left out with its line. `reports` in turn
// order.
std::vector<ReportInTurn> NewestOfEachTurn(
    const std::vector<ReportInTurn>& reports, Console& console) {
  std::vector<std::optional<std::int64_t>> times;
  std::vector<std::string> outputs;
  for (const ReportInTurn& report : reports) {
    times.push_back(ModificationTime(report.name));
    outputs.push_back(DefaultOutputName(report.start.race, report.start.turn));
  }
  std::vector<ReportInTurn> kept;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    std::size_t newest = i;
    for (std::size_t k = 0; k < reports.size(); ++k) {
      if (reports[k].start.turn != reports[i].start.turn ||
          !SameFile(outputs[k], outputs[i])) {
        continue;
      }
      if (times[k] > times[newest] ||
          (times[k] == times[newest] && k > newest)) {
        newest = k;
      }
    }
    if (newest == i) {
      kept.push_back(reports[i]);
      continue;
    }
    console.ErrorLine("kt2quor: " + ShownName(reports[i].name) + ": turn " +
                      std::to_string(reports[i].start.turn) + " of " +
                      ShownName(reports[i].start.race) + " again, older than " +
                      ShownName(reports[newest].name) + ", left out");
  }
  return kept;
}

// The reports of a command of several, as reading them found them: those
// to convert, and those converted already; or the status of the stop that
// ended the command while they were read.
struct ReportsRead {
  int status = 0;
  std::vector<ReportInTurn> to_convert;
  std::vector<ReportInTurn> converted_already;
};

// Every report read first, in the order given: a converted report is left
// out, and so is a KT report converted already; one that cannot be read
// ends the command as its own run would end, and "Left unconverted" names
// every report not left out.
ReportsRead ReadEveryReport(const std::vector<std::string>& parameters,
                            Console& console, ConsoleInput& console_input) {
  const std::vector<std::string> names = TakenOnce(parameters);
  ReportsRead read;
  StoreTurns store_turns;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ReportStart start;
    read.status = StatusOfLook(names[i], console, [&] {
      FailIfNameInPieces(names[i], parameters);
      start = ReadReportStart(names[i], console, console_input);
    });
    if (read.status != 0) {
      std::vector<std::string> left;
      for (const ReportInTurn& report : read.to_convert) {
        left.push_back(report.name);
      }
      left.insert(left.end(), names.begin() + i, names.end());
      WriteLeftUnconverted(console, left);
      return read;
    }
    if (start.is_converted) {
      console.ErrorLine("kt2quor: " + ShownName(names[i]) +
                        ": a converted report, left out");
    } else if (IsConvertedAlready(names[i], start, store_turns)) {
      read.converted_already.push_back({names[i], start});
    } else {
      read.to_convert.push_back({names[i], start});
    }
  }
  return read;
}

// A command of several reports: each converted in the order of the turns,
// unless it was left out as it was read; of one race and turn only the
// newest file.
CommandEnd ConvertSeveral(const std::vector<std::string>& parameters,
                          Console& console, ConsoleInput& console_input,
                          const RunOptions& options) {
  const ReportsRead read = ReadEveryReport(parameters, console, console_input);
  if (read.status != 0) return {read.status, {}};
  if (read.to_convert.empty()) {
    if (!read.converted_already.empty()) {
      console.ErrorLine(
          "kt2quor: nothing to convert: every report named is converted "
          "already");
      return {0, {}};
    }
    // With every one left out, the command is one without a report.
    return {ConvertReport("", "", console, console_input, options.draw_planet)
                .status,
            {}};
  }
  if (!read.converted_already.empty()) {
    console.ErrorLine(
        ConvertedAlreadyLine(InTurnOrder(read.converted_already)));
  }
  return ConvertInTurnOrder(
      NewestOfEachTurn(InTurnOrder(read.to_convert), console), console,
      console_input, options);
}

// Started from the desktop, the store and the results belong beside the
// first report named: the command works in its folder. A name given
// relative to the folder the command was started in, and in that folder,
// is then its last part, so that it still names its file. (A drop gives
// full names, which need nothing.)
std::vector<std::string> InFolderOfFirst(std::vector<std::string> names) {
  const std::string folder = FolderOf(names[0]);
  if (folder.empty()) return names;
  if (!ChangeDirectory(folder)) FailIo(folder, errno);
  const bool relative =
      DriveLength(folder) == 0 && folder[0] != '/' && folder[0] != '\\';
  for (std::string& name : names) {
    if (relative && FolderOf(name) == folder) {
      name.erase(0, folder.size() + 1);
    }
  }
  return names;
}

int RunCommand(const std::vector<std::string>& args, Console& console,
               ConsoleInput& console_input, const RunOptions& options) {
  if (const std::optional<int> answer = AnswerOption(console, args)) {
    return *answer;
  }
  const std::vector<std::string> parameters = ExpandedParameters(
      options.alone_on_console && !args.empty() ? InFolderOfFirst(args) : args);
  // A second parameter that is a KT report is no output but a report.
  const bool several = parameters.size() > 2 ||
                       (parameters.size() == 2 && IsKtReport(parameters[1]));
  const CommandEnd end =
      several ? ConvertSeveral(parameters, console, console_input, options)
              : ConvertOne(parameters, console, console_input, options);
  if (options.alone_on_console && parameters.empty()) {
    console.ErrorLine(
        "Drop one or more reports on kt2quor" +
        std::string(ExecutableSuffix()) +
        ", or run it in a command prompt in the reports' folder.");
  }
  for (const std::string& note : OlderTurnNotes(end.converted)) {
    console.ErrorLine(note);
  }
  return end.status;
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, ConsoleInput& console_input,
                 const RunOptions& options) {
  Console console(out, err, options.console_output);
  const int status = StatusOfRun(
      [&] { return RunCommand(args, console, console_input, options); },
      ConsoleStopEnd(console, {}));
  if (options.alone_on_console) {
    // The window the system made closes when the process ends.
    console.WriteLine(kPressAnyKey);
    console.Flush();
    StatusOfRun([&] { return console_input.ReadKey(), 0; },
                ConsoleStopEnd(console, {}));
  }
  return status;
}
