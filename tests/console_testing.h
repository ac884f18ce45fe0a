#ifndef KT2QUOR_TESTS_CONSOLE_TESTING_H_
#define KT2QUOR_TESTS_CONSOLE_TESTING_H_

// For tests, the end-to-end runners and the fuzzers: what the user types,
// given as text.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "base/fail.h"
#include "context/console_input.h"

// Console input from a text. With `error` set, the read after the text
// fails with that error number instead of meeting the end.
class ScriptedConsoleInput : public ConsoleInput {
 public:
  explicit ScriptedConsoleInput(std::string bytes, int error = 0)
      : bytes_(std::move(bytes)), error_(error) {}
  int ReadKey() override { return ReadByte(); }
  int ReadByte() override {
    if (next_ >= bytes_.size()) {
      if (error_ != 0) FailIo(kStandardInputName, error_);
      return -1;
    }
    return static_cast<unsigned char>(bytes_[next_++]);
  }
  // What has not been read yet.
  std::string_view Unread() const {
    return std::string_view(bytes_).substr(next_);
  }

 private:
  std::string bytes_;
  int error_;
  std::size_t next_ = 0;
};

#endif  // KT2QUOR_TESTS_CONSOLE_TESTING_H_
