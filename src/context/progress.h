#ifndef KT2QUOR_CONTEXT_PROGRESS_H_
#define KT2QUOR_CONTEXT_PROGRESS_H_

struct ReportContext;

// One spinner step: SpinCount + 1, then a backspace and the frame of
// SpinCount mod 4: "|", "/", "-", "\".
void ShowSpinner(ReportContext& ctx);

// Adds ProgressStep to ProgressPercent and shows it: "\b\b\b\b", the percent
// right-aligned in 3 columns without decimals, "%".
void AdvancePercent(ReportContext& ctx);

#endif  // KT2QUOR_CONTEXT_PROGRESS_H_
