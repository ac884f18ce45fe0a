#include "context/progress.h"

#include <cstdint>
#include <string>

#include "context/report_context.h"
#include "text/numbers.h"

void ShowSpinner(ReportContext& ctx) {
  static const char kFrames[4] = {'|', '/', '-', '\\'};
  ctx.SpinCount = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(ctx.SpinCount) + 1);
  const char frame[2] = {'\b', kFrames[((ctx.SpinCount % 4) + 4) % 4]};
  ctx.console.Write(std::string_view(frame, 2));
}

void AdvancePercent(ReportContext& ctx) {
  ctx.ProgressPercent = ToFloat48(
      static_cast<long double>(ctx.ProgressPercent.value) +
      ctx.ProgressStep.value);
  // Short enough to need no room beyond the string's own.
  std::string text = "\b\b\b\b";
  AppendRealToStr(text, ctx.ProgressPercent, 3, 0);
  text += '%';
  ctx.console.Write(text);
}
