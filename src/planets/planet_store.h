#ifndef KT2QUOR_PLANETS_PLANET_STORE_H_
#define KT2QUOR_PLANETS_PLANET_STORE_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/files.h"
#include "planets/planet_record.h"
#include "planets/store_records.h"

// The open planet store: the file, locked for this run, and its records in
// memory with the indexes the look-ups use.
//
// A changed record is in memory at once and reaches the file when the store
// is saved: at its close, and when a run stops (ReleasePlanetStore), however
// it stops. A run killed before that leaves the store as it was before the
// run, and the next run of the same report redoes every change.
struct PlanetStore {
  std::string file_name;
  std::FILE* file = nullptr;
  StoreRecords records;
  // While a build holds it: the temporary file's name (then `file` is that
  // file, locked, and holds no records yet, or all of them when
  // build_written).
  std::string build_name;
  bool build_written = false;
};

// True for a store file of `file_size` bytes: a whole number of records,
// at least one and fewer than 31000 (record numbers are 16-bit and 31000
// means "not found", so a larger file is no store this converter wrote).
bool IsSoundStoreSize(std::uintmax_t file_size);

// The file `name`, opened for reading only, as ReadFileBelow gives it: its
// bytes when it could be a store by its size, and its size (of a file too
// large to be a store, at least 31000 records' worth); FailIo when it
// cannot be read.
FileBytes ReadPlanetStoreBytes(const std::string& name);

// Opens `name` for reading and writing, takes the run's lock on it and
// reads all its records. Returns false when no file of that name exists. A
// file that another run holds ends the run with Fail(kStoreInUse); one that
// exists but cannot be opened or locked (a folder, no permission, ...) with
// FailIo; one whose size fails IsSoundStoreSize with Fail(kDamagedStore).
// Either way the file is left as it was.
bool OpenPlanetStore(PlanetStore& store, const std::string& name);

// The fixed name beside the store under which it is built: NAME.tmp.
std::string TemporaryStoreName(const std::string& name);

// Starts building the store `name`: takes the run's lock on its temporary
// file, made for it or left by a build that was killed, and empties it.
// Returns false, holding nothing, when a store of that name exists after
// all (another run has just put it in place) or the temporary file was
// taken away between its open and the lock: look for the store again.
// Another run building it ends the run with Fail(kStoreInUse); a temporary
// file that cannot be made or locked with FailIo naming `name`, or the
// temporary file when something of its name is no plain file.
bool StartPlanetStoreBuild(PlanetStore& store, const std::string& name);

// Writes a started build's records (bytes as EncodePlanetRecord writes
// them) to its temporary file, and starts the system writing it to the
// disk without waiting. Bytes that are no store (no record, 31000 or more,
// a part record) are refused before anything is written. The build is
// then pending: it takes the store's name when PutPlanetStoreBuildInPlace
// puts it in place, or when the store is closed or released (a run that
// stops keeps its build). A run interrupted or killed before then leaves
// no store, as a run stopped during its build does; the next run builds
// it again. On failure (FailIo naming the store) nothing is left behind.
void WritePlanetStoreBuild(PlanetStore& store, LargeBytes records);

// Puts a pending build in place: its file is synced and then takes the
// store's name, without replacing anything. The store stays open and
// locked, as after OpenPlanetStore. Nothing happens when no build is
// pending. On failure (FailIo naming the store) nothing is left behind.
void PutPlanetStoreBuildInPlace(PlanetStore& store);

// Gives up a started build: its temporary file is removed and let go. Does
// nothing when no build is under way.
void AbandonPlanetStoreBuild(PlanetStore& store);

// Changes these fields of record `number` (an existing record: FailIo
// with EINVAL for any other number), strings cut to 20 characters as the
// file holds them; the look-ups find it at once. No write changes a
// record's place: a planet's coordinates never change. A write while a
// build is pending is a fault of the converter: Fail(kInternalError).
void WritePlanetNameAndOwner(PlanetStore& store, int number,
                             std::string_view name, std::string_view owner);
void WritePlanetDetails(PlanetStore& store, int number,
                        const PlanetDetails& details);

// Writes the changed records to the file, all in one positioned write from
// the first to the last of them; FailIo naming the store when it fails (the
// part before the failure is then in the file).
void SavePlanetStore(PlanetStore& store);

// Saves the store and starts the system writing it to the disk without
// waiting, once the run makes no more changes: the sync at its close then
// waits only for what is left. A failed write is left to the close, which
// writes the changes again and reports it, so the run goes on to write
// its whole report.
void StartSyncingPlanetStore(PlanetStore& store);

// Saves and syncs the store, then closes it (a build written whole is put
// in place first, one not yet written is abandoned).
void ClosePlanetStore(PlanetStore& store);

// Once the run has stopped: puts a build written whole in place, saves the
// changes without reporting a failure, and closes the file without syncing
// (but for the build); a build not yet written is abandoned.
void ReleasePlanetStore(PlanetStore& store);

// The number of the planet at x, y: the hinted record (name_hint read as a
// record number) when it matches, else the lowest matching record. Header
// and filler records never match. Ends the run with Fail(kUnknownPosition)
// when no record matches.
int FindPlanetNumberByPosition(const PlanetStore& store, Float48 x, Float48 y,
                               std::string_view name_hint);

// The planet named `name`, exactly: the hinted record first, else the
// lowest matching record. Fills `found`; Fail(kUnknownName) when none matches.
int FindPlanetByName(const PlanetStore& store, std::string_view name,
                     PlanetRecord& found);

#endif  // KT2QUOR_PLANETS_PLANET_STORE_H_
