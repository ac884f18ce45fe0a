#ifndef KT2QUOR_BASE_FAIL_H_
#define KT2QUOR_BASE_FAIL_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/platform.h"

// What a stop's second line says: what was not found or went wrong, and
// where, and what the player can do. Printed after a message that names
// nothing (StatusOfRun writes both).
struct StopDetail {
  std::string text;       // empty: no second line
  std::int32_t line = 0;  // the report's line, counting from 1; 0: none
  std::string file;       // empty: the report being converted
};

// How a run stops before its end: its exit status, its console line and
// the line that may follow it. Thrown only by the functions below; the
// product catches it only in StatusOfRun (base/stop_status.h), where every
// run and command ends.
struct RunStop {
  int status;
  std::string message;
  StopDetail detail;
};

// A reason to stop: the exit status and the console message. A message
// left empty is "Problem #" and the status; "{}" stands for the detail
// given to Fail (a file name).
struct FailCode {
  std::uint8_t status;
  std::string_view text;
};

// Every fail code of the converter. Statuses 5, 72 and 106 each have several
// causes; the message tells them apart where the cause matters to the user.
// "{}" is the program file's suffix (ExecutableSuffix): ".exe" on Windows.
inline constexpr FailCode kUsage{1, "USAGE kt2quor{} <rep.rep> [<outrep.rep>]"};
inline constexpr FailCode kReportNotFound{2, "File not found"};
inline constexpr FailCode kNoReportHeader{
    3, "Normal report header not found (word#1=Orvane, #6=Report)"};
// Esc at the interactive build's question, or a space size of 0.
inline constexpr FailCode kBuildStopped{4, "Ok"};
inline constexpr FailCode kOutputOverwritesInput{
    5, "Output report would overwrite an input file"};
inline constexpr FailCode kStoreOverwritesReport{
    5, "Planet store would overwrite the input report"};
// The game's store is beside a report named from another folder; "{}" is
// "NAME is beside the report in FOLDER".
inline constexpr FailCode kStoreBesideReport{5,
                                             "Planet store {}, not in this "
                                             "folder"};
// A device, a FIFO, a socket (or a name Windows keeps for a device).
inline constexpr FailCode kOutputNotRegularFile{
    5, "Output report {} is not a regular file"};
// Another run holds the planet store, or is building it.
inline constexpr FailCode kStoreInUse{
    7, "Planet store {} is in use by another run"};
inline constexpr FailCode kDamagedStore{
    6,
    "Planet store {} is damaged; delete it and the next run builds it again"};
inline constexpr FailCode kNoBombingsHeader{42, ""};
inline constexpr FailCode kNoRoutesHeader{72, ""};
inline constexpr FailCode kNoProductionHeader{72, ""};
// No players title, or no column header after it, in the pre-scan.
inline constexpr FailCode kNoPlayersTable{99, ""};
// The text map's two frame lines (80 "-"), where a build or the
// unidentified groups need them.
inline constexpr FailCode kNoMapFrame{100, ""};
// The same, found by the status of players section; after a good pre-scan
// it cannot happen, since both search the same lines.
inline constexpr FailCode kNoPlayersTableInSection{103, ""};
inline constexpr FailCode kNoShipTypesHeader{104, ""};
inline constexpr FailCode kNoIncomingGroupsHeader{106, ""};
// The space size typed in the interactive build is no 16-bit whole number.
inline constexpr FailCode kInvalidNumber{106, "Invalid numeric format"};
inline constexpr FailCode kNoPlanetListHeader{107, ""};
// No planet list before the group tables, or a group table without its
// column header.
inline constexpr FailCode kNoGroupTables{108, ""};
// A planet of the report at coordinates the store does not know.
inline constexpr FailCode kUnknownPosition{
    201, "Map incorrect; try doing the same in a clean directory."};
// A planet named in battles, bombings or production that the store lacks.
inline constexpr FailCode kUnknownName{202, ""};
// A computed real too large for Float48.
inline constexpr FailCode kOverflow{205, "Floating point overflow"};
// Where the run ends, anything else that escapes it: memory ran out (the
// system's ENOMEM), or a fault of the converter itself.
inline constexpr FailCode kOutOfMemory{12, "Out of memory"};
inline constexpr FailCode kInternalError{70, "Internal error: {}"};

// `name` as a message line shows it: each control character (codes 0 to 31
// and 127) written visibly, as "\n", "\t", "\r" or "\x1b", so that no name
// splits a line or gives the console a command; every other byte as it is.
// Every name that goes into a message goes through it.
//   "a<LF>b.rep" -> "a\nb.rep", "<ESC>[31m.rep" -> "\x1b[31m.rep"
std::string ShownName(std::string_view name);

// A name as a player types it in a command that a message suggests: shown
// as ShownName shows it, in quotes when it holds a blank.
//   "turn 3.rep" -> "\"turn 3.rep\"", "turn3.rep" -> "turn3.rep"
std::string TypedName(std::string_view name);

// The console message of a code, with ShownName(detail) in place of "{}".
std::string FailMessage(const FailCode& code, std::string_view detail = {});

// Ends the run with the code's status and message; `where`, when it has a
// text, is the line that follows the message.
[[noreturn]] void Fail(const FailCode& code, std::string_view detail = {},
                       StopDetail where = {});

// A failed file operation: one line naming the file and the system's
// reason; the exit status is the error number (never 0). The line after it
// gives the likely cause and the way out, where the system tells one
// (CauseOfFailure, looked at as the run stops).
[[noreturn]] void FailIo(const std::string& file_name, int error_number);

// What the line after an I/O error naming `file_name` says for `cause`:
//   kInUse -> "open in another program: close it and run again"
//   kReadOnlyFile, "a.mkt" -> "... (attrib -r a.mkt) ..." on Windows
// "" for kNotKnown.
std::string IoFailureAdvice(FailureCause cause, const std::string& file_name);

#endif  // KT2QUOR_BASE_FAIL_H_
