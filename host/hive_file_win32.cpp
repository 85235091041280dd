// The hive file on Windows: the user's folder is the roaming application
// data folder, and the write lock is LockFileEx on the lock file.

#include <windows.h>
//
#include <knownfolders.h>
#include <shlobj.h>

#include <cerrno>
#include <cwchar>

#include "common/file_io.h"
#include "common/win32_error.h"
#include "host/hive_file_platform.h"

namespace reg::platform {
namespace {

namespace fs = std::filesystem;

// Holds an exclusive lock on the whole lock file while alive. The lock file is
// never replaced, so every writer locks the same file; readers and writers
// may open it while it is locked.
class WriteLock {
  public:
    explicit WriteLock(const fs::path& lockPath) {
        file_ = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE) {
            error_ = files::ErrorNumberOf(::GetLastError());
            return;
        }
        if (::GetFileType(file_) != FILE_TYPE_DISK) {
            error_ = files::kNotRegularFile;
            return;
        }
        OVERLAPPED whole{};
        if (!::LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole))
            error_ = files::ErrorNumberOf(::GetLastError());
    }
    ~WriteLock() {
        if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);  // closing releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    int error() const { return error_; }

  private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    int error_ = 0;
};

}  // namespace

fs::path UserSettingsFolder() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData != nullptr && fs::path(appData).is_absolute()) return appData;
    fs::path folder;
    PWSTR known = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
    ::CoTaskMemFree(known);
    return folder;
}

std::optional<HiveFailure> WriteLocked(const fs::path& path, const fs::path& target,
                                       const std::function<std::optional<HiveFailure>()>& write) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return HiveFailure{EISDIR, path};
        if (attributes & FILE_ATTRIBUTE_DEVICE) return HiveFailure{files::kNotRegularFile, path};
        if (attributes & FILE_ATTRIBUTE_READONLY) return HiveFailure{kReadOnly, path};
    } else if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
        return HiveFailure{files::ErrorNumberOf(error), path};
    }
    fs::path lockPath = target;
    lockPath += ".lock";
    WriteLock lock(lockPath);
    if (lock.error() != 0) return HiveFailure{lock.error(), lockPath};
    return write();
}

}  // namespace reg::platform
