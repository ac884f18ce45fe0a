# Cross-compiles the Windows executables with Debian's mingw-w64 compiler
# (package g++-mingw-w64-x86-64-posix). They are linked statically, so each
# .exe runs on its own without the compiler's DLLs beside it, stripped, and
# without a link time stamp, so that the same sources give the same bytes.
#
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
#   cmake --build build-windows -j"$(nproc)"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KT2QUOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${KT2QUOR_MINGW_PREFIX}-g++-posix)
# GoogleTest, built for the Windows unit tests, has C in its project.
set(CMAKE_C_COMPILER ${KT2QUOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_RC_COMPILER ${KT2QUOR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KT2QUOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,--no-insert-timestamp")

