/*
 * Names the log file in the installation folder and wraps the file helpers: appending adds the CR
 * LF to a line, and reading streams the file in pieces through a LineSplitter into
 * AddViewerEntries, so the entries come in file order.
 */
#include "poslog/position_log.h"

#include <QFile>

#include "common/file_io.h"
#include "common/platform_services.h"
#include "poslog/log_lines.h"

namespace poslog {

std::string PositionLogPath(const platform::InstallationFolder& folder) {
    // encodeName gives the path in the system's 8-bit file name encoding; the dialog decodes it
    // again with QFile::decodeName for its message.
    return QFile::encodeName(folder.Path(QStringLiteral("GPS_Position/Positions.txt")))
        .toStdString();
}

int AppendLogLine(const std::string& path, std::string_view line) {
    std::string bytes(line);
    bytes.append("\r\n");
    return files::AppendToFile(path, bytes);
}

std::vector<std::string> ReadViewerEntries(const std::string& path, bool only_way_points) {
    std::vector<std::string> entries;
    LineSplitter splitter;
    const auto add = [&](std::string_view line) {
        AddViewerEntries(line, only_way_points, entries);
    };
    files::ReadInPieces(path, [&](std::string_view piece) { splitter.Feed(piece, add); });
    // Called after reading stops, for whatever reason, so a last line without a line end is still
    // listed.
    splitter.Finish(add);
    return entries;
}

}  // namespace poslog
