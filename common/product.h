#pragma once

// Identity of the program, shared by messages, captions and the manifest.
namespace product {
inline constexpr const char* kTitle = "ORVEL GPS AddOn 1.0";
}  // namespace product
