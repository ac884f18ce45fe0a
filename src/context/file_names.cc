#include "context/file_names.h"

#include "text/numbers.h"

std::string SafeFileName(std::string_view from_report) {
  std::string name(from_report);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':' ||
        static_cast<unsigned char>(c) < 32) {
      c = '_';
    }
  }
  return name;
}

std::string StoreNameFor(std::string_view game_name) {
  return SafeFileName(game_name) + ".mkt";
}

std::string DefaultOutputName(std::string_view race_name, std::int16_t turn) {
  return SafeFileName(race_name.substr(0, 5)) + PadLeft(turn, 3, '0') + ".rep";
}
