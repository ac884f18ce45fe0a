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
// memory with the indexes that the look-ups use.
//
// A change to a record is made in memory. It reaches the file when the
// store is saved: at its close, or when the run stops, however it stops
// (ReleasePlanetStore). A run killed before that leaves the store as it
// was, and the next run of the same report makes every change again.
struct PlanetStore {
  std::string file_name;
  std::FILE* file = nullptr;
  StoreRecords records;
  // During a build, the temporary file's name; `file` is then that file,
  // locked. It holds no records until build_written, then all of them.
  std::string build_name;
  bool build_written = false;
};

// True for a store file of `file_size` bytes: a whole number of records,
// at least one and fewer than kMaxStoreRecords. A larger file is no store
// that this converter wrote.
bool IsSoundStoreSize(std::uintmax_t file_size);

// The file `name`, read only, as ReadFileBelow gives it: its bytes when its
// size could be a store's, and its size (for a file too large to be a
// store, at least kMaxStoreRecords records' worth). FailIo when it cannot
// be read.
FileBytes ReadPlanetStoreBytes(const std::string& name);

// Opens `name` for reading and writing, takes the run's lock on it and
// reads all its records. Returns false when no file has that name. Ends
// the run, leaving the file as it was, with Fail(kStoreInUse) when another
// run holds it, with FailIo when it cannot be opened or locked (a folder,
// no permission, ...), and with Fail(kDamagedStore) when its size fails
// IsSoundStoreSize.
bool OpenPlanetStore(PlanetStore& store, const std::string& name);

// The fixed name beside the store under which it is built: NAME.tmp.
std::string TemporaryStoreName(const std::string& name);

// Starts building the store `name`: takes the run's lock on its temporary
// file, made for it or left by a killed build, and empties it. Returns
// false, holding nothing, when the caller should look for the store again:
// a store of that name exists after all (another run has just put it in
// place), or the temporary file went between its open and the lock. Ends
// the run with Fail(kStoreInUse) when another run is building it, and with
// FailIo when the temporary file cannot be made or locked: naming the
// temporary file when something of its name is no plain file, else `name`.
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

// Gives up a started build: its temporary file is removed and closed.
// Does nothing when no build is under way.
void AbandonPlanetStoreBuild(PlanetStore& store);

// Changes these fields of record `number`, strings cut to 20 characters;
// the look-up by name finds a new name at once. No write changes a
// record's place, since a planet's coordinates never change. FailIo with
// EINVAL for a record that does not exist; Fail(kInternalError) while a
// build is pending, which is a fault of the converter.
void WritePlanetNameAndOwner(PlanetStore& store, int number,
                             std::string_view name, std::string_view owner);
void WritePlanetDetails(PlanetStore& store, int number,
                        const PlanetDetails& details);

// Writes the changed records to the file, in one write from the first to
// the last of them. FailIo naming the store when it fails; the part before
// the failure is then in the file.
void SavePlanetStore(PlanetStore& store);

// Saves the store and starts the system writing it to the disk without
// waiting, for a run that makes no more changes: the sync at the close
// then waits only for what is left. A failed write is not reported here:
// the close writes the changes again and reports it, so that the run
// still writes its whole report.
void StartSyncingPlanetStore(PlanetStore& store);

// Saves and syncs the store, then closes it. A pending build is put in
// place first; a build not yet written is abandoned.
void ClosePlanetStore(PlanetStore& store);

// For a run that has stopped: puts a pending build in place, saves the
// changes and closes the file. Nothing is synced but the build, and no
// failure is reported (the run ends with its own). A build not yet
// written is abandoned.
void ReleasePlanetStore(PlanetStore& store);

// The number of the planet at x, y: the hinted record (name_hint read as a
// record number) when it matches, else the lowest matching record. Header
// and filler records never match. Ends the run with Fail(kUnknownPosition)
// when no record matches.
int FindPlanetNumberByPosition(const PlanetStore& store, Float48 x, Float48 y,
                               std::string_view name_hint);

// The number of the planet named `name` (a longer name than 20 characters
// by its first 20): the hinted record (`name` read as a record number) when
// it has that name, else the lowest record that has it. Ends the run with
// Fail(kUnknownName) when none has.
int FindPlanetNumberByName(const PlanetStore& store, std::string_view name);

#endif  // KT2QUOR_PLANETS_PLANET_STORE_H_
