#include "context/file_names.h"

#include "base/platform.h"
#include "text/numbers.h"

namespace {

// What ends a folder's name in a path: "/", and "\" as Windows writes it.
constexpr std::string_view kFolderSeparators = "/\\";

}  // namespace

std::string SafeFileName(std::string_view from_report) {
  std::string name(from_report);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':' ||
        static_cast<unsigned char>(c) < 32) {
      c = '_';
    }
  }
  return FileNameFromReport(name);
}

std::string StoreNameFor(std::string_view game_name) {
  return SafeFileName(game_name) + ".mkt";
}

std::string DefaultOutputName(std::string_view race_name, std::int16_t turn) {
  return SafeFileName(race_name.substr(0, 5)) + PadLeft(turn, 3, '0') + ".rep";
}

bool SetsNFlag(std::string_view output_name) {
  // ./ (or .\) says that what follows is a plain name, as ./--help names a
  // report: it never sets the flag.
  if (output_name.starts_with("./") || output_name.starts_with(".\\")) {
    return false;
  }
  // The output's own name: a folder or a drive in front of it does not count.
  const std::size_t separator = output_name.find_last_of(kFolderSeparators);
  const std::size_t own_name = separator == std::string_view::npos
                                   ? DriveLength(output_name)
                                   : separator + 1;
  return own_name < output_name.size() &&
         (output_name[own_name] == 'N' || output_name[own_name] == 'n');
}
