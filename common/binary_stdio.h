#pragma once

// Standard input and output carry bytes unchanged on every system. Windows
// opens them in text mode, which writes "\n" as "\r\n", reads "\r\n" as "\n"
// and ends the input at a Ctrl+Z; a tool's output and its reading of logs
// must not depend on that.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace text {

// Switches standard input, output and error to binary mode; call it before
// the first read or write.
inline void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace text
