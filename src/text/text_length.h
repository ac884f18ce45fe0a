#ifndef KT2QUOR_TEXT_TEXT_LENGTH_H_
#define KT2QUOR_TEXT_TEXT_LENGTH_H_

#include <cstddef>

// Every text of the converter holds at most this many characters: a line
// read keeps its first 255, a line written is cut there, and a number is
// padded to at most this width.
inline constexpr std::size_t kMaxTextLength = 255;

#endif  // KT2QUOR_TEXT_TEXT_LENGTH_H_
