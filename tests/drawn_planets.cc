/*
 * Replaces the planet number in certain owner table rows of a report by "#N", so that reports
 * differing only in those numbers compare equal. MaskDrawnPlanets walks the lines and keeps track
 * of whether it is inside the table; MaskRow changes a row and records it in the same result. All
 * other text is copied byte for byte, line ends included.
 */
#include "drawn_planets.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kOwnerColumnHeader =
    "G  #  T \t    D  W  S  C\tT\tQ  D\t\t    F\t\t\t    R\t   P\t  M  L";
constexpr int kDrawnField = 10;  // counted from 0

// Splits at every single blank, so a run of blanks gives empty fields and joining with one blank
// restores the row exactly.
std::vector<std::string> FieldsOf(std::string_view row) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t blank; (blank = row.find(' ', from)) != row.npos;
       from = blank + 1) {
    fields.emplace_back(row.substr(from, blank - from));
  }
  fields.emplace_back(row.substr(from));
  return fields;
}

bool IsDrawnPlanet(const std::string& field) {
  return field.size() >= 2 && field[0] == '#' &&
         std::all_of(field.begin() + 1, field.end(),
                     [](unsigned char c) { return std::isdigit(c); });
}

// The row with its drawn planet masked, or as it is when it has none.
std::string MaskRow(std::string_view row, int planet_count,
                    MaskedReport& report) {
  std::vector<std::string> fields = FieldsOf(row);
  if (fields.size() <= kDrawnField || !IsDrawnPlanet(fields[kDrawnField])) {
    return std::string(row);
  }
  std::string& drawn = fields[kDrawnField];
  // Nine digits at most fit a long of 32 bits: "#12" gives 12. A planet_count of 0 or less turns
  // the range check off.
  const long n = std::stol(drawn.substr(1, 9));
  if (planet_count > 0 && (n < 1 || n > planet_count)) {
    report.out_of_range.emplace_back(row);
  }
  ++report.masked;
  drawn = "#N";
  std::string masked = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) masked += " " + fields[i];
  return masked;
}

}  // namespace

MaskedReport MaskDrawnPlanets(std::string_view report, int planet_count) {
  MaskedReport masked;
  bool in_owner_table = false;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    // A last line without a line end runs to the end of the report, and its line_end below is
    // empty.
    end = end == report.npos ? report.size() : end + 2;
    std::string_view line = report.substr(start, end - start);
    start = end;
    const std::string_view text = line.substr(0, line.find("\r\n"));
    const std::string_view line_end = line.substr(text.size());
    if (text == kOwnerColumnHeader) {
      in_owner_table = true;
    } else if (text.empty()) {
      in_owner_table = false;
    } else if (in_owner_table && text.ends_with(" In_Space")) {
      masked.text += MaskRow(text, planet_count, masked);
      masked.text += line_end;
      continue;
    }
    masked.text += line;
  }
  return masked;
}
