#include "planets/planet_store.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/fail.h"
#include "base/file_handle.h"
#include "base/files.h"
#include "base/platform.h"
#include "text/numbers.h"

namespace {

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
  if (!IsSoundStoreSize(read.size)) {
    Fail(kDamagedStore, name, DamagedStoreDetail(name, read.size));
  }
  return std::move(read.bytes);
}

// The name hint as a record number, when it is one of a planet record that
// exists (1 <= n < count); else 0.
int UsableHint(const PlanetStore& store, std::string_view hint) {
  const std::int32_t n = StrToLong(hint);
  return n >= 1 && n < store.Records().Count() ? n : 0;
}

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

// Removes the temporary name only while it names `file`, this run's own:
// a file that another program put under the name stays. Called with the
// file still locked, so that no other run has taken it up.
void RemoveIfItsName(std::FILE* file, const std::string& temp_name) {
  if (NamesTheFile(NamingOf(file, temp_name))) RemoveFile(temp_name);
}

// True when something has the store's name (a link is followed, as when
// the store is opened).
bool StoreNameTaken(const std::string& name) {
  return KindOfFile(name) != FileKind::kMissing;
}

// The temporary file, made for the build or left by a killed one, opened
// and locked; nullptr when the caller should look for the store again.
FileHandle TakeTemporaryFile(const std::string& name,
                             const std::string& temp_name) {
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
  errno = 0;
  const FileNaming naming = NamingOf(file.get(), temp_name);
  if (naming == FileNaming::kUnknown) {
    const int error = errno;
    RemoveIfItsName(file.get(), temp_name);
    FailIo(name, error);
  }
  if (naming == FileNaming::kNotItsName) return nullptr;
  if (naming == FileNaming::kOneOfItsNames || StoreNameTaken(name)) {
    // Only the name goes: a file of several names (such as a store whose
    // build was killed between its two names) keeps its bytes.
    RemoveFile(temp_name);
    return nullptr;
  }
  errno = 0;
  if (!TruncateFile(file.get(), 0)) {
    const int error = errno;
    RemoveIfItsName(file.get(), temp_name);
    FailIo(name, error);
  }
  return file;
}

// A build killed between giving its file the store's name and removing
// its temporary file leaves that file beside the store; the next run that
// opens the store removes it, once its lock shows that no build holds it.
void RemoveLeftTemporaryFile(std::FILE* store, const std::string& temp_name) {
  if (KindOfFile(temp_name) != FileKind::kPlainFile) return;
  // The store's own second name, which its lock holds: a build killed
  // between linking its file as the store and removing the first name.
  if (NamesTheFile(NamingOf(store, temp_name))) {
    RemoveFile(temp_name);
    return;
  }
  const FileHandle temp(OpenPlainFile(temp_name));
  if (!temp || LockFile(temp.get()) != FileLock::kTaken) return;
  RemoveIfItsName(temp.get(), temp_name);
}

}  // namespace

bool IsSoundStoreSize(std::uintmax_t file_size) {
  return file_size > 0 && file_size % kPlanetRecordSize == 0 &&
         file_size / kPlanetRecordSize < kMaxStoreRecords;
}

bool IsPlanetStoreBytes(std::string_view bytes) {
  // Only the header record's X tells: the first record's other fields vary.
  return IsSoundStoreSize(bytes.size()) &&
         DecodeFloat48(reinterpret_cast<const std::uint8_t*>(bytes.data()) +
                       kXOffset)
                 .value == kHeaderRecordX;
}

std::string NotAStoreReason(std::uintmax_t file_size) {
  if (file_size == 0) return "it is empty";
  if (file_size % kPlanetRecordSize != 0) {
    return "its " + std::to_string(file_size) +
           " bytes are not a whole number of " +
           std::to_string(kPlanetRecordSize) + "-byte records";
  }
  if (!IsSoundStoreSize(file_size)) {
    return "it holds " + std::to_string(kMaxStoreRecords) +
           " records or more, more than any planet store";
  }
  return "";
}

StopDetail DamagedStoreDetail(const std::string& name,
                              std::uintmax_t file_size) {
  return StopDetail{NotAStoreReason(file_size) +
                        "; copy back a backup of it first, if there is one, "
                        "copied as a binary file (on Windows with copy /b, "
                        "since a plain copy may stop short at a byte 26)",
                    0, name};
}

FileBytes ReadPlanetStoreBytes(const std::string& name) {
  errno = 0;
  FileHandle file(OpenFile(name, "rb"));
  if (!file) FailIo(name, errno);
  return ReadUpToStoreLimit(file.get(), name);
}

std::string TemporaryStoreName(const std::string& name) {
  return name + ".tmp";
}

PlanetStore::~PlanetStore() { Stop(); }

void PlanetStore::Begin(const std::string& name, std::string_view call) {
  RequireState(state_ == State::kNone, call);
  name_ = name;
  temp_name_ = TemporaryStoreName(name);
  leaves_file_ = false;
  records_ = StoreRecords();
}

void PlanetStore::RequireState(bool in_state, std::string_view call) const {
  if (!in_state) {
    Fail(kInternalError,
         "PlanetStore::" + std::string(call) + " called in the wrong state");
  }
}

bool PlanetStore::Open(const std::string& name) {
  Begin(name, "Open");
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
  records_.Adopt(ReadStoreFile(file.get(), name));
  RemoveLeftTemporaryFile(file.get(), temp_name_);
  file_ = file.release();
  state_ = State::kOpen;
  return true;
}

bool PlanetStore::StartBuild(const std::string& name) {
  Begin(name, "StartBuild");
  const InterruptsHeld held;
  FileHandle temp = TakeTemporaryFile(name, temp_name_);
  if (!temp) return false;
  // A file without a name takes the records where the system has one: it
  // can take the store's name by itself, and a file put under the
  // temporary name by another program never becomes the store.
  FileHandle unnamed(OpenUnnamedFile(name));
  if (unnamed && LockFile(unnamed.get()) != FileLock::kTaken) {
    const int error = errno;
    RemoveIfItsName(temp.get(), temp_name_);
    FailIo(name, error);
  }
  RemoveFileOnInterrupt(temp_name_);
  state_ = State::kBuilding;
  if (unnamed) {
    marker_ = temp.release();
    file_ = unnamed.release();
  } else {
    file_ = temp.release();
  }
  return true;
}

void PlanetStore::WriteBuild(LargeBytes bytes) {
  RequireState(state_ == State::kBuilding, "WriteBuild");
  if (bytes.size() >= kMaxStoreRecords * kPlanetRecordSize) {
    FailIo(name_, EFBIG);
  }
  if (!IsSoundStoreSize(bytes.size())) FailIo(name_, EINVAL);
  errno = 0;
  if (!WriteFileAt(file_, 0, bytes.data(), bytes.size())) {
    FailIo(name_, errno);
  }
  StartSyncingFile(file_);
  state_ = State::kBuildWritten;
  records_.Adopt(std::move(bytes));
}

void PlanetStore::ReadyToWrite(int number, std::string_view call) const {
  RequireState(state_ == State::kOpen || state_ == State::kBuildWritten, call);
  if (number < 0 || number >= records_.Count()) FailIo(name_, EINVAL);
}

void PlanetStore::WriteNameAndOwner(int number, std::string_view name,
                                    std::string_view owner) {
  ReadyToWrite(number, "WriteNameAndOwner");
  records_.WriteNameAndOwner(number, name, owner);
}

void PlanetStore::WriteDetails(int number, const PlanetDetails& details) {
  ReadyToWrite(number, "WriteDetails");
  records_.WriteDetails(number, details);
}

// Writes the changed records and marks them saved; false, with errno set
// and the changes still marked, when the write fails.
bool PlanetStore::WriteChangedRecords() {
  const std::size_t begin = records_.ChangedBegin();
  const std::size_t end = records_.ChangedEnd();
  if (begin == end || leaves_file_) return true;
  errno = EBADF;
  if (file_ == nullptr) return false;
  // One write from the first changed record to the last: the records
  // between them go again as the file already holds them.
  errno = 0;
  if (!WriteFileAt(file_, begin, records_.Bytes().data() + begin,
                   end - begin)) {
    return false;
  }
  records_.MarkSaved();
  return true;
}

void PlanetStore::LeaveFileAsItWas() {
  RequireState(state_ == State::kOpen, "LeaveFileAsItWas");
  leaves_file_ = true;
}

void PlanetStore::Save() {
  if (!WriteChangedRecords()) FailIo(name_, errno);
}

void PlanetStore::StartSyncing() {
  if (WriteChangedRecords() && file_ != nullptr) StartSyncingFile(file_);
}

// The written build takes the store's name by its open file, never
// replacing anything; the temporary file then goes. Interrupts wait
// meanwhile, so that none leaves the store half in place.
void PlanetStore::PutBuildInPlace() {
  const InterruptsHeld held;
  errno = 0;
  const bool placed = marker_ != nullptr
                          ? LinkUnnamedFile(file_, name_)
                          : RenameOpenFile(file_, temp_name_, name_);
  if (!placed) FailIo(name_, errno);
  state_ = State::kOpen;
  KeepFileOnInterrupt(temp_name_);
  if (marker_ == nullptr) return;
  RemoveIfItsName(marker_, temp_name_);
  std::fclose(marker_);
  marker_ = nullptr;
}

int PlanetStore::Close() {
  if (state_ == State::kBuilding) StopBuild();
  if (state_ == State::kNone) return 0;
  Save();
  errno = 0;
  // A file left as it was has nothing of this run's to sync.
  if (!leaves_file_ && !SyncFile(file_)) FailIo(name_, errno);
  if (state_ == State::kBuildWritten) PutBuildInPlace();
  std::FILE* file = file_;
  file_ = nullptr;
  state_ = State::kNone;
  errno = 0;
  if (std::fclose(file) == 0) return 0;
  return errno != 0 ? errno : EIO;
}

void PlanetStore::StopBuild() noexcept {
  const InterruptsHeld held;
  KeepFileOnInterrupt(temp_name_);
  RemoveIfItsName(marker_ != nullptr ? marker_ : file_, temp_name_);
  if (marker_ != nullptr) std::fclose(marker_);
  std::fclose(file_);
  marker_ = nullptr;
  file_ = nullptr;
  state_ = State::kNone;
}

void PlanetStore::Stop() noexcept {
  switch (state_) {
    case State::kNone:
      return;
    case State::kBuilding:
    case State::kBuildWritten:
      StopBuild();
      return;
    case State::kOpen:
      // The changes made before the run stopped are kept; the run ends
      // with its own error, so a failure here goes unreported.
      WriteChangedRecords();
      std::fclose(file_);
      file_ = nullptr;
      state_ = State::kNone;
      return;
  }
}

std::optional<int> FindPlanetNumberByPosition(const PlanetStore& store,
                                              Float48 x, Float48 y,
                                              std::string_view name_hint) {
  int number = UsableHint(store, name_hint);
  if (number == 0 || !store.Records().IsAt(number, x, y)) {
    number = store.Records().FindAt(x, y);
  }
  if (number < 0) return std::nullopt;
  return number;
}

std::optional<int> FindPlanetNumberByName(const PlanetStore& store,
                                          std::string_view name) {
  int number = UsableHint(store, name);
  if (number == 0 || !store.Records().IsNamed(number, name)) {
    number = store.Records().FindNamed(name);
  }
  if (number < 0) return std::nullopt;
  return number;
}
