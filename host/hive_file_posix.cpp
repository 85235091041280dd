// The hive file on POSIX systems: the user's folder after the XDG rules, and
// the write lock as flock() on the lock file.

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/file_io.h"
#include "host/hive_file_platform.h"

namespace reg::platform {
namespace {

namespace fs = std::filesystem;

// Holds an exclusive advisory lock on the lock file while alive. The lock
// file is never replaced, so every writer locks the same file. It takes the
// owner and the mode of `like` (the hive, or its folder before there is a
// hive), so that a writer running as root leaves a lock file that the hive's
// owner can still open.
class WriteLock {
  public:
    WriteLock(const fs::path& lockPath, const struct stat& like, mode_t mode) {
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
        // A lock file this user may only read still takes a lock.
        if (fd_ < 0 && errno == EACCES)
            fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            error_ = errno;
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            error_ = S_ISDIR(st.st_mode) ? EISDIR : files::kNotRegularFile;
            return;
        }
        // Where the system allows it; a lock file that keeps another owner or
        // mode still locks.
        if ((st.st_mode & 07777) != mode) (void)::fchmod(fd_, mode);
        if (::geteuid() == 0 && (st.st_uid != like.st_uid || st.st_gid != like.st_gid))
            (void)::fchown(fd_, like.st_uid, like.st_gid);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return;
        }
    }
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    int error() const { return error_; }

  private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

fs::path UserSettingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : "/";
    }
    return fs::path(home) / ".config";
}

std::optional<HiveFailure> WriteLocked(const fs::path& path, const fs::path& target,
                                       const std::function<std::optional<HiveFailure>()>& write) {
    struct stat like {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &like) == 0) {
        if (S_ISDIR(like.st_mode)) return HiveFailure{EISDIR, path};
        if (!S_ISREG(like.st_mode)) return HiveFailure{files::kNotRegularFile, path};
        if ((like.st_mode & S_IWUSR) == 0) return HiveFailure{kReadOnly, path};
        mode = like.st_mode & 0666;
    } else if (errno != ENOENT) {
        return HiveFailure{errno, path};
    } else {
        const fs::path targetFolder = files::FolderOf(target);
        if (::stat(targetFolder.c_str(), &like) != 0) return HiveFailure{errno, targetFolder};
        mode = files::NewFileMode();
    }
    fs::path lockPath = target;
    lockPath += ".lock";
    WriteLock lock(lockPath, like, mode);
    if (lock.error() != 0) return HiveFailure{lock.error(), lockPath};
    return write();
}

}  // namespace reg::platform
