#include "tool/commands.h"

#include "core/document/safesave.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
#include <set>

namespace kvtool {

namespace {

struct ReportArgs {
    QString kind;
    QString in;
    bool values = false;
    QString valuesOut;  // empty: standard output
    QString pdf;
    // breakdown
    std::optional<std::vector<int>> strips;
    // callsheet
    QString date, sheet;
    // schedule, oneline
    std::optional<std::pair<int, int>> days;
    bool allDays = false;
    // elements
    std::optional<std::set<int>> categories;
};

std::optional<std::vector<int>> NumberList(const QString &text, int lowest, int highest)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,6}(,[0-9]{1,6})*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    std::vector<int> out;
    for (const QString &part : text.split(u',')) {
        const int n = part.toInt();
        if (n < lowest || n > highest)
            return std::nullopt;
        out.push_back(n);
    }
    return out;
}

QString ParseArgs(const QStringList &args, ReportArgs &parsed)
{
    if (args.isEmpty())
        return QStringLiteral("report: no report kind (breakdown, callsheet, schedule, oneline, elements)");
    parsed.kind = args[0];
    static const QStringList kinds{"breakdown", "callsheet", "schedule", "oneline", "elements"};
    if (!kinds.contains(parsed.kind))
        return QStringLiteral("report: unknown report kind %1").arg(parsed.kind);
    const bool isSchedule = parsed.kind == QLatin1String("schedule") || parsed.kind == QLatin1String("oneline");
    QStringList seen;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(u'-') || arg.size() == 1) {
            if (!parsed.in.isEmpty())
                return QStringLiteral("report: more than one input file");
            parsed.in = arg;
            continue;
        }
        if (seen.contains(arg))
            return QStringLiteral("report: %1 given twice").arg(arg);
        seen << arg;
        if (arg == QLatin1String("--values")) {
            parsed.values = true;
            if (!parsed.in.isEmpty() && i + 1 < args.size() && !args[i + 1].startsWith(u'-'))
                parsed.valuesOut = args[++i];
            continue;
        }
        if (arg == QLatin1String("--all-days") && isSchedule) {
            parsed.allDays = true;
            continue;
        }
        const bool known = arg == QLatin1String("--pdf") || (arg == QLatin1String("--strips") && parsed.kind == QLatin1String("breakdown"))
                           || ((arg == QLatin1String("--date") || arg == QLatin1String("--sheet")) && parsed.kind == QLatin1String("callsheet"))
                           || (arg == QLatin1String("--days") && isSchedule)
                           || (arg == QLatin1String("--categories") && parsed.kind == QLatin1String("elements"));
        if (!known)
            return QStringLiteral("report: unknown option %1 for %2").arg(arg, parsed.kind);
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            return QStringLiteral("report: %1 needs a value").arg(arg);
        const QString value = args[++i];
        if (arg == QLatin1String("--pdf")) {
            parsed.pdf = value;
        } else if (arg == QLatin1String("--strips")) {
            parsed.strips = NumberList(value, 1, kv::MaxStrips);
            if (!parsed.strips)
                return QStringLiteral("report: --strips takes strip numbers N,N,... from 1 to %1").arg(kv::MaxStrips);
        } else if (arg == QLatin1String("--date")) {
            if (!QDate::fromString(value, Qt::ISODate).isValid())
                return QStringLiteral("report: --date takes a date YYYY-MM-DD");
            parsed.date = value;
        } else if (arg == QLatin1String("--sheet")) {
            parsed.sheet = value;
        } else if (arg == QLatin1String("--days")) {
            static const QRegularExpression range(QStringLiteral("^([0-9]{1,3})-([0-9]{1,3})$"));
            const QRegularExpressionMatch m = range.match(value);
            const int from = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int to = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (from < 1 || to < from)
                return QStringLiteral("report: --days takes FROM-TO, 1 <= FROM <= TO <= 999");
            parsed.days = std::make_pair(from, to);
        } else if (arg == QLatin1String("--categories")) {
            const auto list = NumberList(value, 1, 15);
            if (!list)
                return QStringLiteral("report: --categories takes category numbers N,N,... from 1 to 15");
            parsed.categories = std::set<int>(list->begin(), list->end());
        }
    }
    if (parsed.in.isEmpty())
        return QStringLiteral("report: no input file");
    if (parsed.values == !parsed.pdf.isEmpty())
        return parsed.values ? QStringLiteral("report: --values and --pdf cannot go together")
                             : QStringLiteral("report: no output (--values [OUT.json] or --pdf OUT.pdf)");
    if (parsed.kind == QLatin1String("callsheet") && parsed.date.isEmpty() == parsed.sheet.isEmpty())
        return parsed.date.isEmpty() ? QStringLiteral("report: callsheet needs --date YYYY-MM-DD or --sheet FILE.kvc")
                                     : QStringLiteral("report: --date and --sheet cannot go together");
    return QString();
}

bool Load(kv::Report &report, const QString &name, const QString &error)
{
    if (!report.LoadTemplate(kv::TemplatePath(name))) {
        PrintError(error);
        return false;
    }
    return true;
}

int Output(kv::Report &report, const ReportArgs &parsed)
{
    if (parsed.values) {
        const QByteArray json = kv::ReportValuesJson(report);
        if (parsed.valuesOut.isEmpty()) {
            std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
            return std::fflush(stdout) == 0 ? ExitOk : ExitRefused;
        }
        if (!kv::SaveBytesSafely(parsed.valuesOut, json)) {
            PrintError(QStringLiteral("report: cannot write %1").arg(parsed.valuesOut));
            return ExitRefused;
        }
        return ExitOk;
    }
    QString error;
    if (!kv::WriteReportPdf(report.Layout(), parsed.pdf, 1, &error)) {
        PrintError(QStringLiteral("report: ") + error);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace

int RunReport(const QStringList &args)
{
    ReportArgs parsed;
    const QString usage = ParseArgs(args, parsed);
    if (!usage.isEmpty())
        return UsageError(usage);
    kv::Schedule s;
    if (!OpenInput(s, parsed.in))
        return ExitRefused;
    // The print commands of these reports ask for a start date first.
    if (parsed.kind != QLatin1String("breakdown") && s.StartDate.isEmpty()) {
        PrintError(QStringLiteral("report: the schedule has no production start date"));
        return ExitRefused;
    }
    kv::Report report;
    if (parsed.kind == QLatin1String("breakdown")) {
        std::vector<int> strips = parsed.strips ? *parsed.strips : kv::AllStrips(s);
        for (int n : strips)
            if (n > s.StripCount) {
                PrintError(QStringLiteral("report: the schedule has no strip %1").arg(n));
                return ExitRefused;
            }
        const QString path = kv::TemplatePath(kv::BreakdownTemplate);
        if (!Load(report, kv::BreakdownTemplate, kv::BreakdownTemplateError(path)))
            return ExitRefused;
        report.LoadLogo(s.LogoFile);
        kv::FillBreakdownSheets(report, s, strips);
    } else if (parsed.kind == QLatin1String("callsheet")) {
        kv::CallSheet sheet;
        if (!parsed.sheet.isEmpty()) {
            // The sheet is first proposed for the file's date, so a sheet saved with the
            // proposal's grid sizes reads back whole.
            kv::CallSheet probe;
            const QString error = kv::OpenCallSheetFile(probe, s, parsed.sheet);
            if (error == kv::CallSheetBadHeaderError(parsed.sheet)) {
                PrintError(error);
                return ExitRefused;
            }
            kv::StartCallSheet(sheet, s, probe.Date);
            kv::ProposeCallSheet(sheet, s);
            const QString read = kv::OpenCallSheetFile(sheet, s, parsed.sheet);
            if (!read.isEmpty()) {
                PrintError(read);
                return ExitRefused;
            }
        } else {
            kv::StartCallSheet(sheet, s, kv::DateNumberOf(QDate::fromString(parsed.date, Qt::ISODate)));
            kv::ProposeCallSheet(sheet, s);
        }
        const QString path = kv::TemplatePath(kv::CallSheetTemplate);
        if (!Load(report, kv::CallSheetTemplate, kv::CallSheetTemplateError(path)))
            return ExitRefused;
        report.LoadLogo(s.LogoFile);
        kv::FillCallSheet(report, s, sheet);
    } else if (parsed.kind == QLatin1String("elements")) {
        if (!Load(report, kv::ElementSummaryTemplate, kv::ElementSummaryTemplateError()))
            return ExitRefused;
        report.LoadLogo(s.LogoFile);
        kv::FillElementSummary(report, s, parsed.categories ? *parsed.categories : std::set<int>{1});
    } else {
        const QString name = kv::ScheduleTemplateName(parsed.kind == QLatin1String("oneline"));
        if (!Load(report, name, kv::ScheduleTemplateError(kv::TemplatePath(name))))
            return ExitRefused;
        report.LoadLogo(s.LogoFile);
        kv::ScheduleRange range;
        range.ShootingDaysOnly = !parsed.allDays;
        if (parsed.days) {
            range.All = false;
            range.From = parsed.days->first;
            range.To = parsed.days->second;
        }
        kv::FillSchedule(report, s, range);
    }
    return Output(report, parsed);
}

} // namespace kvtool
