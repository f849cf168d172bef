/*
 * Builds one of five reports from a schedule and writes it as JSON values or as a PDF. ParseArgs
 * takes the kind first, since the kind decides which options are known, and fills one ReportArgs
 * without touching the schedule. RunReport then opens the schedule, RequestOf turns the arguments
 * into a request, and BuildReport makes the result that Output writes. Checks that depend on the
 * schedule, such as whether a strip exists, therefore come after the usage checks and give a
 * refusal, not a usage error.
 */
#include "tool/commands.h"

#include "core/document/safesave.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/report.h"
#include "core/reports/reportbuilder.h"
#include "core/reports/reportrecords.h"

#include <QDate>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
#include <set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kvtool {

namespace {

// An empty text or an unset optional means the option was not given; the later checks and
// RequestOf rely on that.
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

// The pattern rules out empty pieces and numbers too long for int before anything is converted.
// One number outside the range spoils the whole list. Order and repeats are kept: "3,1,3" gives 3,
// 1, 3.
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

// The value of an option that takes one; empty when it is good.
QString ParseValue(const QString &arg, const QString &value, ReportArgs &parsed)
{
    if (arg == QLatin1String("--pdf")) {
        parsed.pdf = value;
    } else if (arg == QLatin1String("--strips")) {
        parsed.strips = NumberList(value, 1, kv::MaxStrips);
        if (!parsed.strips)
            return QStringLiteral("report: --strips takes strip numbers N,N,... from 1 to %1").arg(kv::MaxStrips);
    } else if (arg == QLatin1String("--date")) {
        if (!QDate::fromString(value, Qt::ISODate).isValid())
            return QStringLiteral("report: --date takes a date YYYY-MM-DD");
        // The text is kept, not the date; RequestOf converts it again and can count on it being
        // valid.
        parsed.date = value;
    } else if (arg == QLatin1String("--sheet")) {
        parsed.sheet = value;
    } else if (arg == QLatin1String("--days")) {
        static const QRegularExpression range(QStringLiteral("^([0-9]{1,3})-([0-9]{1,3})$"));
        const QRegularExpressionMatch m = range.match(value);
        // A text of the wrong form becomes 0 and 0 and fails the test below, so one message serves
        // for bad form and bad range. "5-3" fails as TO is below FROM; "7-7" is a single day.
        const int from = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int to = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (from < 1 || to < from)
            return QStringLiteral("report: --days takes FROM-TO, 1 <= FROM <= TO <= 999");
        parsed.days = std::make_pair(from, to);
    } else if (arg == QLatin1String("--categories")) {
        const auto list = NumberList(value, 1, 15);
        if (!list)
            return QStringLiteral("report: --categories takes category numbers N,N,... from 1 to 15");
        // The set drops repeats and sorts: "3,1,3" becomes 1 and 3.
        parsed.categories = std::set<int>(list->begin(), list->end());
    }
    return QString();
}

bool IsSchedule(const ReportArgs &parsed)
{
    return parsed.kind == QLatin1String("schedule") || parsed.kind == QLatin1String("oneline");
}

// The options of the kind that take a value.
bool TakesValue(const QString &arg, const ReportArgs &parsed)
{
    // --pdf goes with every kind, the others with their own. An option of another kind, such as
    // --strips for a callsheet, ends up as an unknown option.
    return arg == QLatin1String("--pdf") || (arg == QLatin1String("--strips") && parsed.kind == QLatin1String("breakdown"))
           || ((arg == QLatin1String("--date") || arg == QLatin1String("--sheet")) && parsed.kind == QLatin1String("callsheet"))
           || (arg == QLatin1String("--days") && IsSchedule(parsed))
           || (arg == QLatin1String("--categories") && parsed.kind == QLatin1String("elements"));
}

// The arguments after the kind, one by one.
QString ParseOptions(const QStringList &args, ReportArgs &parsed)
{
    QStringList seen;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // A lone "-" counts as a file name, not an option. An empty word leaves in empty and is
        // reported by ParseArgs as no input file.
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
            // The file after --values is optional, so it is taken only once the input is known.
            // "oneline a.kvf --values b.json" writes b.json, while "oneline --values a.kvf" reads
            // a.kvf and prints to standard output.
            if (!parsed.in.isEmpty() && i + 1 < args.size() && !args[i + 1].startsWith(u'-'))
                parsed.valuesOut = args[++i];
            continue;
        }
        if (arg == QLatin1String("--all-days") && IsSchedule(parsed)) {
            parsed.allDays = true;
            continue;
        }
        if (!TakesValue(arg, parsed))
            return QStringLiteral("report: unknown option %1 for %2").arg(arg, parsed.kind);
        // The next word is taken as the value even if it begins with a dash; only a missing or
        // empty one is refused.
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            return QStringLiteral("report: %1 needs a value").arg(arg);
        // Advancing i here consumes the value, so the loop does not see it again as an input file.
        const QString error = ParseValue(arg, args[++i], parsed);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QString ParseArgs(const QStringList &args, ReportArgs &parsed)
{
    if (args.isEmpty())
        return QStringLiteral("report: no report kind (breakdown, callsheet, schedule, oneline, elements)");
    parsed.kind = args[0];
    static const QStringList kinds{"breakdown", "callsheet", "schedule", "oneline", "elements"};
    if (!kinds.contains(parsed.kind))
        return QStringLiteral("report: unknown report kind %1").arg(parsed.kind);
    const QString error = ParseOptions(args, parsed);
    if (!error.isEmpty())
        return error;
    if (parsed.in.isEmpty())
        return QStringLiteral("report: no input file");
    // Equal sides mean both outputs or neither: true and true is the conflict, false and false is
    // no output at all.
    if (parsed.values == !parsed.pdf.isEmpty())
        return parsed.values ? QStringLiteral("report: --values and --pdf cannot go together")
                             : QStringLiteral("report: no output (--values [OUT.json] or --pdf OUT.pdf)");
    // The same pattern for the call sheet: exactly one of --date and --sheet must be filled in.
    if (parsed.kind == QLatin1String("callsheet") && parsed.date.isEmpty() == parsed.sheet.isEmpty())
        return parsed.date.isEmpty() ? QStringLiteral("report: callsheet needs --date YYYY-MM-DD or --sheet FILE.kvc")
                                     : QStringLiteral("report: --date and --sheet cannot go together");
    return QString();
}

kv::ReportKind KindOf(const QString &kind)
{
    if (kind == QLatin1String("breakdown"))
        return kv::ReportKind::Breakdown;
    if (kind == QLatin1String("callsheet"))
        return kv::ReportKind::CallSheet;
    if (kind == QLatin1String("schedule"))
        return kv::ReportKind::ShootingSchedule;
    if (kind == QLatin1String("oneline"))
        return kv::ReportKind::Oneline;
    // Reached by "elements" alone, as ParseArgs has refused unknown kinds. A new kind needs its
    // own test above, or it would be built as this one.
    return kv::ReportKind::ElementSummary;
}

kv::ReportRequest RequestOf(const ReportArgs &parsed, const kv::Schedule &s)
{
    kv::ReportRequest request;
    if (parsed.kind == QLatin1String("breakdown"))
        request.Strips = parsed.strips ? *parsed.strips : kv::AllStrips(s);
    // Set for every kind; kinds that do not take --all-days keep shooting days only.
    request.Range.ShootingDaysOnly = !parsed.allDays;
    if (parsed.days) {
        request.Range.All = false;
        request.Range.From = parsed.days->first;
        request.Range.To = parsed.days->second;
    }
    if (parsed.categories)
        request.Categories = *parsed.categories;
    request.SheetFile = parsed.sheet;
    if (!parsed.date.isEmpty()) {
        // Both calls work on the same sheet, which is set up for the date before the proposal is
        // made. With --sheet this is skipped and SheetFile names the source instead.
        kv::StartCallSheet(request.Sheet, s, kv::DateNumberOf(QDate::fromString(parsed.date, Qt::ISODate)));
        kv::ProposeCallSheet(request.Sheet, s);
    }
    // Only the PDF needs the pages.
    request.LayOut = !parsed.values;
    return request;
}

// The PDF writer allocates and frees a page's buffers again for every page: left to itself, the
// allocator hands them back to the system and maps them anew each time (a tenth of the time of
// a long report). This process ends when the file is written, so it keeps them.
void KeepFreedMemory()
{
#ifdef __GLIBC__
    // Blocks below 32 MiB now come from the heap instead of a mapping of their own, and up to 64
    // MiB free at its top is kept. The first setting alone would not do, as the heap would still
    // be trimmed after each page.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

int Output(kv::ReportBuild &built, const ReportArgs &parsed)
{
    // The values path returns in each case, so what follows is for the PDF alone.
    if (parsed.values) {
        const QByteArray json = kv::ReportValuesJson(built.Filled);
        if (parsed.valuesOut.isEmpty()) {
            return WriteStandardOutput(json, QStringLiteral("report"));
        }
        if (!kv::SaveBytesSafely(parsed.valuesOut, json)) {
            PrintError(QStringLiteral("report: cannot write %1").arg(parsed.valuesOut));
            return ExitRefused;
        }
        return ExitOk;
    }
    // Has to come before the writing, as it only affects allocations and frees made afterwards.
    KeepFreedMemory();
    QString error;
    if (!kv::WriteReportPdf(built.Document, parsed.pdf, 1, &error)) {
        PrintError(QStringLiteral("report: ") + error);
        return ExitRefused;
    }
    // The pages that fit are written; the records left out make it a refusal all the same.
    // (Writing laid the document out to its end, so whether it was cut is known.)
    if (built.Document.Cut()) {
        PrintError(QStringLiteral("report: ") + kv::ReportCutMessage());
        return ExitRefused;
    }
    return ExitOk;
}

// A call sheet for a day nothing is shot on is still written, marked so; the user is told.
void WarnOfRestDay(kv::ReportBuild &built, kv::ReportKind kind)
{
    if (kind != kv::ReportKind::CallSheet)
        return;
    // Whether it is a rest day is read from the filled-in report, not worked out again from the
    // schedule. If either field is not found, there is no warning.
    const kv::ReportItem *mark = built.Filled.FindField(QStringLiteral("RestDayField"));
    const kv::ReportItem *date = built.Filled.FindField(QStringLiteral("DateField"));
    if (mark && date && mark->Values.value(0) == kv::RestDayMark)
        PrintError(QStringLiteral("report: %1 is a rest day: the call sheet is marked %2")
                       .arg(date->Values.value(0), kv::RestDayMark));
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
    const kv::ReportKind kind = KindOf(parsed.kind);
    // Breakdown sheets need no start date, so the strips are the first thing to check.
    if (kind == kv::ReportKind::Breakdown && parsed.strips)
        for (int n : *parsed.strips)
            if (n > s.StripCount) {
                // ParseValue could only hold the numbers against kv::MaxStrips, as the schedule
                // was not open yet. With 40 strips, "12,41" passes there and is refused here.
                PrintError(QStringLiteral("report: the schedule has no strip %1").arg(n));
                return ExitRefused;
            }
    kv::ReportBuild built = kv::BuildReport(kind, s, RequestOf(parsed, s));
    switch (built.Error) {
    case kv::ReportError::None:
        // The warning goes to stderr, so it does not mix with JSON on standard output, and it
        // leaves the exit status to Output.
        WarnOfRestDay(built, kind);
        return Output(built, parsed);
    case kv::ReportError::NeedsStartDate:
        PrintError(QStringLiteral("report: the schedule has no production start date"));
        return ExitRefused;
    // These three share the message that the build left in built.Message, printed below.
    case kv::ReportError::BadCallSheetFile:
    case kv::ReportError::TemplateMissing:
    case kv::ReportError::TemplateUnreadable:
        break;
    }
    PrintError(built.Message);
    return ExitRefused;
}

} // namespace kvtool
