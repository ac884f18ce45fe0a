#include "app/output_refusals.h"

#include "planets/planet_store.h"
#include "text/numbers.h"

namespace {

// A command that converts the report to a name that harms nothing:
// "kt2quor turn005.rep quor005.rep".
std::string ConvertAs(const OutputNames& names) {
  return "kt2quor " + TypedName(names.input) + " quor" +
         PadLeft(names.turn, 3, '0') + ".rep";
}

// The way out when the output's name is the wrong one: a name to give it,
// typed, or in a command of several (where each report takes its own
// default name) the report converted alone under it.
std::string GiveAnotherName(const OutputNames& names) {
  if (names.one_of_several) {
    return "convert this report alone with an output name, as in " +
           ConvertAs(names);
  }
  return std::string(names.typed ? "give the output another name"
                                 : "give an output name") +
         ", as in " + ConvertAs(names);
}

// What is at the output's name, or what is wrong with it.
std::string WhatIsThere(Refused what, const OutputNames& names) {
  const bool typed = names.typed;
  switch (what) {
    case Refused::kInput:
      return typed ? "the output named is the report itself"
                   : "this report's own name is the one its conversion "
                     "takes (race and turn)";
    case Refused::kKtReport:
      return typed ? "a KT report, which is never written over"
                   : "a KT report has the name this conversion takes, and a "
                     "report is never written over";
    case Refused::kStore:
      return "that is the game's planet store " + ShownName(names.store);
    case Refused::kStoreTemporary:
      return "that is the file the planet store " + ShownName(names.store) +
             " is built in (" + ShownName(TemporaryStoreName(names.store)) +
             ")";
    case Refused::kDevice:
      return "a device, a pipe or a socket, not a file";
    case Refused::kReservedName:
      return "Windows keeps that name for a device";
    case Refused::kReportIsStore:
      break;
  }
  return "";
}

}  // namespace

StopDetail RefusalDetail(Refused what, const OutputNames& names) {
  if (what == Refused::kReportIsStore) {
    return StopDetail{"the report has the name of its game's planet store " +
                          ShownName(names.store) +
                          " (or the name it is built under); rename the "
                          "report, as turn" +
                          PadLeft(names.turn, 3, '0') +
                          ".rep, and convert it under that name",
                      0, names.input};
  }
  return StopDetail{WhatIsThere(what, names) + "; " + GiveAnotherName(names), 0,
                    names.output};
}
