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

namespace {

// Where the output's own file name begins: after the last "/" or "\", or
// after a drive's ":".
std::size_t OwnNameStart(std::string_view output_name) {
  const std::size_t separator = output_name.find_last_of(kFolderSeparators);
  return separator == std::string_view::npos ? DriveLength(output_name)
                                             : separator + 1;
}

}  // namespace

bool SetsNFlag(std::string_view output_name) {
  // ./ (or .\) says that what follows is a plain name, as ./--help names a
  // report: at the start it never sets the flag, and right in front of the
  // own name it keeps that name from setting it (out/./new.rep).
  if (output_name.starts_with("./") || output_name.starts_with(".\\")) {
    return false;
  }
  const std::size_t own_name = OwnNameStart(output_name);
  if (own_name >= 2 && output_name[own_name - 2] == '.') {
    const std::size_t dot = own_name - 2;
    if (dot == DriveLength(output_name) ||
        kFolderSeparators.find(output_name[dot - 1]) !=
            std::string_view::npos) {
      return false;
    }
  }
  return own_name < output_name.size() &&
         (output_name[own_name] == 'N' || output_name[own_name] == 'n');
}

std::string NameWithoutNFlag(std::string_view output_name,
                             std::string_view plain) {
  // A name from the current folder takes the mark in front of it all; one
  // from the top of a drive or of the system, or with a drive, only in
  // front of its own name, since "./" would make it a name in this folder.
  const bool from_here = DriveLength(output_name) == 0 &&
                         !output_name.starts_with('/') &&
                         !output_name.starts_with('\\');
  if (from_here) return std::string(plain) + std::string(output_name);
  const std::size_t own_name = OwnNameStart(output_name);
  return std::string(output_name.substr(0, own_name)) + std::string(plain) +
         std::string(output_name.substr(own_name));
}
