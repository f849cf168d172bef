/*
 * Looks for a low-cost shooting order within a time limit, in two modes that share the option
 * parsing and the solver options. With --talent the input is a bare problem instance, which
 * RunTalent reads, solves and prints. Otherwise the input is a schedule: the order is worked out,
 * applied to the board and saved, and the costs are printed last, so figures on standard output
 * mean the file was written.
 */
#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/regularfile.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/dayorder.h"
#include "core/scheduling/talentscheduling.h"

#include <QFile>

#include <cmath>

namespace kvtool {

namespace {

// One day, in seconds.
constexpr double MaxTimeLimit = 86400;

QString CheckTimeLimit(const QString &value, double &seconds)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0 || v > MaxTimeLimit)
        return QStringLiteral("optimise: --time-limit must be a number of seconds above 0 and at most %1, not \"%2\"")
            .arg(MaxTimeLimit)
            .arg(value);
    seconds = v;
    return QString();
}

// "1, 4,9" gives 1, 4 and 9, as blanks around a number are trimmed. An empty piece, as in "1,,4",
// is refused because it does not convert. Order and repeats are kept, and whether the schedule has
// such a day is not checked here.
QString CheckKeepDays(const QString &value, std::vector<int> &days)
{
    days.clear();
    for (const QString &word : value.split(QLatin1Char(','))) {
        bool ok = false;
        const int day = word.trimmed().toInt(&ok);
        if (!ok || day < 1)
            return QStringLiteral("optimise: --keep-days takes shooting-day numbers from 1 up, such as 1,4,9; not \"%1\"")
                .arg(value);
        days.push_back(day);
    }
    return QString();
}

// A cost as a whole number when it is one, else with the decimals it needs (at most six).
QString Number(double value)
{
    const double rounded = std::round(value);
    // The tolerance grows with the value, since rounding errors in a large sum do too; for small
    // values it stays at 1e-9. So 1500.0000000001 prints as 1500.
    if (std::fabs(value - rounded) <= 1e-9 * std::max(1.0, std::fabs(value)))
        return QString::number(static_cast<long long>(rounded));
    QString text = QString::number(value, 'f', 6);
    // 12.5 goes from "12.500000" to "12.5". The loop stops at the point, so 20.0000001 becomes
    // "20." and then "20", keeping the zero that belongs to the number.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QByteArray Yes(bool yes)
{
    return yes ? "yes" : "no";
}

int RunTalent(const QString &path, const kv::TalentOptions &options)
{
    QFile file;
    if (!kv::OpenRegularFile(file, path)) {
        PrintError(QStringLiteral("optimise: cannot read %1").arg(path));
        return ExitRefused;
    }
    const QByteArray text = file.readAll();
    // readAll returns what it could read and does not itself report a failure, so a cut-off text
    // would otherwise be parsed as a whole one.
    if (file.error() != QFileDevice::NoError) {
        PrintError(QStringLiteral("optimise: cannot read %1").arg(path));
        return ExitRefused;
    }
    QString error;
    const std::optional<kv::TalentInstance> instance = kv::ReadTalentInstance(text, &error);
    if (!instance) {
        PrintError(path + QLatin1Char(':') + error);
        return ExitRefused;
    }
    const kv::TalentResult r = kv::SolveTalentScheduling(instance->problem, options);
    QByteArray out = "cost " + Number(r.cost).toUtf8() + "\nbound " + Number(r.bound).toUtf8() + "\noptimal "
                     + Yes(r.optimal) + "\norder";
    // The solver counts scenes from 0 and the output from 1: an order of 2, 0, 1 prints as "order
    // 3 1 2".
    for (int scene : r.order)
        out += ' ' + QByteArray::number(scene + 1);
    out += '\n';
    return WriteStandardOutput(out, QStringLiteral("optimise"));
}

} // namespace

int RunOptimise(const QStringList &args)
{
    // "--talent FILE [--time-limit S]" or "IN -o OUT [--time-limit S] [--keep-days N,N,...]".
    double seconds = 10;
    std::vector<int> keepDays;
    const CommandArguments command = {
        .command = QStringLiteral("optimise"),
        .values = {{.name = QStringLiteral("-o"), .needs = QStringLiteral("a file name"), .output = true},
                   {.name = QStringLiteral("--time-limit"),
                    .needs = QStringLiteral("a number of seconds"),
                    .check = [&seconds](const QString &value) { return CheckTimeLimit(value, seconds); }},
                   {.name = QStringLiteral("--keep-days"),
                    .needs = QStringLiteral("a list of shooting days"),
                    .check = [&keepDays](const QString &value) { return CheckKeepDays(value, keepDays); }}},
        .flags = {QStringLiteral("--talent")},
    };
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(command, args, parsed, error))
        return UsageError(error);
    kv::TalentOptions options;
    options.timeLimitSeconds = seconds;

    // --talent is a switch without a value of its own; the instance file arrives as the ordinary
    // input.
    if (parsed.has(QStringLiteral("--talent"))) {
        // --time-limit is not refused here, as it applies to both modes.
        if (parsed.has(QStringLiteral("-o")) || parsed.has(QStringLiteral("--keep-days")))
            return UsageError(QStringLiteral("optimise: --talent reads an instance and prints the order; it takes "
                                             "no -o or --keep-days"));
        return RunTalent(parsed.input, options);
    }
    if (!parsed.has(QStringLiteral("-o")))
        return UsageError(QStringLiteral("optimise: no output file (-o OUT.kvf)"));

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    kv::DayOrderRequest request;
    request.pinnedDays = keepDays;
    const kv::DayOrderOutcome outcome = kv::OptimiseDayOrder(schedule, request, options);
    if (!outcome.error.isEmpty()) {
        PrintError(QStringLiteral("optimise: ") + outcome.error);
        return ExitRefused;
    }
    // Only a warning: the order is still applied and saved, and the exit status is not changed by
    // it.
    if (!outcome.availabilityMet)
        PrintError(QStringLiteral("optimise: ") + kv::DayOrderNoFreeOrder);
    // A plan that cannot be applied ends the run before the save, so a schedule in doubt is not
    // written.
    if (!kv::ApplyDayOrder(schedule, outcome.plan, outcome.order)) {
        PrintError(QStringLiteral("optimise: the order found does not fit the board"));
        return ExitRefused;
    }
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.value(QStringLiteral("-o")));
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    const QByteArray out = "cost before " + Number(outcome.costBefore).toUtf8() + "\ncost after "
                           + Number(outcome.costAfter).toUtf8() + "\nbound " + Number(outcome.bound).toUtf8()
                           + "\noptimal " + Yes(outcome.optimal) + '\n';
    return WriteStandardOutput(out, QStringLiteral("optimise"));
}

} // namespace kvtool
