#include "context/progress.h"

#include <string>

#include "text/numbers.h"

namespace {

// Percentages below this are rounded here, to at most three digits: for
// 0 <= v < 999.5, v + 0.5 is exact in a double (v has 40 significant
// bits), and its floor is v rounded half up to a whole number, as
// RealToStr rounds it.
constexpr double kQuickPercentLimit = 999.5;

}  // namespace

void Progress::StartSpinner(std::string_view name) {
  ResumeSpinner(name);
  spin_count_ = 0;
}

void Progress::ResumeSpinner(std::string_view name) {
  console_.Write(std::string(name) + "...  ");
}

void Progress::ShowSpinner() {
  static const char kFrames[4] = {'|', '/', '-', '\\'};
  spin_count_ =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(spin_count_) + 1);
  const char frame[2] = {'\b', kFrames[((spin_count_ % 4) + 4) % 4]};
  console_.Write(std::string_view(frame, 2));
}

void Progress::EndSpinner() { console_.WriteLine("\bdone."); }

void Progress::EndCount(std::int32_t count, std::string_view text) {
  console_.WriteLine("\b" + LongToStr(count) + std::string(text));
}

void Progress::StartPercent(std::string_view name) {
  console_.Write(std::string(name) + "...  0%");
  spin_count_ = 0;
  progress_percent_ = Float48{};
}

void Progress::AdvancePercent() {
  progress_percent_ = AddFloat48(progress_percent_, progress_step_);
  const double percent = progress_percent_.value;
  if (percent >= 0 && percent < kQuickPercentLimit) {
    // The quick way, taken once per planet row.
    const int whole = static_cast<int>(percent + 0.5);
    char text[8] = {'\b', '\b', '\b', '\b', ' ', ' ', ' ', '%'};
    text[6] = static_cast<char>('0' + whole % 10);
    if (whole >= 10) text[5] = static_cast<char>('0' + whole / 10 % 10);
    if (whole >= 100) text[4] = static_cast<char>('0' + whole / 100);
    console_.Write(std::string_view(text, sizeof text));
    return;
  }
  std::string text = "\b\b\b\b";
  AppendRealToStr(text, progress_percent_, 3, 0);
  text += '%';
  console_.Write(text);
}

void Progress::EndPercent() { console_.WriteLine("\b\b\b\b done."); }
