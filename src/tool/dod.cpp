#include "tool/commands.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/reports/dayoutofdays.h"

#include <QDate>
#include <QLocale>

#include <cstdio>

namespace kvtool {

int RunDod(const QStringList &args)
{
    QString in, csv, pdf;
    bool noHolds = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--no-holds")) {
            if (noHolds)
                return UsageError(QStringLiteral("dod: --no-holds given twice"));
            noHolds = true;
        } else if (arg == QLatin1String("--csv") || arg == QLatin1String("--pdf")) {
            QString &target = arg == QLatin1String("--csv") ? csv : pdf;
            if (!target.isEmpty())
                return UsageError(QStringLiteral("dod: %1 given twice").arg(arg));
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return UsageError(QStringLiteral("dod: %1 needs a file name").arg(arg));
            target = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return UsageError(QStringLiteral("dod: unknown option %1").arg(arg));
        } else if (!in.isEmpty()) {
            return UsageError(QStringLiteral("dod: more than one input file"));
        } else {
            in = arg;
        }
    }
    if (in.isEmpty())
        return UsageError(QStringLiteral("dod: no input file"));
    if (!csv.isEmpty() && !pdf.isEmpty())
        return UsageError(QStringLiteral("dod: --csv and --pdf cannot go together"));

    kv::Schedule schedule;
    if (!OpenInput(schedule, in))
        return ExitRefused;
    if (schedule.StartDate.isEmpty()) {
        PrintError(QStringLiteral("dod: the schedule has no production start date"));
        return ExitRefused;
    }
    const kv::DodChart chart = kv::BuildDayOutOfDays(schedule, !noHolds);
    if (!pdf.isEmpty()) {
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
    const QByteArray bytes = kv::DayOutOfDaysCsv(chart);
    if (csv.isEmpty()) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        return std::fflush(stdout) == 0 ? ExitOk : ExitRefused;
    }
    const QString error = kv::WriteCsvFile(csv, bytes);
    if (!error.isEmpty()) {
        PrintError(error);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
