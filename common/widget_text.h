#pragma once

// The program's texts are Windows-1252 bytes; a widget holds Unicode. These
// two are the one way between them: every byte 0-255 goes into a widget and
// comes back unchanged, and a typed character that Windows-1252 cannot carry
// comes back as "?".

#include <QString>
#include <string>
#include <string_view>

namespace text {

QString ToWidget(std::string_view bytes);
std::string FromWidget(const QString& shown);

}  // namespace text
