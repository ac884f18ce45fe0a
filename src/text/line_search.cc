#include "text/line_search.h"

#include "text/numbers.h"

namespace {

template <typename Matches>
bool Search(InputReport& input, bool rewind_first, std::string& found,
            Matches matches) {
  found.clear();
  if (rewind_first) input.Rewind();
  do {
    const std::string& line = input.ReadLine();
    if (matches(line)) {
      found = line;
      return true;
    }
  } while (!input.AtEnd());
  input.Rewind();
  return false;
}

bool SquashedStartsWith(std::string_view line, std::string_view key) {
  return Squashed(line).starts_with(key);
}

}  // namespace

bool FindLineAt(InputReport& input, std::string_view key, int column,
                bool rewind_first, std::string& found) {
  std::size_t from = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
  return Search(input, rewind_first, found, [&](std::string_view line) {
    return line.size() >= from + key.size() &&
           line.substr(from, key.size()) == key;
  });
}

bool FindLineEnding(InputReport& input, std::string_view key,
                    bool rewind_first, std::string& found) {
  return Search(input, rewind_first, found, [&](std::string_view line) {
    return line.ends_with(key);
  });
}

bool FindSquashedLine(InputReport& input, std::string_view key,
                      std::string& found) {
  return Search(input, true, found, [&](std::string_view line) {
    return SquashedStartsWith(line, key);
  });
}

bool NextSquashedLine(InputReport& input, std::string_view key,
                      std::string& found) {
  return Search(input, false, found, [&](std::string_view line) {
    return SquashedStartsWith(line, key);
  });
}
