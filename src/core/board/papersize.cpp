/*
 * Picks a page size from the system locale, first by its measurement system and then by a list of
 * territories.
 */
#include "core/board/papersize.h"

#include <QLocale>

namespace kv {

QPageSize LocalePaperSize()
{
    const QLocale locale = QLocale::system();
    if (locale.measurementSystem() == QLocale::ImperialUSSystem)
        return QPageSize(QPageSize::Letter);
    // These territories get Letter even though their locale did not report US units.
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines:
        return QPageSize(QPageSize::Letter);
    default:
        return QPageSize(QPageSize::A4);
    }
}

} // namespace kv
