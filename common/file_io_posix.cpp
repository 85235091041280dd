// The file helpers on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/file_io.h"

namespace files {
namespace {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why a file of this kind is not read whole; 0 for a regular file.
int KindError(mode_t mode) {
    if (S_ISREG(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : kNotRegularFile;
}

// Opens a regular file for reading. Looks before opening: opening a pipe
// waits for a writer, and opening a device may already do something. Returns
// 0 or the error; `fd` is open (and `st` describes it) only on 0.
int OpenRegularFile(const std::filesystem::path& path, int& fd, struct stat& st) {
    fd = -1;
    if (::stat(path.c_str(), &st) != 0) return errno;
    if (int error = KindError(st.st_mode)) return error;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    // The file may have been replaced in between: look again at what is open.
    int error = ::fstat(fd, &st) != 0 ? errno : KindError(st.st_mode);
    if (error != 0) {
        ::close(fd);
        fd = -1;
    }
    return error;
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t largest) {
    ReadResult result;
    struct stat st {};
    int fd = -1;
    if ((result.error = OpenRegularFile(path, fd, st)) != 0) return result;
    if (static_cast<std::size_t>(st.st_size) > largest) result.error = kFileTooLarge;
    char buffer[65536];
    while (result.error == 0) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            break;
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(n) > largest) {
            result.error = kFileTooLarge;  // it grew while being read
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (result.error != 0) result.bytes.clear();
    ::close(fd);
    return result;
}

int ReplaceFileAtomically(const std::filesystem::path& linkOrPath, std::string_view bytes) {
    const std::filesystem::path path = ResolveLinks(linkOrPath);
    const std::string pattern = TemporaryPattern(path).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;

    struct stat old {};
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    const mode_t mode = hadOld ? (old.st_mode & 07777) : NewFileMode();
    int error = 0;
    // Keep the owner where the system lets us (root writing a user's file);
    // where it does not, the file belongs to its writer as before.
    if (hadOld && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)::fchown(fd, old.st_uid, old.st_gid);
    if (::fchmod(fd, mode) != 0) error = errno;
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.data(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.data());
        return error;
    }
    SyncFolder(FolderOf(path));
    return 0;
}

int AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               NewFileMode());
    if (fd < 0) return errno;
    int error = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    if (error == 0) error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

int ReadInPieces(const std::filesystem::path& path,
                 const std::function<void(std::string_view)>& piece) {
    struct stat st {};
    int fd = -1;
    int error = OpenRegularFile(path, fd, st);
    char buffer[65536];
    while (error == 0) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (n == 0) break;
        piece(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    if (fd >= 0) ::close(fd);
    return error;
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

int MakeFolders(const std::filesystem::path& path) {
    if (path.empty()) return ENOENT;
    std::filesystem::path part;
    for (const std::filesystem::path& name : path) {
        part /= name;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace files
