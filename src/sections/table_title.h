#ifndef KT2QUOR_SECTIONS_TABLE_TITLE_H_
#define KT2QUOR_SECTIONS_TABLE_TITLE_H_

#include <string>
#include <string_view>

// A QUOR title line: two tabs, then two words with a blank between them:
// TableTitle("Mutants", "Planets") -> "\t\tMutants Planets".
inline std::string TableTitle(std::string_view first, std::string_view second) {
  std::string title = "\t\t";
  title.append(first).append(" ").append(second);
  return title;
}

#endif  // KT2QUOR_SECTIONS_TABLE_TITLE_H_
