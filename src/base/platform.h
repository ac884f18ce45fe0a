#ifndef KT2QUOR_BASE_PLATFORM_H_
#define KT2QUOR_BASE_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/keys.h"

// The few calls that differ between systems, grouped by what they touch;
// each group has one file per system, named above it.
//
// File names are held as each system takes them: elsewhere the bytes the
// system is given; on Windows UTF-8, which these calls turn into the
// system's wide (UTF-16) names, so that any name a player can type works.

// --------------------------------------------------------------------------
// Files and their names: platform-posix-files.cc, platform-windows-files.cc.

// True for a name whose last part is a device the system reserves: on
// Windows CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 and the console's
// CONIN$ and CONOUT$, in any letter case and with any extension
// ("aux.rep", "nul", "conout$"); never elsewhere, where a
// device is a file that KindOfFile tells as kOther.
bool IsReservedDeviceName(const std::string& name);

// 0 when a file named `name` could be made (or, when it exists, opened for
// writing) now, else the error number that making it would give: ENOENT
// for a missing folder, EACCES, EROFS, EISDIR for a folder of that name,
// ... Writes nothing: an existing file keeps its bytes, and no file of that
// name is left behind. A link is followed as making the file follows it.
int ErrorOfMaking(const std::string& name);

// What the system can tell, looked at again right after a call on the file
// `name` failed with the error number `error`, of why it failed:
//   kMissingFolder  ENOENT, and the folder the name leads into is missing;
//   kMissingDrive   Windows: ENOENT, and the drive the name begins with
//                   ("N:" of "N:new.rep") is none the system has;
//   kInUse          Windows: another program holds the file open without
//                   sharing it, or has locked it (a sharing or lock
//                   violation, which the error number calls EACCES);
//   kReadOnlyFile   EACCES for a file that is read-only: its read-only
//                   attribute on Windows, else its owner's write bit off;
//   kReadOnlyFolder EROFS, or EACCES for a file its folder may not take;
//   kNoPermission   any other EACCES or EPERM;
//   kNotKnown       anything else.
enum class FailureCause {
  kNotKnown,
  kMissingFolder,
  kMissingDrive,
  kInUse,
  kReadOnlyFile,
  kReadOnlyFolder,
  kNoPermission
};
FailureCause CauseOfFailure(const std::string& name, int error);

// The start of the command that makes a read-only file writable, to be
// followed by its name: "attrib -r " on Windows, "chmod u+w " elsewhere.
std::string_view WritableCommandStart();

// Makes `folder` the current directory. Returns false and sets errno on
// failure.
bool ChangeDirectory(const std::string& folder);

// A file name made of text from the report (bytes of an 8-bit report), as
// names are held: on Windows the bytes read in the system's ANSI code page,
// as the system reads an 8-bit name; elsewhere the bytes as they are.
std::string FileNameFromReport(std::string_view bytes);

// The length of the drive that begins `path`: 2 for "N:" of "N:\q3.rep" or
// "N:q3.rep" on Windows; 0 for any other path and on systems without drives.
std::size_t DriveLength(std::string_view path);

// The folder `name` lies in, as the system reads the name: what stands
// before its last separator ("/", on Windows also "\"), a root or a drive
// kept with its separator; "" for a name without a folder.
//   "games/turn1.rep" -> "games", "/turn1.rep" -> "/", "turn1.rep" -> ""
//   on Windows also "C:\turn1.rep" -> "C:\", "C:turn1.rep" -> "C:"
std::string FolderOf(std::string_view name);

// Opens `name` as std::fopen does with `mode` ("rb", "r+b" or "wb"), a link
// followed. nullptr with errno on failure; a folder gives EISDIR on every
// system.
std::FILE* OpenFile(const std::string& name, const char* mode);

// Opens `name` for reading, a link followed, only when it is a plain file,
// and without waiting for a writer (a FIFO of that name must not hold the
// open): otherwise nullptr, with errno EISDIR for a folder, EINVAL for
// anything else that is no plain file (errno on every failure).
std::FILE* OpenPlainFileToRead(const std::string& name);

enum class FileKind { kMissing, kPlainFile, kFolder, kOther, kUnknown };

// What has the name `name`, a link followed: kMissing when nothing has it
// (a link that leads nowhere included), kOther for a device, a pipe and the
// like, kUnknown (errno set) when the system cannot tell.
FileKind KindOfFile(const std::string& name);

// When the file `name` (a link followed) was last written, as a count in a
// unit of the system's choosing: only two such times compare. None when it
// cannot be told (nothing has the name).
std::optional<std::int64_t> ModificationTime(const std::string& name);

// True when `name` is a link (on Windows a reparse point), whether or not
// anything is at its end.
bool IsLink(const std::string& name);

// Removes the file `name`. Returns false and sets errno on failure.
bool RemoveFile(const std::string& name);

// True when the names `a` and `b` refer to the same file, as the system
// sees it: the same file on disk when both exist (links followed), else the
// same full path, compared as the system compares names (on Windows
// without regard to letter case, so `Example.MKT` is `example.mkt`).
bool SameFile(const std::string& a, const std::string& b);

// The size of the open `file` when it is a plain file (one on disk), or
// std::nullopt for anything else (a device, a pipe, a terminal). Returns
// false, with errno set, when the system cannot tell.
bool SizeOfPlainFile(std::FILE* file, std::optional<std::uint64_t>& size);

// Writes `size` bytes at byte `offset` of a file opened without a stream
// buffer, in one call where the system allows. Returns false and sets errno
// on failure.
bool WriteFileAt(std::FILE* file, std::uint64_t offset, const void* data,
                 std::size_t size);

// Pushes a file's written data to the disk. Returns false and sets errno on
// failure.
bool SyncFile(std::FILE* file);

// Starts the system writing a file's written data to the disk and returns
// without waiting, so that a SyncFile later finds less to wait for. Does
// nothing where the system has no such call; a failure shows at the sync.
void StartSyncingFile(std::FILE* file);

// Opens `name` for reading and writing without a stream buffer, creating it
// when it is missing; `*made`, when given, tells whether this call made it.
// A link is not followed and only a plain file is opened: otherwise
// nullptr, with errno ELOOP for a link and EINVAL for anything else that is
// no plain file (errno on every failure).
std::FILE* OpenPlainFile(const std::string& name, bool* made = nullptr);

// Cuts an open file to `size` bytes. Returns false and sets errno on
// failure.
bool TruncateFile(std::FILE* file, std::uint64_t size);

enum class FileLock { kTaken, kHeldElsewhere, kFailed };

// Takes an exclusive lock on an open file without waiting: kHeldElsewhere
// when another open of the file holds it, kFailed (errno set) when the
// system cannot lock it. The lock holds until the file is closed or the
// process ends, however it ends. Plain reads of the file are not blocked.
FileLock LockFile(std::FILE* file);

enum class FileNaming { kOnlyName, kOneOfItsNames, kNotItsName, kUnknown };

// How `name`, not followed through a link, stands to the open `file`: its
// only name, one of its several names, or no name of it (another file, or
// nothing there); kUnknown, with errno set, when the system cannot tell
// (a failed status call, EIO say), which is none of these.
FileNaming NamingOf(std::FILE* file, const std::string& name);

// True when NamingOf found `name` to be a name of the file.
inline bool NamesTheFile(FileNaming naming) {
  return naming == FileNaming::kOnlyName ||
         naming == FileNaming::kOneOfItsNames;
}

// Gives the file `from` the name `to` unless something already has that
// name (then false with errno EEXIST, and nothing is changed). Returns false
// and sets errno on any other failure.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// A new file without a name, in the folder of the file name `beside`, for
// reading and writing without a stream buffer. It is gone once closed,
// unless LinkUnnamedFile has given it a name. nullptr, with errno, where
// the system or its file system makes no such file or could not name it
// later (EOPNOTSUPP, EISDIR on older systems; ENOSYS on Windows): a named
// file serves then.
std::FILE* OpenUnnamedFile(const std::string& beside);

// Gives a file from OpenUnnamedFile the name `to`, unless something already
// has that name (then false with errno EEXIST, and nothing is changed).
// Returns false and sets errno on any other failure.
bool LinkUnnamedFile(std::FILE* file, const std::string& to);

// Gives the open `file`, opened as `from`, the name `to`, unless something
// already has that name (then false with errno EEXIST, and nothing is
// changed). Only that file takes the name `to`, never one that has taken
// the name `from` meanwhile, not even in the last moment: the new name is
// given through the open file (on Linux a link of the file itself). Then
// `from` goes if it still names the file; a file put under that name in the
// instant between that check and the removal would lose that name (it
// never becomes `to`), a window that the store's lock on its temporary
// file leaves to other programs only. Where the system cannot do
// that, the rename goes by name, checked before and after: should another
// file have taken the name `from`, it is given its name back. False with
// errno ENOENT, nothing changed, when `from` no longer names the file.
// Returns false and sets errno on any other failure.
bool RenameOpenFile(std::FILE* file, const std::string& from,
                    const std::string& to);

// The name of the file that `name` leads to: every link followed to its end
// (a link that leads nowhere: the file that making it would make), its
// folder as the system resolves it. `name` itself where that cannot be
// told. Writing to it, or renaming onto it, then never goes through a link.
std::string FileNameLedTo(const std::string& name);

// True when `name` (a file name as FileNameLedTo gives it) can be written by
// renaming a new file onto it: its folder takes a new file, and the system
// would let an existing file of that name be replaced (not so in a folder
// with the sticky bit, for a file of another owner; on Windows the folder
// alone tells). False where it must be written in place.
bool CanReplaceByRenaming(const std::string& name);

// --------------------------------------------------------------------------
// A file replaced whole: platform-posix-replacing.cc,
// platform-windows-replacing.cc.

// A new file, for writing without a stream buffer, that is to replace the
// file `name` whole: in the same folder, with the permission bits of the
// file it replaces (a new file's when there is none). Where the system has
// them it has no name until it takes `name`; otherwise `temp_name` is a
// name never used before, of the form "kt2quor-*.tmp".
struct ReplacementFile {
  std::FILE* file = nullptr;
  std::string temp_name;  // "" for a file without a name
};

// Makes the replacement of `name`. Returns false and sets errno on failure,
// leaving nothing behind.
bool OpenReplacementFile(const std::string& name, ReplacementFile& made);

// Closes the replacement, whose bytes must all be written already, and
// gives it the name `name` in one step that replaces the file of that name
// (its other names, if it has any, keep the earlier bytes); on Windows the
// earlier file's attributes and access rights stay, and a file that another
// program holds open is tried again for up to 2 seconds. Returns false and
// sets errno on failure: the replacement is then gone, and `name` as it
// was.
bool PutReplacementInPlace(ReplacementFile& replacement,
                           const std::string& name);

// Closes the replacement and removes it, for a run that has stopped.
void DiscardReplacement(ReplacementFile& replacement) noexcept;

// --------------------------------------------------------------------------
// The console: platform-posix-console.cc, platform-windows-console.cc.

// The command line's parameters, without the program's name, as names are
// held: on Windows from the system's wide command line, elsewhere argv as
// it is.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The names a command-line parameter stands for. On Windows, whose command
// prompt passes a wildcard as typed, a parameter whose last part holds "*"
// or "?" stands for the files it matches in its folder, in the order of
// their names, or for itself (as typed) when it matches none. Elsewhere the
// shell has done this: the parameter itself.
std::vector<std::string> ExpandWildcards(const std::string& parameter);

// True when this process is alone on its console, which the system made
// for it: started from the Windows desktop (a double-click, files dropped
// on it, a shortcut). False from a command prompt, and on other systems.
bool IsAloneOnConsole();

// Standard output and standard error for the console's texts (progress,
// messages and the names in them, as names are held). On Windows a console
// window is given them as wide text, so that a name shows as it was typed,
// and a file or a pipe takes them in the ANSI code page; elsewhere these
// are std::cout and std::cerr.
std::ostream& ConsoleTextOut();
std::ostream& ConsoleTextErr();

// Readies the process's standard streams, first thing in main(). A write to
// a closed pipe or past the file-size limit then fails (EPIPE, EFBIG)
// instead of ending the process without a word: SIGPIPE and SIGXFSZ are
// ignored. A standard stream that is closed is opened on the null device,
// so that no file the run opens takes its number and the console's bytes.
// Nothing to do on Windows, where such writes fail already.
void PrepareStandardStreams();

// One key from standard input: on a terminal (or console) without echo and
// without waiting for Enter, else one byte. Returns -1 at the end of the
// input, and kConsoleReadFailed (errno set) when the read fails. A key is
// read whole, every byte or event it sends. kEscape is the Esc key alone (on a
// terminal, an ESC that no byte follows at once); an arrow or function key
// gives kSeveralByteKey, any other key its first byte. On a terminal, keys
// typed before the call are thrown away, and so are those typed after the
// key until line mode is back: each answer is typed after its question is
// shown. Stopped (Ctrl+Z) and continued meanwhile, it sets the terminal's
// modes for the key again.
int ReadConsoleKey();
inline constexpr int kSeveralByteKey = 256;
inline constexpr int kConsoleReadFailed = -2;

// One byte from standard input; -1 at the end of the input,
// kConsoleReadFailed (errno set) when the read fails.
int ReadConsoleByte();

// True when standard output is a plain file, or a device that is no
// terminal (as the null device): one that takes its bytes as fast as they
// are written, unlike a terminal or a pipe.
bool StandardOutputIsFile();

// Until KeepFileOnInterrupt(name), an interrupt that ends a console
// program (SIGINT, SIGTERM, SIGHUP, SIGQUIT; Ctrl+C, Ctrl+Break, closing the
// console window) first removes the file `name`, then ends the process as
// it would have. Two files at a time can be so marked (a store's build and
// the converted report's temporary file); a third is not removed. A signal
// that is ignored stays ignored. An interrupt while ReadConsoleKey waits
// also gives the terminal its modes back.
void RemoveFileOnInterrupt(const std::string& name);
void KeepFileOnInterrupt(const std::string& name);

// Between HoldInterrupts and the matching ReleaseInterrupts (they nest),
// those interrupts wait, and are delivered after. No file is then left
// between its making and RemoveFileOnInterrupt, or between
// KeepFileOnInterrupt and its rename or removal. They hold them for the
// calling thread only; a thread started in between keeps them held for
// good, so that they arrive on the thread that holds them when it must.
// Where interrupts arrive on a thread of their own (Windows), these do
// nothing.
void HoldInterrupts();
void ReleaseInterrupts();

// Interrupts wait while it lives.
class InterruptsHeld {
 public:
  InterruptsHeld() { HoldInterrupts(); }
  ~InterruptsHeld() { ReleaseInterrupts(); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// --------------------------------------------------------------------------
// The process: platform-posix-system.cc, platform-windows-system.cc.

// ".exe" on Windows, where the program's file is kt2quor.exe; "" elsewhere.
std::string_view ExecutableSuffix();

// Memory for one large buffer of `size` bytes (more than a few 4 KiB
// pages), aligned for any type, or nullptr when there is none. Where the
// system has huge pages it takes them, which spares a page fault per 4 KiB
// and makes the release quick. ReleaseLargeBlock gives it back, told the
// same size.
void* ReserveLargeBlock(std::size_t size);
void ReleaseLargeBlock(void* block, std::size_t size);

// A clock for short waits, in milliseconds from some fixed moment; cheap to
// read, and at most about 16 ms behind the true time.
std::int64_t MonotonicMilliseconds();

#endif  // KT2QUOR_BASE_PLATFORM_H_
