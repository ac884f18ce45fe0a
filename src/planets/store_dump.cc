#include "planets/store_dump.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "planets/planet_record.h"
#include "planets/planet_store.h"
#include "text/numbers.h"

namespace {

// The shortest fixed-point text that reads back as exactly this value:
// 65000 -> "65000", 12.5 -> "12.5". A value too small for the most
// decimals RealToStr writes (18), or one that it writes in its exponent
// form (1e36 and more), takes the shortest exponent form instead:
// 2^-128 -> "2.938735877056e-39", 2^120 -> "1.329227995785e+36".
std::string RealText(Float48 value) {
  for (int decimals = 0; decimals <= kMostDecimalsWritten; ++decimals) {
    std::string text = RealToStr(value, 1, decimals);
    if (text.find('E') != std::string::npos) break;
    if (StrToReal(text) == value) return text;
  }
  constexpr int kMostDigits = 20;
  char text[64];
  for (int digits = 0; digits < kMostDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits, value.value);
    if (StrToReal(text) == value) return text;
  }
  std::snprintf(text, sizeof text, "%.*e", kMostDigits, value.value);
  return text;
}

// A string field is written as it is unless it holds a tab or a line end,
// which would break the line apart, or begins with a blank. Such a field is
// written as a blank and then the field with "\t", "\n", "\r" and "\\"
// for a tab, LF, CR and backslash. A report's words hold none of these
// characters, so a store the converter wrote dumps as its plain text.
bool NeedsEscapes(std::string_view field) {
  return (!field.empty() && field.front() == ' ') ||
         field.find_first_of("\t\n\r") != std::string_view::npos;
}

std::string FieldText(const std::string& field) {
  if (!NeedsEscapes(field)) return field;
  std::string text = " ";
  for (char c : field) {
    switch (c) {
      case '\t':
        text += "\\t";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        text += c;
    }
  }
  return text;
}

}  // namespace

bool DumpPlanetStore(std::string_view bytes, std::string& text) {
  if (!IsSoundStoreSize(bytes.size())) return false;
  text.clear();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t n = 0; n * kPlanetRecordSize < bytes.size(); ++n) {
    const PlanetRecord r = DecodePlanetRecord(data + n * kPlanetRecordSize);
    text += std::to_string(n);
    for (Float48 value :
         {r.X, r.Y, r.Size, r.Resources, r.Population, r.Industry}) {
      text += '\t' + RealText(value);
    }
    text += '\t' + std::to_string(r.SeenOnTurn);
    text += '\t' + FieldText(r.Production) + '\t' + FieldText(r.Owner) + '\t' +
            FieldText(r.Name);
    if (StandsForNoPlanet(r)) text += n == 0 ? "\t(header)" : "\t(filler)";
    text += '\n';
  }
  return true;
}
