#ifndef KT2QUOR_CONTEXT_RUN_STOP_H_
#define KT2QUOR_CONTEXT_RUN_STOP_H_

struct ReportContext;

// Ends the files of a run that has stopped (Fail, an I/O error, any
// exception): the converted report's own file goes, so that the file of the
// output's name stays as it was (one written in place keeps what was
// written), an opened store keeps the changes made so far, and a store this
// run was building is removed with its temporary file. No failure here is
// reported over the stop's own.
void CloseAfterStop(ReportContext& ctx);

#endif  // KT2QUOR_CONTEXT_RUN_STOP_H_
