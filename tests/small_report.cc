/*
 * Builds the text of a KT report by joining strings, with CRLF line ends and fixed values for
 * everything but the arguments.
 */
#include "small_report.h"

std::string SmallReport(const std::string& game, int turn, int own_planets,
                        int space, const std::string& lists) {
  const std::string frame_line(80, '-');
  const std::string s = std::to_string(space);
  std::string report = "Orvane KT " + game + " Turn " + std::to_string(turn) +
                       " Report for Mutants\r\n\r\n"
                       "Status of Players\r\n\r\nN D W S C P I # R\r\n"
                       "Mutants 1.00 1.00 1.00 0.00 1000.00 100.00 " +
                       std::to_string(own_planets) + "\r\n\r\n0,0 " + s +
                       ",0\r\n" + frame_line + "\r\n";
  for (int row = 0; row < 40; ++row) report += "\r\n";
  // With space 40 the map opens with "0,0 40,0" above and closes here with "0,40 40.00,40.00".
  return report + frame_line + "\r\n0," + s + " " + s + ".00," + s +
         ".00\r\n\r\n" + lists;
}
