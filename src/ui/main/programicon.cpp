/*
 * Builds the program's icon from one Qt resource image per size.
 */
#include "ui/main/programicon.h"

#include <QSize>

namespace kv {

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {48, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(ProgramId).arg(size), QSize(size, size));
    return icon;
}

} // namespace kv
