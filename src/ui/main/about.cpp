/*
 * Supplies the version, title and text of the About box; KV_VERSION must expand to a string
 * literal.
 */
#include "ui/main/about.h"

#include <QCoreApplication>

namespace kv {

QString ProgramVersion()
{
    return QStringLiteral(KV_VERSION);
}

QString AboutTitle()
{
    return QCoreApplication::translate("kv::About", "About Kelvandrossa");
}

QString AboutText()
{
    // qVersion() names the Qt library loaded at run time, which can differ from the one compiled
    // against.
    return QCoreApplication::translate(
               "kv::About", "Kelvandrossa %1\n\nProduction scheduling for film and television: breakdowns, "
                            "the production board, shooting days and the paperwork of a shoot.\n\nReleased "
                            "under the MIT License. Built with Qt %2.")
        .arg(ProgramVersion(), QString::fromLatin1(qVersion()));
}

} // namespace kv
