/*
 * Writes the day-out-of-days chart of one schedule, as CSV or as PDF. The arguments are checked
 * first, then the schedule is opened, then its start date is tested, and the chart is built last,
 * so a refusal at one of those steps comes before output is written. A mistake in the arguments
 * ends in UsageError, while a schedule or a write that fails prints its reason and gives
 * ExitRefused.
 */
#include "tool/commands.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/reports/dayoutofdays.h"
#include "core/reports/reportbuilder.h"

#include <QDate>
#include <QLocale>

#include <cstdio>

namespace kvtool {

namespace {

struct DodArgs {
    QString in, csv, pdf;
    bool noHolds = false;
};

// Empty when the arguments are good, else the usage message.
QString ParseDodArgs(const QStringList &args, DodArgs &parsed)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--no-holds")) {
            if (parsed.noHolds)
                return QStringLiteral("dod: --no-holds given twice");
            parsed.noHolds = true;
        } else if (arg == QLatin1String("--csv") || arg == QLatin1String("--pdf")) {
            // One reference serves both options. A target that is not empty means the option was
            // given before, which holds because an empty file name is refused below and never
            // stored.
            QString &target = arg == QLatin1String("--csv") ? parsed.csv : parsed.pdf;
            if (!target.isEmpty())
                return QStringLiteral("dod: %1 given twice").arg(arg);
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("dod: %1 needs a file name").arg(arg);
            target = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // A lone "-" has size 1, so it does not come here and is taken as the input file name.
            return QStringLiteral("dod: unknown option %1").arg(arg);
        } else if (!parsed.in.isEmpty()) {
            return QStringLiteral("dod: more than one input file");
        } else {
            parsed.in = arg;
        }
    }
    if (parsed.in.isEmpty())
        return QStringLiteral("dod: no input file");
    if (!parsed.csv.isEmpty() && !parsed.pdf.isEmpty())
        return QStringLiteral("dod: --csv and --pdf cannot go together");
    return QString();
}

int WritePdf(const kv::DodChart &chart, const kv::Schedule &schedule, const QString &pdf)
{
    kv::DodPrintOptions options;
    options.ProdTitle = schedule.ProdTitle;
    options.PrintedDate = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QString error;
    if (!kv::WriteDayOutOfDaysPdf(chart, options, pdf, &error)) {
        PrintError(QStringLiteral("dod: ") + error);
        return ExitRefused;
    }
    return ExitOk;
}

int WriteCsv(const kv::DodChart &chart, const QString &csv)
{
    const QByteArray bytes = kv::DayOutOfDaysCsv(chart);
    // No --csv means standard output. The name cannot be empty for another reason, since the
    // parser refuses an empty word.
    if (csv.isEmpty()) {
        return WriteStandardOutput(bytes, QStringLiteral("dod"));
    }
    const QString error = kv::WriteCsvFile(csv, bytes);
    if (!error.isEmpty()) {
        PrintError(error);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace

int RunDod(const QStringList &args)
{
    DodArgs parsed;
    const QString usage = ParseDodArgs(args, parsed);
    if (!usage.isEmpty())
        return UsageError(usage);
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.in))
        return ExitRefused;
    if (kv::CheckReportStartDate(schedule, kv::StartDateReport::DayOutOfDays).Error == kv::ReportError::NeedsStartDate) {
        PrintError(QStringLiteral("dod: the schedule has no production start date"));
        return ExitRefused;
    }
    // The option is negative and the parameter positive, so --no-holds passes false.
    const kv::DodChart chart = kv::BuildDayOutOfDays(schedule, !parsed.noHolds);
    // ParseDodArgs let at most one of the two names through, so an empty pdf leaves the CSV.
    return parsed.pdf.isEmpty() ? WriteCsv(chart, parsed.csv) : WritePdf(chart, schedule, parsed.pdf);
}

} // namespace kvtool
