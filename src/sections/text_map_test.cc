/*
 * Checks that WriteTextMap draws its empty frame from MapSize alone, for even, odd, negative and
 * zero sizes, and leaves the input where it stood.
 */
#include <gtest/gtest.h>

#include <string>

#include "context/report_context.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// The centre is a quarter of the map size; the bottom line begins with the
// top line's right-hand label.
TEST(WriteTextMap, EmptyFrameFromTheMapSize) {
  // Spelled out instead of using kFrameLine, so that the frame's width of 80 is tested too.
  const std::string frame(80, '-');
  const std::string tabs(9, '\t');
  struct Case {
    int map_size;
    const char* heading;
    const char* s;
  } cases[] = {
      {410, "\t\tMap around (102.50,102.50) size 410", "410"},
      {311, "\t\tMap around (77.75,77.75) size 311", "311"},
      {10, "\t\tMap around (2.50,2.50) size 10", "10"},
      {-4, "\t\tMap around (-1.00,-1.00) size -4", "-4"},
      {0, "\t\tMap around (0.00,0.00) size 0", "0"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    // One line is read beforehand; "second" must still be next after the run, which shows that the
    // section consumes no input.
    setup.report = "first\r\nsecond\r\n";
    setup.skip_lines = 1;
    setup.setup = [&c](ReportContext& ctx) {
      ctx.MapSize = static_cast<std::int16_t>(c.map_size);
    };
    // The heading shows size / 4, such as 311 / 4 = 77.75, but the corner labels use the whole
    // size.
    const std::string s = c.s;
    ExpectPartRun(std::to_string(c.map_size),
                  {.output = std::string(c.heading) + "\r\n" + "\r\n" +  //
                             "0,0" + tabs + s + ",0\r\n" +               //
                             frame + "\r\n" + frame + "\r\n" +           //
                             s + ",0" + tabs + s + "," + s + "\r\n" + "\r\n",
                   .console = "Text map... done\n",
                   .next_line = "second"},
                  RunPart(setup, WriteTextMap));
  }
}

}  // namespace
