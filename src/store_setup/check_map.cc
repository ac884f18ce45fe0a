#include "store_setup/check_map.h"

#include <cmath>
#include <cstdint>

#include "base/fail.h"
#include "context/report_context.h"
#include "planets/planet_store.h"
#include "store_setup/report_scan.h"

namespace {

// Toward zero, then the low 16 bits, as a 16-bit integer variable takes it.
std::int16_t TruncateTo16(double value) {
  const double low = std::fmod(std::trunc(value), 65536.0);
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::int32_t>(low)));
}

// A listing under "Unidentified" keeps an owner that an earlier report
// gave, unless the N flag is on; any other list names the owner outright.
std::string_view UpdatedOwner(std::string_view owner_word,
                              std::string_view stored, bool n_flag) {
  if (owner_word != "Unidentified") {
    return owner_word.substr(0, kStringFieldLength);
  }
  if (n_flag || stored == "Uninhabited") return "Unidentified";
  return stored;
}

}  // namespace

void CheckMap(ReportContext& ctx) {
  PlanetStore& store = ctx.PlanetStore;
  if (store.Records().Count() == 0) {
    Fail(kDamagedStore, store.Name(), DamagedStoreDetail(store.Name(), 0));
  }
  const PlanetRecord first = store.Records().Read(0);
  int count = store.Records().Count();
  if (StandsForNoPlanet(first)) --count;
  ctx.PlanetCount = static_cast<std::int16_t>(count);
  ctx.SpaceSize = TruncateTo16(first.Size.value);
  ctx.MapSize = MapSizeFor(ctx.SpaceSize);

  ctx.Progress.StartPercent("Checking map");
  // A store of only its header record lists nothing: no step to take.
  ctx.Progress.SetProgressStep(
      count == 0 ? Float48{}
                 : ToFloat48(100.0L / static_cast<long double>(count)));

  ScanPlanetLists(
      ctx.InputReport, [&](const PlanetListRow& row, const WordList& words) {
        const int number = ctx.ListRowPlanets.Find(store, ctx.InputReport,
                                                   ctx.Turn, words, row.line);
        // The owner stored is a view into the record, which stays as it is
        // until the write has taken the new name and owner.
        const std::string_view owner = UpdatedOwner(
            row.owner_word, store.Records().OwnerOf(number), ctx.NFlag);
        store.WriteNameAndOwner(number, words[1], owner);
        ctx.Progress.AdvancePercent();
      });
  ctx.Progress.EndPercent();
}
