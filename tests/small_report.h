#ifndef KT2QUOR_TESTS_SMALL_REPORT_H_
#define KT2QUOR_TESTS_SMALL_REPORT_H_

#include <string>

// A small KT report of the game `game`, turn `turn`, for the Mutants: the
// players table of their one row, `own_planets` in its "#" column; the
// empty text map of space size `space` (its frame lines and 40 empty rows
// between them); then `lists`, the planet lists, each ending with its
// empty line.
std::string SmallReport(const std::string& game, int turn, int own_planets,
                        int space, const std::string& lists);

#endif  // KT2QUOR_TESTS_SMALL_REPORT_H_
