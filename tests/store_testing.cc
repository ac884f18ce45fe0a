/*
 * Turns planet records into the bytes of a store file and back, for stores that tests write out in
 * code or keep as a text dump. Everything meets in the vector of records: a dump is split into
 * lines, each line into tab-separated fields, the fields become a record, and the records are
 * encoded in order. CreatePlanetStore sends the same bytes through the store's own build, so the
 * file comes about as in a run.
 */
#include "store_testing.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>

#include "base/fail.h"
#include "base/large_block.h"
#include "base/platform.h"
#include "text/numbers.h"

PlanetRecord Planet(double x, double y, const std::string& name,
                    const std::string& owner, double size, double resources,
                    double population, double industry, int seen_on_turn,
                    const std::string& production) {
  PlanetRecord r;
  r.X = ToFloat48(x);
  r.Y = ToFloat48(y);
  r.Name = name;
  r.Owner = owner;
  r.Size = ToFloat48(size);
  r.Resources = ToFloat48(resources);
  r.Population = ToFloat48(population);
  r.Industry = ToFloat48(industry);
  // Keeps the low 16 bits only: 65536 would be stored as 0 and -1 as 65535.
  r.SeenOnTurn = static_cast<std::uint16_t>(seen_on_turn);
  r.Production = production;
  return r;
}

std::string EncodePlanetRecords(const std::vector<PlanetRecord>& records) {
  // Sized once for all records, so each is encoded in place at its own offset; no records give an
  // empty string.
  std::string bytes(records.size() * kPlanetRecordSize, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t n = 0; n < records.size(); ++n) {
    EncodePlanetRecord(records[n], data + n * kPlanetRecordSize);
  }
  return bytes;
}

std::vector<PlanetRecord> DecodePlanetRecords(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The division rounds down: with records of 101 bytes, 250 bytes give 2 records and the last 48
  // are ignored.
  std::vector<PlanetRecord> records(bytes.size() / kPlanetRecordSize);
  for (std::size_t n = 0; n < records.size(); ++n) {
    records[n] = DecodePlanetRecord(data + n * kPlanetRecordSize);
  }
  return records;
}

void CreatePlanetStore(PlanetStore& store, const std::string& name,
                       const std::vector<PlanetRecord>& records) {
  if (records.empty()) FailIo(name, EINVAL);
  if (records.size() >= kMaxStoreRecords) FailIo(name, EFBIG);
  // As SetUpPlanetStore looks again after a build that another run put in
  // place meanwhile.
  for (int look = 0; look < 3 && KindOfFile(name) == FileKind::kMissing;
       ++look) {
    // A build that does not start, or a store that does not open afterwards, leads to another
    // look; once the name is taken the loop ends and EEXIST is reported.
    if (store.StartBuild(name)) {
      store.WriteBuild(LargeBytesOf(EncodePlanetRecords(records)));
      store.Close();
      if (store.Open(name)) return;
    }
  }
  FailIo(name, EEXIST);
}

namespace {

// A field as DumpPlanetStore writes it: as it is, or after a blank with
// "\t", "\n", "\r" and "\\" for a tab, LF, CR and backslash.
std::string FieldOfText(std::string_view text) {
  if (text.empty() || text.front() != ' ') return std::string(text);
  std::string field;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // A backslash that ends the field stands for itself, which also keeps the ++i below inside the
    // text.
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

// Empty parts are kept, so "a\t\tb" gives "a", "" and "b", and an empty text gives one empty part.
// The parts are views into `text`, which must outlive them.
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
  // A short line is padded with empty fields, so the indexes up to 10 below are valid.
  fields.resize(std::max<std::size_t>(fields.size(), 11));
  PlanetRecord r;
  // In the order of columns 1 to 6; the number in column 0 is not read, so a record's place comes
  // from its line alone.
  Float48* const reals[] = {&r.X,         &r.Y,          &r.Size,
                            &r.Resources, &r.Population, &r.Industry};
  for (std::size_t i = 0; i < std::size(reals); ++i) {
    *reals[i] = StrToReal(fields[1 + i]);
  }
  r.SeenOnTurn = static_cast<std::uint16_t>(StrToLong(fields[7]));
  r.Production = FieldOfText(fields[8]);
  r.Owner = FieldOfText(fields[9]);
  r.Name = FieldOfText(fields[10]);
  return r;
}

}  // namespace

std::string UndumpPlanetStore(const std::string& text) {
  std::vector<PlanetRecord> records;
  for (std::string_view line : SplitAt(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The LF that ends a dump leaves an empty last part, which must not become a record.
    if (line.empty() || line.front() == '#') continue;
    records.push_back(RecordOfLine(line));
  }
  return EncodePlanetRecords(records);
}
