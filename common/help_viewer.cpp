/*
 * Gathers what ChooseViewer needs: whether the help file and the topic's page exist, and which
 * programs are on the search path. It then starts the chosen program detached. When nothing is
 * chosen but the page exists, it asks the desktop to open it.
 */
#include "common/help_viewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "common/help_choice.h"

namespace platform {

void DesktopHelpViewer::ShowTopic(QWidget*, const QString& chm_file, const QString& topic) {
    const QFileInfo chm(chm_file);
    // The pages folder is "help" beside the help file: /app/ORVELGPS.chm gives /app/help.
    const QString html_dir = QDir(chm.absolutePath()).filePath(QStringLiteral("help"));
    help::HelpFiles files;
    files.chm_file = chm.absoluteFilePath().toStdString();
    files.chm_exists = chm.isFile();
    files.html_dir = html_dir.toStdString();
    // This tests the topic's own page, not only that the folder exists.
    files.html_exists = QFileInfo(QDir(html_dir).filePath(topic)).isFile();
    const auto command =
        help::ChooseViewer(files, topic.toStdString(), [](std::string_view program) {
            return !QStandardPaths::findExecutable(
                        QString::fromUtf8(program.data(), qsizetype(program.size())))
                        .isEmpty();
        });
    if (command) {
        QStringList args;
        for (const auto& a : command->args) args << QString::fromStdString(a);
        // The process is detached, so it outlives this program. Its start result is not checked,
        // and `owner` is not used.
        QProcess::startDetached(QString::fromStdString(command->program), args);
        return;
    }
    // No viewer and no xdg-open: the desktop may still know a browser.
    if (files.html_exists) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(html_dir).filePath(topic)));
    }
}

}  // namespace platform
