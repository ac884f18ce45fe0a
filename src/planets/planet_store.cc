#include "planets/planet_store.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "base/fail.h"
#include "base/files.h"
#include "base/platform.h"
#include "text/numbers.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// True for a plain file, false when nothing has the name; FailIo for
// anything else. A link that leads nowhere fails too, so that nothing is
// built through it.
bool StoreFileExists(const std::string& name) {
  switch (KindOfFile(name)) {
    case FileKind::kMissing:
      if (IsLink(name)) FailIo(name, ENOENT);
      return false;
    case FileKind::kPlainFile:
      return true;
    case FileKind::kFolder:
      FailIo(name, EISDIR);
    case FileKind::kOther:
      FailIo(name, EINVAL);
    case FileKind::kUnknown:
      break;
  }
  FailIo(name, errno);
}

// The whole file, or as much as shows that it is too large to be a store.
FileBytes ReadUpToStoreLimit(std::FILE* file, const std::string& name) {
  return ReadFileBelow(file, name, kMaxStoreRecords * kPlanetRecordSize);
}

// As ReadUpToStoreLimit, refused as damaged unless its size is a store's.
LargeBytes ReadStoreFile(std::FILE* file, const std::string& name) {
  FileBytes read = ReadUpToStoreLimit(file, name);
  if (!IsSoundStoreSize(read.size)) Fail(kDamagedStore, name);
  return std::move(read.bytes);
}

// The name hint as a record number, when it is one of a planet record that
// exists (1 <= n < count); else 0.
int UsableHint(const PlanetStore& store, std::string_view hint) {
  const std::int32_t n = StrToLong(hint);
  return n >= 1 && n < store.records.Count() ? n : 0;
}

// Interrupts wait while it lives, so that none ends the process between a
// temporary file's making or renaming and its handing over.
class InterruptsHeld {
 public:
  InterruptsHeld() { HoldInterrupts(); }
  ~InterruptsHeld() { ReleaseInterrupts(); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// Takes the run's lock on a store file just opened. Ends the run with
// Fail(kStoreInUse) when another run holds it, and with FailIo naming the
// store when the system refuses it (ENOLCK on some network file systems),
// once `made_for_it` (a temporary file just made for a build) is removed.
void LockStoreFile(std::FILE* file, const std::string& store_name,
                   const std::string& made_for_it = "") {
  errno = 0;
  switch (LockFile(file)) {
    case FileLock::kTaken:
      return;
    case FileLock::kHeldElsewhere:
      Fail(kStoreInUse, store_name);
    case FileLock::kFailed: {
      const int error = errno;
      if (!made_for_it.empty()) RemoveFile(made_for_it);
      FailIo(store_name, error);
    }
  }
}

// True when something has the store's name (a link is followed, as when
// the store is opened).
bool StoreNameTaken(const std::string& name) {
  return KindOfFile(name) != FileKind::kMissing;
}

// Ends the run for a build that failed, leaving nothing of it behind.
[[noreturn]] void FailBuild(PlanetStore& store, int error_number) {
  AbandonPlanetStoreBuild(store);
  FailIo(store.file_name, error_number);
}

}  // namespace

bool IsSoundStoreSize(std::uintmax_t file_size) {
  return file_size > 0 && file_size % kPlanetRecordSize == 0 &&
         file_size / kPlanetRecordSize < kMaxStoreRecords;
}

FileBytes ReadPlanetStoreBytes(const std::string& name) {
  errno = 0;
  FileHandle file(OpenFile(name, "rb"));
  if (!file) FailIo(name, errno);
  return ReadUpToStoreLimit(file.get(), name);
}

bool OpenPlanetStore(PlanetStore& store, const std::string& name) {
  store = PlanetStore{};
  store.file_name = name;
  if (!StoreFileExists(name)) return false;
  errno = 0;
  FileHandle file(OpenFile(name, "r+b"));
  if (!file) {
    if (errno == ENOENT) return false;
    FailIo(name, errno);
  }
  // Changed records go straight to the file with positioned writes; the
  // stream keeps no buffer of its own.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  // Locked before it is read, so that no other run's writes are half seen.
  LockStoreFile(file.get(), name);
  store.records.Adopt(ReadStoreFile(file.get(), name));
  store.file = file.release();
  return true;
}

std::string TemporaryStoreName(const std::string& name) {
  return name + ".tmp";
}

bool StartPlanetStoreBuild(PlanetStore& store, const std::string& name) {
  store = PlanetStore{};
  store.file_name = name;
  const std::string temp_name = TemporaryStoreName(name);
  const InterruptsHeld held;
  errno = 0;
  bool made = false;
  FileHandle file(OpenPlainFile(temp_name, &made));
  if (!file) {
    // The error names what is at fault: something of the temporary name
    // that is no plain file, else the store (a folder refusing the file).
    const int error = errno;
    const bool not_plain = error == ELOOP || error == EISDIR || error == EINVAL;
    FailIo(not_plain ? temp_name : name, error);
  }
  LockStoreFile(file.get(), name, made ? temp_name : "");
  // Locked, the file is this run's to use or remove, unless it was put in
  // place as the store (or removed) between the open and the lock.
  const FileNaming naming = NamingOf(file.get(), temp_name);
  if (naming == FileNaming::kNotItsName) return false;
  if (naming == FileNaming::kOneOfItsNames || StoreNameTaken(name)) {
    // Only the name goes: a file of several names (such as a store whose
    // build was killed between its two names) keeps its bytes.
    RemoveFile(temp_name);
    return false;
  }
  errno = 0;
  if (!TruncateFile(file.get(), 0)) {
    const int error = errno;
    RemoveFile(temp_name);
    FailIo(name, error);
  }
  RemoveFileOnInterrupt(temp_name);
  store.build_name = temp_name;
  store.file = file.release();
  return true;
}

void WritePlanetStoreBuild(PlanetStore& store, LargeBytes bytes) {
  if (store.build_name.empty() || store.file == nullptr ||
      store.build_written) {
    FailIo(store.file_name, EBADF);
  }
  if (bytes.size() >= kMaxStoreRecords * kPlanetRecordSize) {
    FailBuild(store, EFBIG);
  }
  if (!IsSoundStoreSize(bytes.size())) FailBuild(store, EINVAL);
  errno = 0;
  if (!WriteFileAt(store.file, 0, bytes.data(), bytes.size())) {
    FailBuild(store, errno);
  }
  StartSyncingFile(store.file);
  store.build_written = true;
  store.records.Adopt(std::move(bytes));
}

void PutPlanetStoreBuildInPlace(PlanetStore& store) {
  if (!store.build_written) return;
  errno = 0;
  if (!SyncFile(store.file)) FailBuild(store, errno);
  // Once the file may carry the store's name, no interrupt removes it.
  const InterruptsHeld held;
  KeepFileOnInterrupt();
  errno = 0;
  if (!RenameWithoutReplacing(store.build_name, store.file_name)) {
    FailBuild(store, errno);
  }
  store.build_name.clear();
  store.build_written = false;
}

void AbandonPlanetStoreBuild(PlanetStore& store) {
  store.build_written = false;
  if (store.build_name.empty()) return;
  const InterruptsHeld held;
  KeepFileOnInterrupt();
  // Removed while still locked, so that no other run has taken it up.
  if (store.file != nullptr &&
      NamingOf(store.file, store.build_name) != FileNaming::kNotItsName) {
    RemoveFile(store.build_name);
  }
  if (store.file != nullptr) std::fclose(store.file);
  store.file = nullptr;
  store.build_name.clear();
}

namespace {

// Fails unless record `number` of an open store can be written. A change
// made while a build is pending would reach a file that may never take
// the store's name: the run puts the build in place first, always.
void ReadyToWrite(const PlanetStore& store, int number) {
  if (!store.build_name.empty()) {
    Fail(kInternalError,
         "a planet record written before the store's build "
         "was put in place");
  }
  if (store.file == nullptr) FailIo(store.file_name, EBADF);
  if (number < 0 || number >= store.records.Count()) {
    FailIo(store.file_name, EINVAL);
  }
}

}  // namespace

void WritePlanetNameAndOwner(PlanetStore& store, int number,
                             std::string_view name, std::string_view owner) {
  ReadyToWrite(store, number);
  store.records.WriteNameAndOwner(number, name, owner);
}

void WritePlanetDetails(PlanetStore& store, int number,
                        const PlanetDetails& details) {
  ReadyToWrite(store, number);
  store.records.WriteDetails(number, details);
}

namespace {

// Writes the changed records and marks them saved; false, with errno set
// and the changes still marked, when the write fails.
bool WriteChangedRecords(PlanetStore& store) {
  const std::size_t begin = store.records.ChangedBegin();
  const std::size_t end = store.records.ChangedEnd();
  if (begin == end) return true;
  errno = EBADF;
  if (store.file == nullptr) return false;
  // One write from the first changed record to the last: the records
  // between them go again as the file already holds them.
  errno = 0;
  if (!WriteFileAt(store.file, begin, store.records.Bytes().data() + begin,
                   end - begin)) {
    return false;
  }
  store.records.MarkSaved();
  return true;
}

}  // namespace

void SavePlanetStore(PlanetStore& store) {
  if (!WriteChangedRecords(store)) FailIo(store.file_name, errno);
}

void StartSyncingPlanetStore(PlanetStore& store) {
  if (WriteChangedRecords(store) && store.file != nullptr) {
    StartSyncingFile(store.file);
  }
}

void ClosePlanetStore(PlanetStore& store) {
  PutPlanetStoreBuildInPlace(store);
  AbandonPlanetStoreBuild(store);
  if (store.file == nullptr) return;
  SavePlanetStore(store);
  std::FILE* file = store.file;
  store.file = nullptr;
  errno = 0;
  bool closed = SyncFile(file);
  int error = errno;
  if (std::fclose(file) != 0 && closed) {
    closed = false;
    error = errno;
  }
  if (!closed) FailIo(store.file_name, error);
}

void ReleasePlanetStore(PlanetStore& store) {
  // A build written whole is kept, as if it had been put in place at once.
  try {
    PutPlanetStoreBuildInPlace(store);
  } catch (const RunStop&) {
  }
  AbandonPlanetStoreBuild(store);
  if (store.file == nullptr) return;
  // The changes made before the run stopped are kept; the run ends with
  // its own error, so a failure here goes unreported.
  try {
    SavePlanetStore(store);
  } catch (const RunStop&) {
  }
  std::fclose(store.file);
  store.file = nullptr;
}

std::optional<int> FindPlanetNumberByPosition(const PlanetStore& store,
                                              Float48 x, Float48 y,
                                              std::string_view name_hint) {
  int number = UsableHint(store, name_hint);
  if (number == 0 || !store.records.IsAt(number, x, y)) {
    number = store.records.FindAt(x, y);
  }
  if (number < 0) return std::nullopt;
  return number;
}

std::optional<int> FindPlanetNumberByName(const PlanetStore& store,
                                          std::string_view name) {
  int number = UsableHint(store, name);
  if (number == 0 || !store.records.IsNamed(number, name)) {
    number = store.records.FindNamed(name);
  }
  if (number < 0) return std::nullopt;
  return number;
}
