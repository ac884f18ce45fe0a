#ifndef KT2QUOR_BASE_PLATFORM_H_
#define KT2QUOR_BASE_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The few calls that differ between systems; one file per system implements
// them.

// One key from standard input, without echo and without waiting for Enter,
// when it is a terminal (or console); else one byte. -1 at the end of the
// input. A key is read whole, every byte or event it sends: 27 is only the
// Esc key alone (on a terminal an ESC that no further byte follows at
// once); any other key gives its first byte, or kSeveralByteKey for an
// arrow or function key.
int ReadConsoleKey();
inline constexpr int kSeveralByteKey = 256;

// One byte from standard input; -1 at the end of the input.
int ReadConsoleByte();

// Creates a file that does not exist yet and opens it for writing bytes;
// nullptr with errno EEXIST when something of that name is already there.
std::FILE* CreateNewFile(const std::string& name);

// Writes `size` bytes at byte `offset` of a file opened without a stream
// buffer, in one call where the system allows. Returns false and sets errno
// on failure.
bool WriteFileAt(std::FILE* file, std::uint64_t offset, const void* data,
                 std::size_t size);

// Pushes a file's written data to the disk. Returns false and sets errno on
// failure.
bool SyncFile(std::FILE* file);

// A clock for short waits, in milliseconds from some fixed moment; cheap to
// read, and at most about 16 ms behind the true time.
std::int64_t MonotonicMilliseconds();

#endif  // KT2QUOR_BASE_PLATFORM_H_
