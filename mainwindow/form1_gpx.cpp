// "&Way Points" / "Export GPX ...": the position log as a GPX 1.1 file where
// the user chooses, and a message with what went into it.

#include <QFile>
#include <QFileDialog>
#include <cerrno>

#include "common/file_io.h"
#include "mainwindow/form1.h"
#include "poslog/gpx_export.h"
#include "poslog/log_lines.h"
#include "poslog/position_log.h"

namespace {

// The most skipped line numbers one message lists.
constexpr std::size_t kLinesListed = 10;

// Turns a path in the local 8-bit file name encoding back into a QString for the messages, the
// reverse of the QFile::encodeName used when writing the target.
QString Path(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

}  // namespace

void Form1::ExportGpx_Click() {
    const std::string log = poslog::PositionLogPath(services_.folder);
    const QString suggested = services_.folder.Path(QStringLiteral("GPS_Position/Positions.gpx"));
    // When the chooseGpxFile hook is set it picks the target instead of the save dialog; either
    // way an empty answer means the user cancelled and nothing is read or written.
    const QString target =
        chooseGpxFile ? chooseGpxFile(suggested)
                      : QFileDialog::getSaveFileName(this, QStringLiteral("Export GPX"), suggested,
                                                     QStringLiteral("GPX files (*.gpx)"));
    if (target.isEmpty()) return;

    poslog::GpxExport gpx;
    poslog::LineSplitter lines;
    auto add = [&](std::string_view line) { gpx.AddLine(line); };
    // The log is read piece by piece, and the splitter hands each whole line to the exporter;
    // Finish passes on a last line that had no line break after it.
    const int read_error =
        files::ReadInPieces(log, [&](std::string_view piece) { lines.Feed(piece, add); });
    lines.Finish(add);
    // A missing log is not an error: the export goes on with no points, and the closing message
    // says there is no log yet.
    if (read_error != 0 && read_error != ENOENT) {
        services_.messages.Show(this, ui::MsgIcon::Exclamation,
                                QStringLiteral("The position log ") + Path(log) +
                                    QStringLiteral(" cannot be read: ") +
                                    QString::fromStdString(files::ErrorText(read_error)) +
                                    QStringLiteral(". Nothing was exported."));
        return;
    }
    // The GPX document is only written once the whole log has been read, so a read failure leaves
    // any existing target file untouched.
    if (const int error =
            files::ReplaceFileAtomically(QFile::encodeName(target).toStdString(), gpx.Document())) {
        services_.messages.Show(this, ui::MsgIcon::Exclamation,
                                target + QStringLiteral(" cannot be written: ") +
                                    QString::fromStdString(files::ErrorText(error)) +
                                    QStringLiteral("."));
        return;
    }
    QString text = QString::number(gpx.track_points()) + QStringLiteral(" track points and ") +
                   QString::number(gpx.way_points()) + QStringLiteral(" way points exported to ") +
                   target + QStringLiteral(".");
    if (read_error == ENOENT) text += QStringLiteral(" There is no position log yet.");
    const auto& bad = gpx.bad_lines();
    if (!bad.empty()) {
        text += QStringLiteral("\r\n") + QString::number(bad.size()) +
                QStringLiteral(" lines of the log could not be read and were skipped: ");
        // At most kLinesListed numbers are listed; for example, 12 bad lines list the first 10 and
        // end with ", ...", while 3 bad lines end with ".".
        for (std::size_t i = 0; i < bad.size() && i < kLinesListed; ++i)
            text += (i ? QStringLiteral(", ") : QString()) + QString::number(bad[i].number);
        text += bad.size() > kLinesListed ? QStringLiteral(", ...") : QStringLiteral(".");
    }
    services_.messages.Show(this, ui::MsgIcon::Information, text);
}
