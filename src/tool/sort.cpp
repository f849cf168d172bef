#include "tool/commands.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/sortstrips.h"

#include <optional>
#include <vector>

namespace kvtool {

namespace {

constexpr int MaxKeys = 3;

struct SortArgs {
    QString in;
    QString out;
    // Highest priority first; the dialog's defaults unless --keys says otherwise.
    std::vector<kv::SortColumn> keys = {kv::DefaultHighKey, kv::DefaultMidKey, kv::DefaultLowKey};
};

bool ParseKeys(const QString &text, SortArgs &parsed, QString &error)
{
    const QStringList words = text.split(QLatin1Char(','));
    if (words.size() > MaxKeys) {
        error = QStringLiteral("sort: at most %1 keys").arg(MaxKeys);
        return false;
    }
    parsed.keys.clear();
    for (const QString &word : words) {
        const std::optional<kv::SortColumn> key = kv::SortColumnFromWord(word);
        if (!key) {
            error = QStringLiteral("sort: unknown key \"%1\" (strip, scene, location, daynight, intext or synopsis)")
                        .arg(word);
            return false;
        }
        parsed.keys.push_back(*key);
    }
    return true;
}

// "IN [--keys K,K,K] -o OUT" in any order.
bool ParseSortArgs(const QStringList &args, SortArgs &parsed, QString &error)
{
    bool haveIn = false, haveOut = false, haveKeys = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("-o") || arg == QLatin1String("--keys")) {
            bool &seen = arg == QLatin1String("-o") ? haveOut : haveKeys;
            if (seen || i + 1 >= args.size()) {
                error = seen ? QStringLiteral("sort: %1 given twice").arg(arg)
                             : QStringLiteral("sort: %1 needs a value").arg(arg);
                return false;
            }
            seen = true;
            const QString &value = args[++i];
            if (arg == QLatin1String("-o"))
                parsed.out = value;
            else if (!ParseKeys(value, parsed, error))
                return false;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("sort: unknown option %1").arg(arg);
            return false;
        } else if (haveIn) {
            error = QStringLiteral("sort: more than one input file");
            return false;
        } else {
            parsed.in = arg;
            haveIn = true;
        }
    }
    if (!haveIn || !haveOut) {
        error = !haveIn ? QStringLiteral("sort: no input file") : QStringLiteral("sort: no output file (-o OUT.kvf)");
        return false;
    }
    return true;
}

} // namespace

int RunSort(const QStringList &args)
{
    SortArgs parsed;
    QString error;
    if (!ParseSortArgs(args, parsed, error))
        return UsageError(error);

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.in))
        return ExitRefused;
    // "&Sort" with these keys, then OK answered Yes.
    kv::SortPreview preview = kv::BuildSortPreview(schedule);
    const auto key = [&parsed](size_t i) {
        return i < parsed.keys.size() ? std::optional<kv::SortColumn>(parsed.keys[i]) : std::nullopt;
    };
    kv::SortPreviewByKeys(preview, parsed.keys[0], key(1), key(2));
    kv::ApplySortedOrder(schedule, preview);
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.out);
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
