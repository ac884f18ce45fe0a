#ifndef KT2QUOR_CONTEXT_LIST_ROW_PLANET_H_
#define KT2QUOR_CONTEXT_LIST_ROW_PLANET_H_

#include <cstddef>

struct ReportContext;

// The number of the planet of the planet list row read last, whose words
// are in ctx.Words: the record at its coordinates (words 2 and 3), word 1
// naming the record to try first. Fail(kUnknownPosition) when no record is
// there.
//
// Coordinates never change once the store is open, so the same row always
// finds the same record: a row is looked up once, by the map check, and
// the planets section, reading the row again, takes that record.
int FindListRowPlanet(ReportContext& ctx);

// Keeps `number` as what FindListRowPlanet finds for the row on input line
// `line` (counting from 0), for a caller that knows it already.
void KeepListRowPlanet(ReportContext& ctx, std::size_t line, int number);

#endif  // KT2QUOR_CONTEXT_LIST_ROW_PLANET_H_
