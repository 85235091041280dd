#include "host/hive_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/file_io.h"

namespace reg {
namespace {

constexpr const char* kHiveName = "HKEY_CURRENT_USER.reg";

// Holds an exclusive advisory lock on `<hive>.lock` while alive. The lock
// file is never replaced, so every writer locks the same file.
class WriteLock {
  public:
    explicit WriteLock(const std::string& hivePath) {
        fd_ = ::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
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

std::optional<Hive> HiveFile::Load() const {
    files::ReadResult file = files::ReadWholeFile(Path());
    if (file.error != 0) return std::nullopt;
    return ParseHive(file.bytes);
}

std::optional<std::string> HiveFile::ReadString(std::string_view keyPath,
                                                std::string_view name) const {
    std::optional<Hive> hive = Load();
    if (!hive) return std::nullopt;
    return ReadStringValue(*hive, keyPath, name);
}

int HiveFile::WriteString(std::string_view keyPath, std::string_view name, std::string_view value) {
    const std::string path = Path();
    if (int error = files::MakeFolders(files::FolderOf(path))) return error;
    WriteLock lock(path);
    if (lock.error() != 0) return lock.error();
    files::ReadResult file = files::ReadWholeFile(path);
    if (file.error != 0 && file.error != ENOENT) return file.error;
    Hive hive = ParseHive(file.bytes);
    if (!SetStringValue(hive, keyPath, name, value)) return EINVAL;
    return files::ReplaceFileAtomically(path, SerializeHive(hive));
}

}  // namespace reg
