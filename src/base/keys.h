#ifndef KT2QUOR_BASE_KEYS_H_
#define KT2QUOR_BASE_KEYS_H_

// The Esc key as ReadConsoleKey gives it, and the byte a terminal sends
// for it (ESC).
inline constexpr int kEscape = 27;

#endif  // KT2QUOR_BASE_KEYS_H_
