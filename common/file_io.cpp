// The parts of the file helpers that are the same on every system.

#include "common/file_io.h"

#include <string>
#include <system_error>

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr char kRandomMark = 'X';

bool IsTemporaryNameOf(std::string_view name, std::string_view base) {
    // The exact length is checked first: for the base "settings" only names of 8+5+6 = 19
    // characters pass, so "settings.tmp.ab12" is rejected.
    if (name.size() != base.size() + kTemporaryMark.size() + kTemporaryRandomChars) return false;
    if (!name.starts_with(base) ||
        name.substr(base.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (char c : name.substr(base.size() + kTemporaryMark.size())) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

fs::path TemporaryPattern(const fs::path& path) {
    fs::path pattern = path;
    pattern += std::string(kTemporaryMark) + std::string(kTemporaryRandomChars, kRandomMark);
    return pattern;
}

fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

fs::path ResolveLinks(const fs::path& path) {
    fs::path current = path;
    // At most 40 hops, so a loop of links ends and the unresolved path comes back.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        fs::path next = fs::read_symlink(current, error);
        if (error || next.empty()) return path;
        // A relative target is taken from the link's own folder, not from the working folder.
        current = next.is_absolute() ? next : FolderOf(current) / next;
    }
    return path;
}

void RemoveLeftoverTemporaryFiles(const fs::path& path) {
    const fs::path folder = FolderOf(path);
    const std::string base = PathText(path.filename());
    std::error_code error;
    // The walk stops at the first error, so an unreadable folder has nothing removed.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& leftover = it->path();
        if (!IsTemporaryNameOf(PathText(leftover.filename()), base)) continue;
        std::error_code ignored;
        // symlink_status does not follow links, so only plain files are removed, never a link
        // named like a temporary file or what it points at.
        if (fs::is_regular_file(fs::symlink_status(leftover, ignored)))
            fs::remove(leftover, ignored);
    }
}

std::string ErrorText(int error) {
    switch (error) {
        case kNotRegularFile:
            return "not a regular file";
        case kFileTooLarge:
            // Shifting by 20 turns bytes into MiB: 16 << 20 gives "16".
            return "larger than the " + std::to_string(kLargestWholeFile >> 20) +
                   " MiB a file read whole may hold";
        default:
            // Any other number is read as an errno value.
            return std::generic_category().message(error);
    }
}

std::string PathText(const fs::path& path) {
#ifdef _WIN32
    // On Windows the name comes out as UTF-8, not in the system code page.
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.string();
#endif
}

}  // namespace files
