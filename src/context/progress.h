#ifndef KT2QUOR_CONTEXT_PROGRESS_H_
#define KT2QUOR_CONTEXT_PROGRESS_H_

#include <cstdint>
#include <string_view>

#include "context/console.h"
#include "text/float48.h"

// The console progress of a run: one line per phase, in one of four
// patterns. A one-shot phase writes its whole line at once, as the
// console's WriteLine does. A spinner phase writes its name and "...  ",
// one spinner step per row, then "\bdone."; a count phase ends with a
// count instead. A percentage phase writes its name and "...  0%", the
// percentage after each planet row, then "\b\b\b\b done.". Each end text
// steps back over what the phase showed last, so that every finished line
// reads NAME... done.
class Progress {
 public:
  explicit Progress(Console& console) : console_(console) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // "NAME...  " (two blanks), the spinner counting anew from 0.
  void StartSpinner(std::string_view name);
  // "NAME...  ", the spinner counting on from where the last phase left it.
  void ResumeSpinner(std::string_view name);
  // One spinner step: SpinCount + 1, then "\b" and the frame of SpinCount
  // mod 4: "|", "/", "-", "\". The first step after a reset shows "/".
  void ShowSpinner();
  // The spinner counts anew from 0, without a phase starting.
  void ResetSpinCount() { spin_count_ = 0; }
  // The steps since the spinner last counted anew.
  std::int32_t SpinCount() const { return spin_count_; }
  // "\bdone." and a line end.
  void EndSpinner();
  // "\b", `count` in decimal, `text` and a line end:
  // EndCount(3, " groups found. Done.") -> "\b3 groups found. Done.\n".
  void EndCount(std::int32_t count, std::string_view text);

  // The percentage that each row of a percentage phase adds; 0 until set.
  void SetProgressStep(Float48 step) { progress_step_ = step; }
  // "NAME...  0%", the percentage from 0 and the spinner counting anew.
  void StartPercent(std::string_view name);
  // Adds the step to the percentage, rounded to Float48, and shows it:
  // "\b\b\b\b", the percentage right-aligned in 3 columns without decimals,
  // "%". From 100 on it fills the columns: "\b\b\b\b100%".
  void AdvancePercent();
  // "\b\b\b\b done." and a line end.
  void EndPercent();

 private:
  friend class ProgressPeer;  // tests start a phase where a run leaves it

  Console& console_;
  std::int32_t spin_count_ = 0;
  Float48 progress_step_;
  Float48 progress_percent_;
};

#endif  // KT2QUOR_CONTEXT_PROGRESS_H_
