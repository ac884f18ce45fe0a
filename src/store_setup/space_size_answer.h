#ifndef KT2QUOR_STORE_SETUP_SPACE_SIZE_ANSWER_H_
#define KT2QUOR_STORE_SETUP_SPACE_SIZE_ANSWER_H_

#include <cstdint>

#include "context/console_input.h"

// The typed space size, from one whole line of console input. Blanks and
// line ends before the number are skipped; the number ends at a blank or
// the line end. The rest of its line is read too, its line end (LF, CR or
// CR LF) included: no word typed on it is left for the shell, and piped
// input after it stays unread. A CR takes the byte after it along, the LF
// of a CR LF, so only a lone CR line end (which no terminal or pipe sends
// today) costs the byte after it. Fail(kInvalidNumber) for an answer that
// is no 16-bit whole number.
std::int16_t ReadSpaceSize(ConsoleInput& input);

#endif  // KT2QUOR_STORE_SETUP_SPACE_SIZE_ANSWER_H_
