#ifndef KT2QUOR_TESTS_EDGE_RUNS_H_
#define KT2QUOR_TESTS_EDGE_RUNS_H_

// The game and the folders of the runs at the system's edges
// (system_edges_test.cc), and what they leave. The game "edge" of the
// Mutants has 3000 planets, all theirs: its store is 303,101 bytes and each
// converted report about 200 KB, so that both pass a file-size limit of
// 100 KiB and the console's progress passes any pipe's buffer.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "converter_process.h"

inline constexpr int kEdgePlanets = 3000;
inline const std::string kEdgeStore = "edge.mkt";
inline const std::string kTurn0Report = "edge000.rep";
inline const std::string kTurn5Report = "edge005.rep";
inline const std::string kTurn0Output = "Mutan000.rep";
inline const std::string kTurn5Output = "Mutan005.rep";
// What the folder holds under each output's name before a run.
inline const std::string kEarlierOutput = "an earlier report\r\n";

// The folder a run starts in: the reports of turns 0 and 5 and an earlier
// output of each; with the store as the turn-0 run built it; or a first run
// whose turn-0 report was saved with a UTF-8 byte order mark.
enum class Before { kFirstRun, kStoreBuilt, kFirstRunWithByteOrderMark };

using FolderContents = std::map<std::string, std::string>;

// Lays out `before` in the current folder.
void LayOut(Before before);

// Every file of the current folder with its bytes, but a file of more than
// 16 MiB (a sparse file made for a run) with only its size.
FolderContents EdgeContents();

// The folder after an uninterrupted run of `args` (answered with
// `answers`) from `before`, a byte order mark left out; worked out once.
const FolderContents& UninterruptedRun(Before before,
                                       const std::vector<std::string>& args,
                                       const std::string& answers);

// A run's end as the test sees it.
struct EdgeOutcome {
  int status = -1;  // 1000 + the signal that ended it
  std::string out, err;
  std::string unread;  // the console input left (on a terminal)
  std::string modes;   // the terminal's modes after it (on a terminal)
};

// How `run` ended, waited for: its status and what it wrote.
EdgeOutcome OutcomeOf(Converter& run);

// Runs `args` as a child set up by `setup`, answered with `answers`. With
// `most_memory` above 0 the child is killed once it takes more memory than
// that (its address space is bounded too, but under AddressSanitizer,
// which needs a huge one).
EdgeOutcome RunChild(const std::vector<std::string>& args,
                     const std::string& answers, ChildSetup setup,
                     std::size_t most_memory = 0);

// Standard output or error (`fd`) sent to a pipe that nobody reads any
// more, to a file such as /dev/full, or closed; for ChildSetup's
// before_exec.
void ToClosedPipe(int fd);
void ToFile(int fd, const char* path);

// True when every record of `after` is that record of `before` or of
// `uninterrupted` (the store of a run that stopped while saving).
bool EachRecordOldOrNew(const std::string& before,
                        const std::string& uninterrupted,
                        const std::string& after);

#endif  // KT2QUOR_TESTS_EDGE_RUNS_H_
