#ifndef KT2QUOR_CONTEXT_FILE_NAMES_H_
#define KT2QUOR_CONTEXT_FILE_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>

// A file name made from a text of the report, which stays in the current
// directory: path separators, control characters and ":" (a drive, or a
// file's side stream on Windows) become "_", and the name is held as the
// system holds names (FileNameFromReport). Names typed on the command line
// are used as given.
std::string SafeFileName(std::string_view from_report);

// The planet store of a game: "test" -> "test.mkt", "a/b" -> "a_b.mkt".
std::string StoreNameFor(std::string_view game_name);

// The output name when none is given: the race's first 5 characters, the
// turn at least 3 wide, ".rep": ("Mutants", 7) -> "Mutan007.rep",
// ("Mutants", -5) -> "Mutan0-5.rep".
std::string DefaultOutputName(std::string_view race_name, std::int16_t turn);

// Whether the output name sets the N flag: its own file name, after the
// last "/" or "\" (and on Windows after a drive's ":"), begins with "N"
// or "n", and it is not written as ./NAME or .\NAME, nor with "./" or
// ".\" right in front of its own name:
//   "new.rep", "N", "out/new.rep", "../new.rep" -> true
//   "notes/x.rep", "n/x.rep", "N:\q3.rep", "./new.rep", "out/./new.rep",
//   "" -> false
bool SetsNFlag(std::string_view output_name);

// The same output written so that it sets no N flag, with `plain` ("./",
// or ".\" on Windows): in front of a name from the current folder, and in
// front of the own name of one from a drive or the top of the system:
//   ("new.rep", "./") -> "./new.rep", ("out/new.rep", "./") ->
//   "./out/new.rep", ("/tmp/nn.rep", "./") -> "/tmp/./nn.rep",
//   ("Z:new.rep", ".\") -> "Z:.\new.rep"
std::string NameWithoutNFlag(std::string_view output_name,
                             std::string_view plain);

#endif  // KT2QUOR_CONTEXT_FILE_NAMES_H_
