#include "planets/store_dump.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "planets/planet_record.h"
#include "planets/planet_store.h"
#include "text/numbers.h"

namespace {

constexpr int kMostDecimals = 18;

// The shortest fixed-point text that reads back as exactly this value:
// 65000 -> "65000", 12.5 -> "12.5".
std::string RealText(Float48 value) {
  for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
    std::string text = RealToStr(value, 1, decimals);
    if (StrToReal(text) == value) return text;
  }
  return RealToStr(value, 1, kMostDecimals);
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
  r.Production = std::string(fields[8]);
  r.Owner = std::string(fields[9]);
  r.Name = std::string(fields[10]);
  return r;
}

}  // namespace

bool DumpPlanetStore(const std::string& bytes, std::string& text) {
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
    text += '\t' + r.Production + '\t' + r.Owner + '\t' + r.Name;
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
