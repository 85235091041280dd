#pragma once

// orvel-reg's texts between the user's encoding and the registry's
// Windows-1252: the locale's encoding on POSIX (bytes as they are in the C
// locale), the ANSI code page on Windows.

#include <optional>
#include <string>
#include <string_view>

namespace orvelreg {

// Absent when the text is not in the user's encoding or holds a character
// that Windows-1252 cannot carry.
std::optional<std::string> ToRegistryText(std::string_view text);

// The registry's text in the user's encoding; a character the user's
// encoding lacks becomes a near one or '?'.
std::string FromRegistryText(std::string_view bytes);

}  // namespace orvelreg
