#include "app/report_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "app/options.h"
#include "base/fail.h"
#include "base/file_handle.h"
#include "base/files.h"
#include "base/platform.h"
#include "context/file_names.h"
#include "text/line_search.h"
#include "text/report_encoding.h"
#include "text/words.h"

namespace {

// The start of a file read to tell whether it is a converted report: its
// first line's first 255 characters, and far more than a byte order mark.
constexpr std::size_t kFirstLinePiece = 4096;

// Where the last part of `name` begins: after its folder and the
// separator that follows it ("games/turn1.rep" -> 6, "C:turn1.rep" -> 2).
std::size_t LastPartStart(const std::string& name) {
  std::size_t part = FolderOf(name).size();
  if (part < name.size() && (name[part] == '/' || name[part] == '\\')) ++part;
  return part;
}

// For a name whose last part holds "*" or "?", a wildcard that matched no
// file (the shell, or on Windows the command, left it as typed): "no file
// matches *.rep in games" ("in this folder" without a folder part); else
// "".
std::string NoMatchReason(const std::string& name) {
  const std::string folder = FolderOf(name);
  const std::string last = name.substr(LastPartStart(name));
  if (last.find_first_of("*?") == std::string::npos) return "";
  return "no file matches " + ShownName(last) + " in " +
         (folder.empty() ? std::string("this folder") : ShownName(folder));
}

// What is wrong with a report name that cannot be opened for `error`, and
// what the player can do.
std::string NotFoundReason(const std::string& name, int error) {
  if (error == EISDIR) return "a folder, not a report; name a report in it";
  if (const std::string matched = NoMatchReason(name); !matched.empty()) {
    return matched;
  }
  if (error == EACCES) {
    if (CauseOfFailure(name, error) == FailureCause::kInUse) {
      return IoFailureAdvice(FailureCause::kInUse, name);
    }
    return "no permission to read it; allow reading it, or convert a copy";
  }
  if (error != ENOENT && error != ENOTDIR) {
    return std::string("cannot be opened: ") + std::strerror(error);
  }
  return "no such file; check the name, or run kt2quor in the reports' folder";
}

[[noreturn]] void FailNotFound(const std::string& name, std::string reason) {
  Fail(kReportNotFound, {}, StopDetail{std::move(reason), 0, name});
}

// The open file's first bytes, up to kFirstLinePiece; FailIo naming it when
// the read fails.
std::string FirstBytes(std::FILE* file, const std::string& name) {
  std::string bytes(kFirstLinePiece, '\0');
  errno = 0;
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  if (std::ferror(file) != 0) FailIo(name, errno);
  return bytes;
}

// "cd games", "cd /d C:\Orvane" on Windows, a folder with a blank in
// quotes.
std::string ChangeFolderCommand(const std::string& folder) {
  return std::string(UsesWindowsNames() ? "cd /d " : "cd ") + TypedName(folder);
}

}  // namespace

void CheckStoreNotBesideReport(const std::string& report,
                               const std::string& store) {
  const std::string folder = FolderOf(report);
  if (folder.empty() || KindOfFile(store) != FileKind::kMissing ||
      IsLink(store)) {
    return;
  }
  const std::string beside = report.substr(0, LastPartStart(report)) + store;
  // A folder part that leads here names this folder's store, not another.
  if (KindOfFile(beside) != FileKind::kPlainFile || SameFile(beside, store)) {
    return;
  }
  Fail(kStoreBesideReport, store + " is beside the report in " + folder,
       StopDetail{"the game's planet store; to convert against it, run "
                  "kt2quor in that folder (" +
                      ChangeFolderCommand(folder) +
                      "), or copy the report into this folder to start a "
                      "new store here",
                  0, beside});
}

std::optional<std::string> FirstLineOf(const std::string& name) {
  errno = 0;
  const FileHandle file(OpenPlainFileToRead(name));
  if (!file) return std::nullopt;
  InputReport start(LargeBytesOf(FirstBytes(file.get(), name)));
  return std::string(start.ReadLine());
}

InputReport ReadInputReport(const std::string& name, bool regular_only) {
  errno = 0;
  // Only a plain file, never waiting for a pipe's writer.
  const FileHandle file(regular_only ? OpenPlainFileToRead(name)
                                     : OpenFile(name, "rb"));
  if (!file && regular_only && errno == EINVAL) {
    FailNotFound(name,
                 "no regular file; a pipe or a device can be read only "
                 "once, so it converts only on its own");
  }
  if (!file) FailNotFound(name, NotFoundReason(name, errno));
  FileBytes read = ReadFileBelow(file.get(), name, kLargestReport + 1);
  if (read.size > kLargestReport) FailIo(name, EFBIG);
  return InputReport(std::move(read.bytes));
}

bool IsKtReport(const std::string& name, const std::string& shown_name) {
  // A name the system keeps for a device (CONOUT$) is no report, whatever
  // a status call on it answers.
  if (IsReservedDeviceName(name)) return false;
  errno = 0;
  const FileKind kind = KindOfFile(name);
  if (kind == FileKind::kUnknown) FailIo(shown_name, errno);
  if (kind != FileKind::kPlainFile) return false;
  errno = 0;
  const FileHandle file(OpenFile(name, "rb"));
  if (!file) FailIo(shown_name, errno);
  std::optional<std::uint64_t> size;
  errno = 0;
  if (!SizeOfPlainFile(file.get(), size)) FailIo(shown_name, errno);
  if (!size || *size > kLargestReport) return false;
  const std::string start = FirstBytes(file.get(), shown_name);
  InputReport report(LargeBytesOf(start));
  if (IsConvertedReportLine(report.ReadLine())) return false;
  report.Rewind();
  // Any other file is read whole, to find a header line in it.
  if (start.size() == kFirstLinePiece) {
    errno = 0;
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) FailIo(shown_name, errno);
    FileBytes read = ReadFileBelow(file.get(), shown_name, kLargestReport + 1);
    if (read.size > kLargestReport) return false;
    report = InputReport(std::move(read.bytes));
  }
  WordList words;
  if (FindHeaderLine(report, words)) return true;
  // A report saved in another form is a report too, found as read in it.
  const ReportEncoding encoding = GuessReportEncoding(report);
  if (encoding == ReportEncoding::kPlainText) return false;
  InputReport text(LargeBytesOf(TextOfEncoding(report.Bytes(), encoding)));
  return FindHeaderLine(text, words);
}
