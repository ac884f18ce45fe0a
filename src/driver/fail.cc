/*
 * Each way of stopping a run builds a RunStop with an exit status and a one-line message, and
 * throws it. Fail takes both from a code, while the other functions fix their status or derive it
 * from an error number.
 */
#include "driver/fail.h"

#include <cerrno>
#include <cstring>

std::string FailMessage(int code) {
  // Masked as in Fail, so text and status agree: 298 gives "Problem #42" and status 42.
  switch (code & 0xFF) {
    case 1:
      return "USAGE kt2quor.exe <rep.rep> [<outrep.rep>]";
    case 2:
      return "File not found";
    case 3:
      return "Normal report header not found (word#1=Orvane, #6=Report)";
    case 4:
      return "Ok";
    case 5:
      return "Output report would overwrite an input file";
    case 201:
      return "Map incorrect; try doing the same in a clean directory.";
    default:
      return "Problem #" + std::to_string(code & 0xFF);
  }
}

void Fail(int code) { throw RunStop{code & 0xFF, FailMessage(code)}; }

void FailDamagedStore(const std::string& store_name) {
  throw RunStop{6, "Planet store " + store_name +
                       " is damaged; delete it and the next run builds it "
                       "again"};
}

void FailStoreInUse(const std::string& store_name) {
  throw RunStop{kStoreInUseStatus,
                "Planet store " + store_name + " is in use by another run"};
}

void FailOverflow() { throw RunStop{kOverflowStatus, "Floating point overflow"}; }

void FailIo(const std::string& file_name, int error_number) {
  int status = error_number & 0xFF;
  // A failure whose low 8 bits are 0 would otherwise exit as success; EIO stands in, for the
  // message too.
  if (status == 0) status = EIO;
  throw RunStop{status, file_name + ": " + std::strerror(status)};
}

void FailInvalidNumber() {
  throw RunStop{kInvalidNumberStatus, "Invalid numeric format"};
}
