#pragma once

// Whole-file reading and crash-safe replacement of small text files (the
// registry hive, the settings file, the add-on manifest). The system calls
// live in file_io_posix.cpp and file_io_win32.cpp; errors are error numbers
// (errno values) on both, Windows' own errors translated.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace files {

// Failures of our own, numbered above the system's error numbers.
inline constexpr int kNotRegularFile = 2001;  // a device, a pipe, a socket
inline constexpr int kFileTooLarge = 2002;    // beyond the bound of ReadWholeFile

// The most a file read whole may hold: 16 MiB. The files read whole stay
// small (a settings file is about 600 bytes, a hive a few kilobytes, the
// largest seen after heavy scripted use about 4 MiB), so the bound leaves room
// while a file linked to an endless device or grown by mistake cannot take
// the memory. Files that grow by design (the position log) are not read whole.
inline constexpr std::size_t kLargestWholeFile = std::size_t{16} << 20;

struct ReadResult {
    int error = 0;      // 0, a system error number (ENOENT: no such file) or one above
    std::string bytes;  // the whole file when error is 0
};

// Reads a regular file whole. A folder fails with EISDIR, any other file
// that is not a regular one with kNotRegularFile, without waiting for a
// writer or reading from a device; a file beyond `largest` bytes fails with
// kFileTooLarge.
ReadResult ReadWholeFile(const std::filesystem::path& path,
                         std::size_t largest = kLargestWholeFile);

// Replaces the file whole, or leaves the previous one untouched: the bytes go
// to a temporary file "<file>.tmp.XXXXXX" in the same folder, are flushed to
// the disk, and the temporary file is renamed over the old one. A symbolic
// link is followed: the file it points at is replaced and the link stays. On
// POSIX a new file gets the permissions and, where the system allows, the
// owner of the old one (0644 less the umask when there was none); on Windows
// it gets the folder's inherited permissions. Returns 0 or the error number
// of the step that failed.
int ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Appends the bytes at the end of a regular file, creating the file (not
// its folder) when missing. Whatever else is there (a folder, a device, a
// pipe) is left alone with EISDIR or kNotRegularFile; nothing waits for a
// reader. Returns 0 or the error number of the step that failed.
int AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// The temporary file beside `path` that ReplaceFileAtomically writes first:
// "<file>.tmp." and kTemporaryRandomChars letters or digits, which the
// pattern returned here holds as as many 'X'.
inline constexpr std::size_t kTemporaryRandomChars = 6;
std::filesystem::path TemporaryPattern(const std::filesystem::path& path);

// Removes the temporary files that ReplaceFileAtomically left beside `path`
// when its process was killed. Only for a caller that holds a lock which every
// writer of `path` takes, so that no live writer can own one of them.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

// The path with symbolic links of its last component followed to the file
// they point at, which may not exist yet. The path itself when it is no link
// or the links cannot be read (or loop).
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

#ifndef _WIN32
// The mode a new file gets: 0644 less the umask.
mode_t NewFileMode();
#endif

// Creates the folder and its missing parents (0700 for new folders on POSIX).
// Returns 0 or the error number.
int MakeFolders(const std::filesystem::path& path);

// The folder part of a path: "." when it has none, the root for a file at the
// root.
std::filesystem::path FolderOf(const std::filesystem::path& path);

// The description of an error number: the system's, or one of ours above.
std::string ErrorText(int error);

// A path as message text: its bytes on POSIX, UTF-8 on Windows.
std::string PathText(const std::filesystem::path& path);

// Reads a regular file from its start to its end in pieces of at most 64 KiB,
// for files that grow without bound (the position log) and are not read
// whole. Refuses what ReadWholeFile refuses (a folder, a pipe, a device)
// without waiting. Returns 0 or the error; pieces read before a read error
// have been handed over.
int ReadInPieces(const std::filesystem::path& path,
                 const std::function<void(std::string_view)>& piece);

}  // namespace files
