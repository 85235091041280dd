// The file helpers on Windows: wide-character paths, replacement by
// MoveFileExW with write-through, folders by CreateDirectoryW.

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

#include "common/file_io.h"
#include "common/win32_error.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// Reads the thread's last Windows error and turns it into an errno number, so it must run right
// after the failing call and before any other call that may reset that error.
int LastError() {
    return ErrorNumberOf(::GetLastError());
}

// Closes the handle when it goes out of scope.
class Handle {
  public:
    // Takes ownership of `h`; INVALID_HANDLE_VALUE (what CreateFileW returns on failure, not null)
    // stands for no handle.
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (valid()) ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    // The old handle is closed before the new one is taken, so reusing a Handle never leaks.
    void Reset(HANDLE h) {
        if (valid()) ::CloseHandle(h_);
        h_ = h;
    }
    // Closes now; 0 or the error number.
    int Close() {
        // The member is cleared before CloseHandle, so the destructor never closes a second time,
        // even when closing fails; the caller gets the close error to report.
        HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(h) ? 0 : LastError();
    }

  private:
    HANDLE h_;
};

// Writes in chunks of at most 1 MiB (1u << 20) so each count fits a DWORD, and drops what was
// written after each call so short writes are retried. For example, 3 MiB takes at least three
// calls, and empty `bytes` makes no call and returns 0.
int WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return LastError();
        bytes.remove_prefix(written);
    }
    return 0;
}

// Creates the temporary file beside `path` under a fresh random name.
HANDLE CreateTemporary(const fs::path& path, fs::path* temp) {
    // sizeof counts the terminating NUL, so `pick` draws 0..sizeof-2, which is indexes 0..61, only
    // the letters and digits.
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    const std::wstring pattern = TemporaryPattern(path).wstring();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = pattern;
        // The last kTemporaryRandomChars characters of the pattern are overwritten with random
        // ones on each attempt.
        for (std::size_t i = name.size() - kTemporaryRandomChars; i < name.size(); ++i)
            name[i] = static_cast<wchar_t>(kChars[pick(random)]);
        // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, so an existing file is
        // never opened or overwritten. Share mode 0 keeps others out while it is written.
        HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) *temp = name;
        // Only a name collision is retried. Any other failure returns at once with the last error
        // left for the caller's LastError. After 100 collisions the error is ERROR_FILE_EXISTS,
        // which maps to EEXIST.
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Why the file is not read or written as a regular file: 0 for one, EISDIR
// for a folder, or the error of looking at it (ENOENT when missing). Looks
// without opening: opening a device may already do something.
int KindError(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return kNotRegularFile;
    return 0;
}

// Opens a regular file for reading; 0 or the error. Writers may replace the
// file while it is open.
int OpenRegularFile(const fs::path& path, Handle& file) {
    // The kind is checked before opening, so a folder gives EISDIR and a device is never opened.
    if (int error = KindError(path)) return error;
    // Sharing read, write and delete lets a writer's MoveFileExW replace the file while this
    // handle is open.
    HANDLE opened = ::CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return LastError();
    // The handle is handed to `file` before the type check, so the caller's Handle closes it even
    // when the type is refused.
    file.Reset(opened);
    // GetFileType catches what the attributes did not, such as a pipe.
    return ::GetFileType(opened) == FILE_TYPE_DISK ? 0 : kNotRegularFile;
}

}  // namespace

// Unlisted codes become EIO. For example, ERROR_SHARING_VIOLATION gives EACCES, and
// ERROR_NOT_SAME_DEVICE gives EXDEV.
int ErrorNumberOf(unsigned long windowsError) {
    switch (windowsError) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        default:
            return EIO;
    }
}

ReadResult ReadWholeFile(const fs::path& path, std::size_t largest) {
    ReadResult result;
    Handle file(INVALID_HANDLE_VALUE);
    if ((result.error = OpenRegularFile(path, file)) != 0) return result;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        result.error = LastError();
    } else if (static_cast<unsigned long long>(size.QuadPart) > largest) {
        result.error = kFileTooLarge;
    }
    char buffer[65536];
    // When opening or sizing has already failed, the loop is skipped.
    while (result.error == 0) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
            result.error = LastError();
            break;
        }
        if (n == 0) break;
        // Checked again on every read because the size read above may already be stale.
        if (result.bytes.size() + n > largest) {
            result.error = kFileTooLarge;  // it grew while being read
            break;
        }
        result.bytes.append(buffer, n);
    }
    // On any error the partial bytes are dropped, so a caller never sees half a file.
    if (result.error != 0) result.bytes.clear();
    return result;
}

// There is no size limit here. Each view handed to `piece` points into the reused stack buffer and
// is valid only during that call. If opening fails, `piece` is never called.
int ReadInPieces(const fs::path& path, const std::function<void(std::string_view)>& piece) {
    Handle file(INVALID_HANDLE_VALUE);
    int error = OpenRegularFile(path, file);
    char buffer[65536];
    while (error == 0) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
            error = LastError();
            break;
        }
        if (n == 0) break;
        piece(std::string_view(buffer, n));
    }
    return error;
}

int AppendToFile(const fs::path& path, std::string_view bytes) {
    // ENOENT is allowed because OPEN_ALWAYS creates a missing file. Any other kind error, such as
    // EISDIR, stops before opening.
    if (int error = KindError(path); error != 0 && error != ENOENT) return error;
    // Each write goes to the end of the file, also with other writers.
    Handle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return LastError();
    // Returning here lets the Handle destructor close the file.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return kNotRegularFile;
    const int error = WriteAll(file.get(), bytes);
    const int closed = file.Close();
    // A close error is reported only when the writes succeeded.
    return error != 0 ? error : closed;
}

int ReplaceFileAtomically(const fs::path& linkOrPath, std::string_view bytes) {
    // Links are resolved first, so the final rename replaces the target rather than the link
    // itself.
    const fs::path path = ResolveLinks(linkOrPath);
    fs::path temp;
    // The temporary file is made beside the target, so MoveFileExW renames within one folder
    // instead of copying across volumes.
    Handle file(CreateTemporary(path, &temp));
    if (!file.valid()) return LastError();
    int error = WriteAll(file.get(), bytes);
    // The data is flushed before closing and renaming, so the name never points to content that is
    // not yet on disk.
    if (error == 0 && !::FlushFileBuffers(file.get())) error = LastError();
    const int closed = file.Close();
    if (error == 0) error = closed;
    if (error == 0 && !::MoveFileExW(temp.c_str(), path.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = LastError();
    if (error != 0) ::DeleteFileW(temp.c_str());
    return error;
}

int MakeFolders(const fs::path& path) {
    // Each prefix is created in turn: `C:\a\b` iterates as `C:`, `\`, `a`, `b`, giving `C:`, `C:\`
    // (both skipped), `C:\a` and `C:\a\b`.
    if (path.empty()) return ENOENT;
    fs::path part;
    for (const fs::path& name : path) {
        part /= name;
        // The drive ("C:") and the root ("C:\") exist or fail below.
        if (part == part.root_path() || part == part.root_name()) continue;
        // ERROR_ALREADY_EXISTS is also reported when the name is a file, so the final check is
        // what tells a folder from a file.
        if (!::CreateDirectoryW(part.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return LastError();
    }
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    // An existing file at `path` gives ENOTDIR.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
}

}  // namespace files
