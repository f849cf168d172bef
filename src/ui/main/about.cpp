#include "ui/main/about.h"

namespace kv {

QString ProgramVersion()
{
    return QStringLiteral(KV_VERSION);
}

QString AboutText()
{
    return QStringLiteral("Kelvandrossa ") + ProgramVersion()
           + QStringLiteral("\n\nProduction scheduling for film and television: breakdowns, the "
                            "production board, shooting days and the paperwork of a shoot."
                            "\n\nReleased under the MIT License. Built with Qt ")
           + QString::fromLatin1(qVersion()) + QStringLiteral(".");
}

} // namespace kv
