#ifndef KT2QUOR_SECTIONS_PLANET_LISTS_H_
#define KT2QUOR_SECTIONS_PLANET_LISTS_H_

#include <string>

#include "text/words.h"

struct ReportContext;

// The planet lists of the planets section. Each list writer is called with
// the input standing just after the list's column-header line and returns
// after the empty line that ends the list.
void WriteOwnedList(ReportContext& ctx, const std::string& race);  // planets.cc
void WriteUninhabitedList(ReportContext& ctx, const WordList& title);  // other_planets.cc
void WriteUnidentifiedList(ReportContext& ctx);  // other_planets.cc
// The owned planets the store remembers but this report did not show.
void WriteRememberedPlanets(ReportContext& ctx);  // other_planets.cc

#endif  // KT2QUOR_SECTIONS_PLANET_LISTS_H_
