#ifndef KT2QUOR_DRIVER_FAIL_H_
#define KT2QUOR_DRIVER_FAIL_H_

#include <string>

// How a run stops before its end. Thrown only by the functions below and
// caught only by RunConverter, which flushes the output report, prints the
// message on standard error and returns the status.
struct RunStop {
  int status;
  std::string message;
};

// The console message of a fail code: "Problem #42" for most codes, the own
// texts of codes 1, 2, 3, 4, 5 and 201.
std::string FailMessage(int code);

// Ends the run with the code's message; the exit status is the code's low
// 8 bits.
[[noreturn]] void Fail(int code);

// The planet store file exists but is not a whole number of records.
[[noreturn]] void FailDamagedStore(const std::string& store_name);

// Another run holds the planet store (or its build): "Planet store NAME is
// in use by another run", status 7.
[[noreturn]] void FailStoreInUse(const std::string& store_name);

// A computed real too large for Float48: "Floating point overflow", 205.
[[noreturn]] void FailOverflow();

// A failed file operation: one line naming the file and the system's
// reason; the exit status is the error number (never 0).
[[noreturn]] void FailIo(const std::string& file_name, int error_number);

// Console input that is not a whole number of 16 bits.
[[noreturn]] void FailInvalidNumber();

inline constexpr int kStoreInUseStatus = 7;
inline constexpr int kOverflowStatus = 205;
inline constexpr int kInvalidNumberStatus = 106;

#endif  // KT2QUOR_DRIVER_FAIL_H_
