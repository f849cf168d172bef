/*
 * Sorts the strips of a schedule by one to three keys and saves the result under the name given by
 * -o. The keys start as the defaults and are replaced during argument parsing if --keys is there.
 * A preview is then built from the opened schedule, sorted, and applied back to it, and only after
 * that is the schedule saved. The input is not opened until the arguments are accepted.
 */
#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/sortstrips.h"

#include <optional>
#include <vector>

namespace kvtool {

namespace {

constexpr int MaxKeys = 3;

using SortKeys = std::vector<kv::SortColumn>;

// The keys, highest priority first, of "--keys K,K,K"; the message when one is refused.
QString ParseKeys(const QString &text, SortKeys &keys)
{
    const QStringList words = text.split(QLatin1Char(','));
    if (words.size() > MaxKeys)
        return QStringLiteral("sort: at most %1 keys").arg(MaxKeys);
    // Drops the defaults the caller put in, so "--keys scene" sorts by scene alone and not by
    // scene followed by two default keys.
    keys.clear();
    for (const QString &word : words) {
        const std::optional<kv::SortColumn> key = kv::SortColumnFromWord(word);
        if (!key)
            return QStringLiteral("sort: unknown key \"%1\" (strip, scene, location, daynight, intext or synopsis)")
                .arg(word);
        keys.push_back(*key);
    }
    return QString();
}

} // namespace

int RunSort(const QStringList &args)
{
    // "IN [--keys K,K,K] -o OUT" in any order; the dialog's default keys unless --keys says otherwise.
    SortKeys keys = {kv::DefaultHighKey, kv::DefaultMidKey, kv::DefaultLowKey};
    // A local table, because its check writes the accepted keys into the local variable keys.
    const CommandArguments command = {
        .command = QStringLiteral("sort"),
        .values = {{.name = QStringLiteral("-o"), .output = true},
                   {.name = QStringLiteral("--keys"),
                    .check = [&keys](const QString &value) { return ParseKeys(value, keys); }}},
    };
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(command, args, parsed, error))
        return UsageError(error);
    if (!parsed.has(QStringLiteral("-o")))
        return UsageError(QStringLiteral("sort: no output file (-o OUT.kvf)"));

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    // "&Sort" with these keys, then OK answered Yes.
    kv::SortPreview preview = kv::BuildSortPreview(schedule);
    // Gives no key for a place that was not filled. With "scene,strip", key(1) is strip and key(2)
    // is empty. The first key needs no such test, since splitting a text gives at least one word.
    const auto key = [&keys](size_t i) {
        return i < keys.size() ? std::optional<kv::SortColumn>(keys[i]) : std::nullopt;
    };
    kv::SortPreviewByKeys(preview, keys[0], key(1), key(2));
    kv::ApplySortedOrder(schedule, preview);
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.value(QStringLiteral("-o")));
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
