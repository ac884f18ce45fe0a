/*
 * Makes the edge game's folders, runs the converter in them and gathers what a run leaves. LayOut
 * writes the reports, the earlier outputs and, if asked, a store that a real turn-0 run built.
 * RunChild starts and answers a child, watches its memory and ends in OutcomeOf. UninterruptedRun
 * gives the folder to compare with. That folder and the built store are kept in function statics,
 * so one test process works each out once.
 */
#include "edge_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "planets/planet_record.h"
#include "small_report.h"
#include "test_files.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The Mutants' planets, n at n mod 200, n / 200; turn 5 shows them grown.
std::string EdgeReport(int turn) {
  // Planet 401 sits at 1, 2 and planet 3000 at 0, 15; quotient and remainder together keep the
  // positions distinct.
  const std::string details =
      turn == 0 ? " 10 110 25 3 p8 10 0 5\r\n" : " 12 150 30 4 p9 10 0 5\r\n";
  std::string list = "Mutants Planets\r\n\r\nN X Y S P I R P $ M C\r\n";
  for (int n = 1; n <= kEdgePlanets; ++n) {
    list += std::to_string(n) + " " + std::to_string(n % 200) + " " +
            std::to_string(n / 200) + details;
  }
  return SmallReport("edge", turn, kEdgePlanets, 300, list + "\r\n");
}

// The store as the converter builds it from turn 0.
const std::string& TurnZeroStore() {
  // LayOut calls this halfway through another folder, so the scratch folder here must give the
  // current folder back when it ends.
  static const std::string store = [] {
    ScratchFolder scratch;
    WriteBytes(kTurn0Report, EdgeReport(0));
    RunToEnd({kTurn0Report}, "");
    return ReadBytes(kEdgeStore);
  }();
  return store;
}

// The resident memory of process `pid`, in bytes; 0 once it is gone.
std::size_t ResidentBytes(pid_t pid) {
  // The first two fields count pages. When the file cannot be opened both stay 0, and so does the
  // result.
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

FolderContents EdgeContents() {
  constexpr std::uintmax_t kLargestRead = std::uintmax_t{16} << 20;
  FolderContents contents;
  for (const std::string& name : FolderEntries()) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    // Two files above the limit compare equal when their sizes do; one of exactly 16 MiB is still
    // read whole.
    contents[name] = !error && size > kLargestRead
                         ? "<" + std::to_string(size) + " bytes>"
                         : ReadBytes(name);
  }
  return contents;
}

void LayOut(Before before) {
  const std::string byte_order_mark = "\xEF\xBB\xBF";
  WriteBytes(
      kTurn0Report,
      (before == Before::kFirstRunWithByteOrderMark ? byte_order_mark : "") +
          EdgeReport(0));
  WriteBytes(kTurn5Report, EdgeReport(5));
  WriteBytes(kTurn0Output, kEarlierOutput);
  WriteBytes(kTurn5Output, kEarlierOutput);
  if (before == Before::kStoreBuilt) WriteBytes(kEdgeStore, TurnZeroStore());
}

const FolderContents& UninterruptedRun(Before before,
                                       const std::vector<std::string>& args,
                                       const std::string& answers) {
  // The turn-0 report in the returned contents therefore lacks the mark, unlike the one in the
  // row's own folder.
  if (before == Before::kFirstRunWithByteOrderMark) before = Before::kFirstRun;
  static std::map<std::string, FolderContents> done;
  std::string key = std::to_string(static_cast<int>(before)) + "|" + answers;
  for (const std::string& arg : args) key += "|" + arg;
  auto found = done.find(key);
  if (found == done.end()) {
    ScratchFolder scratch;
    LayOut(before);
    RunToEnd(args, answers);
    found = done.emplace(key, EdgeContents()).first;
  }
  // The reference stays valid through later calls, as a std::map does not move its entries on
  // insertion.
  return found->second;
}

EdgeOutcome OutcomeOf(Converter& run) {
  EdgeOutcome outcome;
  outcome.status = run.Wait();
  outcome.out = run.out();
  outcome.err = run.err();
  return outcome;
}

EdgeOutcome RunChild(const std::vector<std::string>& args,
                     const std::string& answers, ChildSetup setup,
                     std::size_t most_memory) {
  if (most_memory > 0 && !kSanitized) {
    // The hook is copied out first because setup.before_exec is about to be replaced by the lambda
    // that calls it.
    const std::function<void()> before_exec = setup.before_exec;
    setup.before_exec = [before_exec, most_memory] {
      const rlimit bound{most_memory, most_memory};
      setrlimit(RLIMIT_AS, &bound);
      if (before_exec) before_exec();
    };
  }
  Converter run(args, setup);
  run.Answer(answers);
  while (most_memory > 0 && !run.HasEnded()) {
    // The resident size is polled as well, which still bounds a sanitized build. A child killed
    // here shows status 1009.
    if (ResidentBytes(run.pid()) > most_memory) kill(run.pid(), SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return OutcomeOf(run);
}

void ToClosedPipe(int fd) {
  int ends[2];
  if (pipe(ends) != 0) return;
  // With the reading end closed, a write to `fd` raises SIGPIPE, or fails with EPIPE where that
  // signal is ignored.
  close(ends[0]);
  dup2(ends[1], fd);
  close(ends[1]);
}

void ToFile(int fd, const char* path) {
  const int file = open(path, O_WRONLY);
  dup2(file, fd);
  close(file);
}

bool EachRecordOldOrNew(const std::string& before,
                        const std::string& uninterrupted,
                        const std::string& after) {
  if (after.size() != before.size() || after.size() != uninterrupted.size()) {
    return false;
  }
  // A record half old and half new matches neither store and fails, while old and new records may
  // alternate freely.
  for (std::size_t at = 0; at < after.size(); at += kPlanetRecordSize) {
    if (after.compare(at, kPlanetRecordSize, before, at, kPlanetRecordSize) !=
            0 &&
        after.compare(at, kPlanetRecordSize, uninterrupted, at,
                      kPlanetRecordSize) != 0) {
      return false;
    }
  }
  return true;
}
