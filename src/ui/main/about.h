#pragma once

#include <QString>

namespace kv {

// The program's version, as the build gives it.
QString ProgramVersion();

QString AboutTitle();
// Help > About: name, version, what the program is and its licence.
QString AboutText();

} // namespace kv
