#include "planets/store_dump.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "planets/planet_record.h"
#include "planets/planet_store.h"
#include "text/numbers.h"

namespace {

constexpr int kMostDecimals = 18;

// The shortest fixed-point text that reads back as exactly this value:
// 65000 -> "65000", 12.5 -> "12.5". A value too small for 18 decimals, or
// one that RealToStr writes in its exponent form (1e36 and more), takes
// the shortest exponent form instead: 2^-128 -> "2.938735877056e-39",
// 2^120 -> "1.329227995785e+36".
std::string RealText(Float48 value) {
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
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

std::string FieldOfText(std::string_view text) {
  if (text.empty() || text.front() != ' ') return std::string(text);
  std::string field;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      field += text[i];
      continue;
    }
    switch (text[++i]) {
      case 't':
        field += '\t';
        break;
      case 'n':
        field += '\n';
        break;
      case 'r':
        field += '\r';
        break;
      default:
        field += text[i];
    }
  }
  return field;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Fields: number, X, Y, Size, Resources, Population, Industry, SeenOnTurn,
// Production, Owner, Name and a "(header)"/"(filler)" mark, which is
// derived from X and so not read.
PlanetRecord RecordOfLine(std::string_view line) {
  std::vector<std::string_view> fields = SplitAt(line, '\t');
  fields.resize(std::max<std::size_t>(fields.size(), 11));
  PlanetRecord r;
  r.X = StrToReal(fields[1]);
  r.Y = StrToReal(fields[2]);
  r.Size = StrToReal(fields[3]);
  r.Resources = StrToReal(fields[4]);
  r.Population = StrToReal(fields[5]);
  r.Industry = StrToReal(fields[6]);
  r.SeenOnTurn = static_cast<std::uint16_t>(StrToLong(fields[7]));
  r.Production = FieldOfText(fields[8]);
  r.Owner = FieldOfText(fields[9]);
  r.Name = FieldOfText(fields[10]);
  return r;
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

std::string UndumpPlanetStore(const std::string& text) {
  std::vector<PlanetRecord> records;
  for (std::string_view line : SplitAt(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines and mktdump's heading line hold no record.
    if (line.empty() || line.front() == '#') continue;
    records.push_back(RecordOfLine(line));
  }
  return EncodePlanetRecords(records);
}
