#ifndef KT2QUOR_TESTS_GENERATED_GAME_H_
#define KT2QUOR_TESTS_GENERATED_GAME_H_

// Two KT turn reports of one synthetic game for the Mutants, of any size:
// the header line, the status of players, the text map with its corner and
// frame lines, the planet lists (the Mutants', other races', uninhabited and
// unidentified planets) and the Mutants' group table. The same arguments
// give the same bytes on every system. Lines end with CR LF.
//
// The turn-0 report lists every planet under its number 1 to N, which fixes
// the store's record numbers. The later report shows the same galaxy some
// turns on: owned planets carry names and have grown, owners have changed,
// and some races' planets are seen only as unidentified, so that the store
// remembers them. Some of the Mutants' groups are in space, so the output
// holds planet numbers drawn at random ("#N").

#include <string>

struct GeneratedGame {
  std::string turn0;
  std::string later;
};

// `planet_count` from 1 to 30998 (a store holds fewer than 31000 records,
// the header record among them); `later_turn` above 0.
GeneratedGame GenerateGame(int planet_count, const std::string& game = "synth",
                           int later_turn = 5);

#endif  // KT2QUOR_TESTS_GENERATED_GAME_H_
