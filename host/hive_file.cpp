#include "host/hive_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/file_io.h"

namespace reg {
namespace {

constexpr const char* kHiveName = "HKEY_CURRENT_USER.reg";

// Holds an exclusive advisory lock on the lock file while alive. The lock
// file is never replaced, so every writer locks the same file. It takes the
// owner and the mode of `like` (the hive, or its folder before there is a
// hive), so that a writer running as root leaves a lock file that the hive's
// owner can still open.
class WriteLock {
  public:
    WriteLock(const std::string& lockPath, const struct stat& like, mode_t mode) {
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

std::string FailureText(const HiveFailure& failure) {
    std::string reason;
    switch (failure.error) {
        case kNotRegedit4:
            reason = "not a REGEDIT4 file, left as it is";
            break;
        case kReadOnly:
            reason = "the file is read-only";
            break;
        default:
            reason = files::ErrorText(failure.error);
    }
    return failure.file + ": " + reason;
}

std::string DefaultHivePath() {
    std::string config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw != nullptr ? pw->pw_dir : "/";
        }
        config = std::string(home) + "/.config";
    }
    return config + "/orvel/" + kHiveName;
}

HiveFile::HiveFile(std::string path) : path_(std::move(path)) {}

std::string HiveFile::Path() const {
    return path_.empty() ? DefaultHivePath() : path_;
}

std::optional<Hive> HiveFile::Load(HiveFailure* failure) const {
    const std::string path = Path();
    files::ReadResult file = files::ReadWholeFile(path);
    int error = file.error;
    if (error == ENOENT) return Hive{};
    if (error == 0 && !IsRewritableHiveText(file.bytes)) error = kNotRegedit4;
    if (error != 0) {
        if (failure != nullptr) *failure = HiveFailure{error, path};
        return std::nullopt;
    }
    return ParseHive(file.bytes);
}

std::optional<std::string> HiveFile::ReadString(std::string_view keyPath,
                                                std::string_view name) const {
    std::optional<Hive> hive = Load();
    if (!hive) return std::nullopt;
    return ReadStringValue(*hive, keyPath, name);
}

std::optional<HiveFailure> HiveFile::WriteString(std::string_view keyPath, std::string_view name,
                                                 std::string_view value) {
    return Modify([&](Hive& hive, bool& refused) {
        refused = !SetStringValue(hive, keyPath, name, value);
        return !refused;
    });
}

std::optional<HiveFailure> HiveFile::Modify(
    const std::function<bool(Hive&, bool& refused)>& change) {
    const std::string path = Path();
    const std::string folder = files::FolderOf(path);
    if (int error = files::MakeFolders(folder)) return HiveFailure{error, folder};
    // The file itself, where a symbolic link points.
    const std::string target = files::ResolveLinks(path);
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
        const std::string targetFolder = files::FolderOf(target);
        if (::stat(targetFolder.c_str(), &like) != 0) return HiveFailure{errno, targetFolder};
        mode = files::NewFileMode();
    }
    const std::string lockPath = target + ".lock";
    WriteLock lock(lockPath, like, mode);
    if (lock.error() != 0) return HiveFailure{lock.error(), lockPath};
    files::RemoveLeftoverTemporaryFiles(target);

    files::ReadResult file = files::ReadWholeFile(target);
    if (file.error != 0 && file.error != ENOENT) return HiveFailure{file.error, path};
    if (!IsRewritableHiveText(file.bytes)) return HiveFailure{kNotRegedit4, path};
    Hive hive = ParseHive(file.bytes);
    bool refused = false;
    if (!change(hive, refused)) {
        if (refused) return HiveFailure{EINVAL, path};
        return std::nullopt;
    }
    if (int error = files::ReplaceFileAtomically(target, SerializeHive(hive)))
        return HiveFailure{error, path};
    return std::nullopt;
}

}  // namespace reg
