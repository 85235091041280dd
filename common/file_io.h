#pragma once

// Whole-file reading and crash-safe replacement of small text files (the
// registry hive, the settings file, the add-on manifest). Plain POSIX.

#include <string>
#include <string_view>

namespace files {

struct ReadResult {
    int error = 0;      // 0, or the system error number (ENOENT: no such file)
    std::string bytes;  // the whole file when error is 0
};

ReadResult ReadWholeFile(const std::string& path);

// Replaces the file whole, or leaves the previous one untouched: the bytes go
// to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the old one. A new file gets the permissions
// of the old one (0644 less the umask when there was none). Returns 0 or the
// system error number of the step that failed.
int ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Creates the folder and its missing parents (0700 for new folders). Returns 0
// or the system error number.
int MakeFolders(const std::string& path);

// The folder part of a path: "." when it has none, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// The system's description of an error number.
std::string ErrorText(int error);

}  // namespace files
