#ifndef KT2QUOR_BASE_PLATFORM_POSIX_COMMON_H_
#define KT2QUOR_BASE_PLATFORM_POSIX_COMMON_H_

// The helpers that the POSIX platform files share, defined in
// platform-posix-files.cc. Nothing else includes this header.

#include <cstdio>
#include <string>
#include <string_view>

// The folder `name` lies in as the system opens it: "." for a bare name.
std::string FolderToOpen(std::string_view name);

// The open file as a name that leads to it (/proc/self/fd/N), through which
// a file without a name is given one.
std::string PathOfOpenFile(int fd);

// The stream of the open `fd` when `error` is 0; else, or when the stream
// cannot be made, nullptr with errno set and `fd` closed.
std::FILE* StreamOrClose(int fd, int error, const char* mode);

#endif  // KT2QUOR_BASE_PLATFORM_POSIX_COMMON_H_
