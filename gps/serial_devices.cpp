/*
 * Lists the serial devices under a device folder and links them into a ports folder as comN.
 * FindSerialDevices gathers the by-id names first, then the ttyUSB and ttyACM names, each group
 * read and sorted by Entries with NaturalLess. LinkPort makes the link under a temporary name and
 * renames it over the old one.
 */
#include "gps/serial_devices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace gps {
namespace {

namespace fs = std::filesystem;

// "ttyUSB10" after "ttyUSB2": the digits at the end compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    // Cuts a name at its trailing digits: "ttyUSB10" gives ("ttyUSB", "10"), and a name without
    // trailing digits has an empty tail.
    const auto split = [](const std::string& s) {
        std::size_t digits = s.size();
        while (digits > 0 && s[digits - 1] >= '0' && s[digits - 1] <= '9') --digits;
        return std::make_pair(s.substr(0, digits), s.substr(digits));
    };
    const auto [ha, ta] = split(a);
    const auto [hb, tb] = split(b);
    if (ha != hb) return ha < hb;
    // A shorter digit run sorts first, so "2" comes before "10"; runs of equal length compare as
    // text.
    if (ta.size() != tb.size()) return ta.size() < tb.size();
    return ta < tb;
}

std::vector<std::string> Entries(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    // Any error, such as a missing folder, ends the listing with the names gathered so far;
    // nothing is thrown.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // rfind at position 0 tests for the prefix; an empty prefix takes every entry.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

}  // namespace

std::vector<std::string> FindSerialDevices(const std::string& dev) {
    const fs::path root(dev);
    std::vector<std::string> devices;
    for (const std::string& name : Entries(root / "serial" / "by-id", ""))
        devices.push_back((root / "serial" / "by-id" / name).string());
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (const std::string& name : Entries(root, prefix))
            devices.push_back((root / name).string());
    return devices;
}

int LinkPort(const std::string& portsFolder, int port, const std::string& device) {
    const std::string link = portsFolder + "/com" + std::to_string(port);
    struct stat st {};
    // lstat looks at the name itself and not at its target, so a dangling link is still replaced.
    if (::lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) return EEXIST;
    std::error_code ec;
    // A failure here is not reported; it shows up as the errno of symlink.
    fs::create_directories(portsFolder, ec);
    // The process id keeps two processes from sharing a temporary name.
    const std::string temporary = link + ".new." + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(device.c_str(), temporary.c_str()) != 0) return errno;
    if (::rename(temporary.c_str(), link.c_str()) != 0) {
        // errno is saved before unlink can overwrite it.
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    return 0;
}

}  // namespace gps
