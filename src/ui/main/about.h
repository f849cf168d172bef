#pragma once

#include <QString>

namespace kv {

// The program's version, as the build gives it.
QString ProgramVersion();

inline const QString AboutTitle = QStringLiteral("About Kelvandrossa");
// Help > About: name, version, what the program is and its licence.
QString AboutText();

} // namespace kv
