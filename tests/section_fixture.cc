#include "section_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver/fail.h"
#include "planets/planet_store.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

PartRun RunPart(const PartSetup& setup,
                const std::function<void(ReportContext&)>& part) {
  std::string scratch_template =
      (fs::temp_directory_path() / "kt2quor-part-XXXXXX").string();
  if (mkdtemp(scratch_template.data()) == nullptr) return {};
  const fs::path scratch = scratch_template;
  const fs::path home = fs::current_path();
  fs::current_path(scratch);

  PartRun run;
  std::ostringstream out;
  std::ostringstream err;
  Console console(out, err);
  ScriptedConsoleInput console_input(setup.console_input);
  {
    ReportContext ctx(console, console_input);
    std::int32_t draws = 0;
    ctx.SeedDraw = [] {};
    ctx.DrawPlanet = [&draws](std::int32_t n) {
      const std::int32_t k = draws++;
      return n <= 0 ? 0 : k % n;
    };
    ctx.InputReport = InputReport(setup.report);
    for (int i = 0; i < setup.skip_lines; ++i) ctx.InputReport.ReadLine();
    ctx.StoreName = "test.mkt";
    try {
      if (!setup.store.empty()) {
        CreatePlanetStore(ctx.PlanetStore, ctx.StoreName, setup.store);
      }
      if (setup.setup) setup.setup(ctx);
      ctx.OutputReport.Create("out.rep");
      part(ctx);
      ctx.OutputReport.Close();
      if (ctx.PlanetStore.file != nullptr) ClosePlanetStore(ctx.PlanetStore);
    } catch (const RunStop& stop) {
      ctx.OutputReport.Flush(true);
      console.ErrorLine(stop.message);
      run.status = stop.status;
      if (ctx.PlanetStore.file != nullptr) {
        std::fclose(ctx.PlanetStore.file);
        ctx.PlanetStore.file = nullptr;
      }
    }
    run.store = ctx.PlanetStore.records;
  }
  run.output = ReadFile("out.rep");
  if (fs::exists("test.mkt")) {
    run.store_bytes = ReadFile("test.mkt");
  }
  run.console = out.str();
  run.errors = err.str();
  fs::current_path(home);
  fs::remove_all(scratch);
  return run;
}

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
  r.SeenOnTurn = static_cast<std::uint16_t>(seen_on_turn);
  r.Production = production;
  return r;
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
