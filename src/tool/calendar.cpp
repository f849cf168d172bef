#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/schedule.h"
#include "core/exchange/icalendar.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kvtool {

namespace {

const CommandArguments CalendarCommand = {
    .command = QStringLiteral("calendar"),
    .values = {{.name = QStringLiteral("--ics"), .needs = QStringLiteral("a file name"), .output = true},
               {.name = QStringLiteral("--element"), .needs = QStringLiteral("a board ID"), .refuseEmpty = true}},
};

// DTSTAMP: the time of the export, or SOURCE_DATE_EPOCH (seconds since 1970, UTC) when set, as
// reproducible builds and tests want the same bytes every time.
QDateTime StampTime()
{
    static const QRegularExpression seconds(QStringLiteral("^[0-9]{1,12}$"));
    const QString epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    if (seconds.match(epoch).hasMatch())
        return QDateTime::fromSecsSinceEpoch(epoch.toLongLong(), Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

} // namespace

int RunCalendar(const QStringList &args)
{
    // "IN --ics OUT [--element ID]" in any order.
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(CalendarCommand, args, parsed, error))
        return UsageError(error);
    if (!parsed.has(QStringLiteral("--ics")))
        return UsageError(QStringLiteral("calendar: no output file (--ics OUT.ics)"));

    // Opening runs the shooting-day calculation, so days and dates are current.
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    kv::CalendarOptions options;
    options.ElementID = parsed.value(QStringLiteral("--element"));
    options.Stamp = StampTime();
    const kv::CalendarResult calendar = kv::ShootingCalendar(schedule, options);
    switch (calendar.Error) {
    case kv::CalendarError::NeedsStartDate:
        PrintError(QStringLiteral("calendar: the schedule has no production start date"));
        return ExitRefused;
    case kv::CalendarError::NoSuchElement:
        PrintError(QStringLiteral("calendar: the schedule has no element with board ID %1").arg(options.ElementID));
        return ExitRefused;
    case kv::CalendarError::None:
        break;
    }
    const QString written = kv::WriteCalendarFile(parsed.value(QStringLiteral("--ics")), calendar.Bytes);
    if (!written.isEmpty()) {
        PrintError(written);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
