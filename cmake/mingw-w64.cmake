# Cross-build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads
# flavour), the tests run under Wine. Only the parts without Qt are built
# (ORVEL_LOGIC_ONLY): Debian has no Qt for MinGW.
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: the C++ runtime and the thread library are
# linked in, so Wine needs no MinGW DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs (and the test discovery at build time) run under Wine.
find_program(ORVEL_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVEL_WINE})

set(ORVEL_LOGIC_ONLY ON CACHE BOOL "Build only the parts without Qt" FORCE)
set(ORVEL_BENCHMARKS OFF CACHE BOOL "Build the Google Benchmark programs" FORCE)
