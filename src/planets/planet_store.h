#ifndef KT2QUOR_PLANETS_PLANET_STORE_H_
#define KT2QUOR_PLANETS_PLANET_STORE_H_

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "base/files.h"
#include "planets/planet_record.h"
#include "planets/store_records.h"

// The planet store of one run, in one of four states:
//   none           nothing open: before the store is set up, and after it
//                  is closed or stopped;
//   building       a build under way: the store's temporary file (its name
//                  followed by ".tmp") is made or taken up and locked, and
//                  the records are still to come;
//   build written  the build's records are in its file, which takes the
//                  store's name only at Close, the run's last step;
//   open           an existing store, opened and locked.
// The records are held in memory with the indexes that the look-ups use. A
// change to a record is made there and reaches the file when the store is
// saved (Save, StartSyncing, Close, Stop). A run killed before that leaves the
// store as it was, and the next run of the same report makes every change
// again.
//
// Every transition is one member: Open, StartBuild, WriteBuild, the record
// writes, Save, StartSyncing, Close and Stop. A build that does not reach
// Close leaves no store and no temporary file. A member called in a state
// it does not name is a fault of the converter: Fail(kInternalError).
class PlanetStore {
 public:
  enum class State { kNone, kBuilding, kBuildWritten, kOpen };

  PlanetStore() = default;
  // Stops the store (Stop) when it is still in use.
  ~PlanetStore();
  PlanetStore(const PlanetStore&) = delete;
  PlanetStore& operator=(const PlanetStore&) = delete;

  State state() const { return state_; }
  // True for a store that this run has built (and not yet named): the
  // report it is checked against is the one it was built from.
  bool IsBuiltByThisRun() const { return state_ == State::kBuildWritten; }
  // The store's file name, as given to Open or StartBuild.
  const std::string& Name() const { return name_; }
  // The records: those read or built, with every change made since. They
  // stay readable after Close and Stop.
  const StoreRecords& Records() const { return records_; }

  // From none: opens `name` for reading and writing, takes the run's lock
  // on it and reads all its records. Returns false when no file has that
  // name. Ends the run, leaving the file as it was, with Fail(kStoreInUse)
  // when another run holds it, with FailIo when it cannot be opened or
  // locked (a folder, no permission, ...), and with Fail(kDamagedStore)
  // when its size fails IsSoundStoreSize.
  bool Open(const std::string& name);

  // From none: starts building the store `name`. Takes the run's lock on
  // its temporary file, made for it or left by a killed build, and empties
  // it. Where the system makes files without a name, the records go to
  // such a file in the same folder, and the temporary file stays empty as
  // the locked mark of the build. Returns false, holding nothing, when the
  // caller should look for the store again: a store of that name exists
  // after all (another run has just put it in place), or the temporary file
  // went between its open and the lock. Ends the run with Fail(kStoreInUse)
  // when another run is building it, and with FailIo when the temporary
  // file cannot be made or locked: naming the temporary file when something
  // of its name is no plain file, else `name`.
  bool StartBuild(const std::string& name);

  // From building to build written: writes the build's records (bytes as
  // EncodePlanetRecord writes them) to its file, and starts the system
  // writing them to the disk without waiting. Bytes that are no store (no
  // record, 31000 or more, a part record) are refused with FailIo (EINVAL,
  // EFBIG) naming the store before anything is written.
  void WriteBuild(LargeBytes records);

  // In the states open and build written: changes these fields of record
  // `number`, strings cut to 20 characters; the look-up by name finds a new
  // name at once. No write changes a record's place, since a planet's
  // coordinates never change. FailIo with EINVAL for a record that does not
  // exist.
  void WriteNameAndOwner(int number, std::string_view name,
                         std::string_view owner);
  void WriteDetails(int number, const PlanetDetails& details);

  // In the state open: the file is left byte for byte as it was, from now
  // on to the end. The records still change in memory, and the look-ups see
  // the changes, but Save, StartSyncing, Close and Stop write nothing, and
  // Close only lets go of the file.
  void LeaveFileAsItWas();

  // Writes the changed records to the file (a build's to its own), in one
  // write from the first to the last of them. FailIo naming the store when
  // it fails; the part before the failure is then in the file.
  void Save();

  // Saves the store and starts the system writing it to the disk without
  // waiting, for a run that makes no more changes: the sync at the close
  // then waits only for what is left. A failed write is not reported here:
  // the close writes the changes again and reports it, so that the run
  // still writes its whole report.
  void StartSyncing();

  // The run's last step, to none: saves and syncs the store, and a written
  // build then takes the store's name, by its open file and without
  // replacing anything (FailIo naming the store with EEXIST when something
  // has that name; with ENOENT when the build's file has lost its
  // temporary name to another and cannot be renamed by the open file). The
  // temporary file goes. A build not yet written is given up, as by Stop.
  // On failure the store is left as Stop would leave it, once Stop is
  // called. Returns 0, or the error number of the file's own close when
  // only that failed: the store was then saved, synced and in place before
  // it, so it is whole, and the run has nothing to undo.
  int Close();

  // For a run that has stopped, however it stopped; to none. An opened
  // store keeps the changes made so far (they are saved); a build, in any
  // state, is removed with its temporary file, so that no store is left.
  // No failure is reported: the run ends with its own.
  void Stop() noexcept;

 private:
  // For Open and StartBuild (`call`): the names, and no records yet.
  void Begin(const std::string& name, std::string_view call);
  // Fail(kInternalError) naming `call` unless `in_state`.
  void RequireState(bool in_state, std::string_view call) const;
  void StopBuild() noexcept;
  void PutBuildInPlace();
  bool WriteChangedRecords();
  void ReadyToWrite(int number, std::string_view call) const;

  State state_ = State::kNone;
  std::string name_;
  // The fixed name beside the store under which it is built (NAME.tmp).
  std::string temp_name_;
  // The store's records: the open store, or the build's file.
  std::FILE* file_ = nullptr;
  // During a build in a file without a name, the temporary file, locked and
  // empty; nullptr when the build's file is the temporary file itself.
  std::FILE* marker_ = nullptr;
  // Set by LeaveFileAsItWas: no change goes to the file.
  bool leaves_file_ = false;
  StoreRecords records_;
};

// True for a store file of `file_size` bytes: a whole number of records,
// at least one and fewer than kMaxStoreRecords. A larger file is no store
// that this converter wrote.
bool IsSoundStoreSize(std::uintmax_t file_size);

// True for the bytes of a planet store: a sound size (IsSoundStoreSize)
// and a header record first.
bool IsPlanetStoreBytes(std::string_view bytes);

// What keeps a file of `file_size` bytes from being a planet store, or ""
// when nothing does: "it is empty", "its 100 bytes are not a whole number
// of 101-byte records", "it holds 31000 records or more, ...".
std::string NotAStoreReason(std::uintmax_t file_size);

// The line after "Planet store NAME is damaged; ...": what is wrong with
// its `file_size` bytes, and that a backup, if there is one, comes back
// first (copied as a binary file: a text copy may stop at a byte 26).
StopDetail DamagedStoreDetail(const std::string& name,
                              std::uintmax_t file_size);

// The file `name`, read only, as ReadFileBelow gives it: its bytes when its
// size could be a store's, and its size (for a file too large to be a
// store, at least kMaxStoreRecords records' worth). FailIo when it cannot
// be read.
FileBytes ReadPlanetStoreBytes(const std::string& name);

// The fixed name beside the store under which it is built: NAME.tmp.
std::string TemporaryStoreName(const std::string& name);

// The number of the planet at x, y: the hinted record (name_hint read as a
// record number) when it matches, else the lowest matching record. Header
// and filler records never match. None when no record matches: the caller,
// who knows where the report names the planet, ends the run.
std::optional<int> FindPlanetNumberByPosition(const PlanetStore& store,
                                              Float48 x, Float48 y,
                                              std::string_view name_hint);

// The number of the planet named `name` (a name longer than 20 characters
// by its first 20): the hinted record (`name` read as a record number)
// when it has that name, else the lowest record that has it. None when no
// record has it.
std::optional<int> FindPlanetNumberByName(const PlanetStore& store,
                                          std::string_view name);

#endif  // KT2QUOR_PLANETS_PLANET_STORE_H_
