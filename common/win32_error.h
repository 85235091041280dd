#pragma once

// Windows only: Windows' error codes as the error numbers (errno values)
// that the file helpers and their callers report on every system.

namespace files {

// The error number for a Windows error code (GetLastError()); EIO for one
// without a near equivalent.
int ErrorNumberOf(unsigned long windowsError);

}  // namespace files
