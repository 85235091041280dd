#pragma once

// The position log file "GPS_Position/Positions.txt" of the installation
// folder: appending one line, and reading it for the viewer.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class InstallationFolder;
}

namespace poslog {

// The log file's path in the installation folder, as the system names it.
std::string PositionLogPath(const platform::InstallationFolder& folder);

// Appends one line and its CR LF, creating the file (never the folder) when
// it is missing. Returns 0 or the system error number.
int AppendLogLine(const std::string& path, std::string_view line);

// The viewer's entries for the whole file in file order (see
// AddViewerEntries). A missing or unreadable file gives the entries read so
// far, which is none for a missing file.
std::vector<std::string> ReadViewerEntries(const std::string& path, bool only_way_points);

}  // namespace poslog
