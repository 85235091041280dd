/*
 * Converts byte by byte through the Windows-1252 table, one QChar per byte. The way back reads
 * whole code points through toUcs4, so a character beyond UTF-16's single units gives one "?", not
 * two.
 */
#include "common/widget_text.h"

#include <QList>

#include "common/windows1252.h"

namespace text {

QString ToWidget(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) out.append(QChar(Windows1252ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

std::string FromWidget(const QString& shown) {
    std::string out;
    out.reserve(static_cast<std::size_t>(shown.size()));
    for (char32_t c : shown.toUcs4())
        out.push_back(static_cast<char>(UnicodeToWindows1252(c).value_or('?')));
    return out;
}

}  // namespace text
