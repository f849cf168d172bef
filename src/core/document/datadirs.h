#pragma once

#include <QString>

namespace kv {

// The folder of the program's data ("help", "templates"): beside the program first, as the
// build tree has it, then the installed one in ../share/kelvandrossa/ from the program's
// folder. When neither exists, the one beside the program, so messages name a sensible place.
QString DataDir(const QString &name);
// The same for a program in programDir.
QString DataDir(const QString &name, const QString &programDir);

} // namespace kv
