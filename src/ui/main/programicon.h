#pragma once

#include <QIcon>
#include <QString>

namespace kv {

// The desktop's name for the program: its desktop entry, icon and metainfo carry it.
inline const QString ProgramId = QStringLiteral("io.github.kelvandrossa.Kelvandrossa");

// The program's icon (48 and 256 pixels), built into the program so that the window shows it
// before or without an install.
QIcon ProgramIcon();

} // namespace kv
