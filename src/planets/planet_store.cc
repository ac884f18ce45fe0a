#include "planets/planet_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "base/fail.h"
#include "base/files.h"
#include "base/platform.h"
#include "text/numbers.h"

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Fails unless `name` is a regular file; false when nothing has that name.
bool StoreFileExists(const std::string& name) {
  std::error_code error;
  const fs::file_status status = fs::status(name, error);
  if (status.type() == fs::file_type::not_found) return false;
  if (error) FailIo(name, error.value());
  if (status.type() == fs::file_type::directory) FailIo(name, EISDIR);
  if (status.type() != fs::file_type::regular) FailIo(name, EINVAL);
  return true;
}

// The whole file, or as much as shows that it is too large to be a store.
std::string ReadUpToStoreLimit(std::FILE* file, const std::string& name) {
  std::string bytes;
  // Too large to be a store: no need to read the rest to refuse it.
  if (!ReadToEnd(file, bytes, kMaxStoreRecords * kPlanetRecordSize)) {
    FailIo(name, errno);
  }
  return bytes;
}

// As ReadUpToStoreLimit, refused as damaged unless its size is a store's.
std::string ReadStoreFile(std::FILE* file, const std::string& name) {
  std::string bytes = ReadUpToStoreLimit(file, name);
  if (!IsSoundStoreSize(bytes.size())) Fail(kDamagedStore, name);
  return bytes;
}

void IndexRecord(PlanetStore& store, int number) {
  const PlanetRecord& r = store.records[number];
  store.by_name[r.Name].insert(number);
  if (!StandsForNoPlanet(r)) {
    store.by_position[{r.X.value, r.Y.value}].insert(number);
  }
}

void UnindexRecord(PlanetStore& store, int number) {
  const PlanetRecord& r = store.records[number];
  if (auto it = store.by_name.find(r.Name); it != store.by_name.end()) {
    it->second.erase(number);
    if (it->second.empty()) store.by_name.erase(it);
  }
  if (StandsForNoPlanet(r)) return;
  if (auto it = store.by_position.find({r.X.value, r.Y.value});
      it != store.by_position.end()) {
    it->second.erase(number);
    if (it->second.empty()) store.by_position.erase(it);
  }
}

// The name hint as a record number, when it is one of a planet record that
// exists (1 <= n < count); else 0.
int UsableHint(const PlanetStore& store, std::string_view hint) {
  const std::int32_t n = StrToLong(hint);
  return n >= 1 && static_cast<std::size_t>(n) < store.records.size() ? n : 0;
}

// A free name beside `name` for the store being built; a file that is
// already there is never opened.
FileHandle CreateTemporary(const std::string& name, std::string& temp_name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_name = name + ".tmp" + (attempt ? std::to_string(attempt) : "");
    errno = 0;
    FileHandle file(CreateNewFile(temp_name));
    if (file) return file;
    if (errno != EEXIST) break;
  }
  FailIo(name, errno);
}

}  // namespace

bool IsSoundStoreSize(std::uintmax_t file_size) {
  return file_size > 0 && file_size % kPlanetRecordSize == 0 &&
         file_size / kPlanetRecordSize < kMaxStoreRecords;
}

std::string ReadPlanetStoreBytes(const std::string& name) {
  errno = 0;
  FileHandle file(std::fopen(name.c_str(), "rb"));
  if (!file) FailIo(name, errno);
  return ReadUpToStoreLimit(file.get(), name);
}

bool OpenPlanetStore(PlanetStore& store, const std::string& name) {
  store = PlanetStore{};
  store.file_name = name;
  if (!StoreFileExists(name)) return false;
  errno = 0;
  FileHandle file(std::fopen(name.c_str(), "r+b"));
  if (!file) {
    if (errno == ENOENT) return false;
    FailIo(name, errno);
  }
  // Records are written one at a time and at once, straight to the file:
  // the stream keeps no buffer that could hold or reorder them.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  const std::string bytes = ReadStoreFile(file.get(), name);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t count = bytes.size() / kPlanetRecordSize;
  store.records.reserve(count);
  store.by_position.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    store.records.push_back(DecodePlanetRecord(data + n * kPlanetRecordSize));
    IndexRecord(store, static_cast<int>(n));
  }
  store.file = file.release();
  return true;
}

void CreatePlanetStore(PlanetStore& store, const std::string& name,
                       const std::vector<PlanetRecord>& records) {
  if (records.empty()) FailIo(name, EINVAL);
  if (records.size() >= kMaxStoreRecords) FailIo(name, EFBIG);
  const std::string bytes = EncodePlanetRecords(records);
  std::string temp_name;
  FileHandle file = CreateTemporary(name, temp_name);
  errno = 0;
  bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
      SyncFile(file.get());
  int error = errno;
  if (std::fclose(file.release()) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(temp_name.c_str(), name.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::remove(temp_name.c_str());
    FailIo(name, error);
  }
  if (!OpenPlanetStore(store, name)) FailIo(name, ENOENT);
}

void WritePlanetRecord(PlanetStore& store, int number,
                       const PlanetRecord& record) {
  if (store.file == nullptr) FailIo(store.file_name, EBADF);
  if (number < 0 || static_cast<std::size_t>(number) >= store.records.size()) {
    FailIo(store.file_name, EINVAL);
  }
  std::uint8_t bytes[kPlanetRecordSize];
  EncodePlanetRecord(record, bytes);
  // A record written back unchanged (the map check writes every listed
  // planet) already stands in the file as it would be written.
  std::uint8_t stored_bytes[kPlanetRecordSize];
  EncodePlanetRecord(store.records[number], stored_bytes);
  if (std::memcmp(bytes, stored_bytes, kPlanetRecordSize) == 0) return;
  errno = 0;
  const std::uint64_t offset =
      static_cast<std::uint64_t>(number) * kPlanetRecordSize;
  if (!WriteFileAt(store.file, offset, bytes, kPlanetRecordSize)) {
    FailIo(store.file_name, errno);
  }
  PlanetRecord stored = DecodePlanetRecord(bytes);
  const PlanetRecord& before = store.records[number];
  // Most writes change neither name nor coordinates: the indexes stay.
  const bool same_keys = stored.Name == before.Name && stored.X == before.X &&
                         stored.Y == before.Y;
  if (!same_keys) UnindexRecord(store, number);
  store.records[number] = std::move(stored);
  if (!same_keys) IndexRecord(store, number);
}

void ClosePlanetStore(PlanetStore& store) {
  if (store.file == nullptr) return;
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

int FindPlanetByPosition(const PlanetStore& store, Float48 x, Float48 y,
                         std::string_view name_hint, PlanetRecord& found) {
  if (const int hint = UsableHint(store, name_hint); hint > 0) {
    const PlanetRecord& r = store.records[hint];
    if (!StandsForNoPlanet(r) && r.X == x && r.Y == y) {
      found = r;
      return hint;
    }
  }
  const auto it = store.by_position.find({x.value, y.value});
  if (it == store.by_position.end()) Fail(kUnknownPosition);
  const int number = *it->second.begin();
  found = store.records[number];
  return number;
}

int FindPlanetByName(const PlanetStore& store, std::string_view name,
                     PlanetRecord& found) {
  if (const int hint = UsableHint(store, name); hint > 0) {
    if (store.records[hint].Name == name) {
      found = store.records[hint];
      return hint;
    }
  }
  const auto it = store.by_name.find(name);
  if (it == store.by_name.end()) Fail(kUnknownName);
  const int number = *it->second.begin();
  found = store.records[number];
  return number;
}
