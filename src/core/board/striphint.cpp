/*
 * Builds a strip's hover text, its layout chosen by the strip's type. A scene gives its number, a
 * heading put together from setting, location and time of day, and its synopsis; a divider gives
 * the days it ends and, where readable, a page total.
 */
#include "core/board/striphint.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"

namespace kv {

namespace {

// Each prefix carries its own trailing blank, so an unknown value leaves the heading starting
// directly with the location.
QString IntExtPart(const QString &intExt)
{
    if (intExt == QLatin1String("I"))
        return QStringLiteral("INT. ");
    if (intExt == QLatin1String("E"))
        return QStringLiteral("EXT. ");
    if (intExt == QLatin1String("I/E"))
        return QStringLiteral("INT/EXT. ");
    return QString();
}

QString SceneHint(const Schedule &s, int n)
{
    const QString heading = IntExtPart(s.strip(n, StripField::IntExt))
        + s.strip(n, StripField::Location).toUpper() + DayNightSuffix(s.strip(n, StripField::DayNight));
    return QStringLiteral("Scene: ") + s.strip(n, StripField::SceneNo) + QLatin1Char('\n') + heading
        + QLatin1Char('\n') + s.strip(n, StripField::Synopsis);
}

QString DividerHint(const Schedule &s, int n)
{
    QString text = QStringLiteral("END SHOOTING DAY ") + s.strip(n, StripField::ShootDay)
        + QStringLiteral("\nEND PRODUCTION DAY ") + s.strip(n, StripField::ProductionDay);
    // Pages that do not parse as a number drop this line from the hint.
    if (const auto pages = ParseNumber(s.strip(n, StripField::Pages)))
        text += QStringLiteral("\nTotal pages: ") + PagesToText(*pages);
    return text;
}

} // namespace

QString StripHintText(const Schedule &s, int strip)
{
    // Strips count from 1, and the helpers below use the number unchecked.
    if (strip < 1 || strip > s.StripCount)
        return QString();
    const QString &type = s.strip(strip, StripField::StripType);
    if (type == StripKind::Scene)
        return SceneHint(s, strip);
    if (type == StripKind::Divider)
        return DividerHint(s, strip);
    if (type == StripKind::RestDay)
        return QStringLiteral("REST DAY");
    return QString();
}

} // namespace kv
