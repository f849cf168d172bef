/*
 * Sorts one command's words into its input file, option values and flags, and stops at the first
 * fault with a message. ParseArguments goes from left to right, looking each option up among those
 * that take a value and then among the flags. Only after the last word does OutputOverInput
 * compare the files named, since an output may be given before the input it would replace.
 */
#include "tool/arguments.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace kvtool {

namespace {

// The pointer leads into command.values and holds only while that vector is unchanged; null means
// the word may still be a flag.
const ValueOption *FindValueOption(const CommandArguments &command, const QString &name)
{
    const auto it = std::find_if(command.values.begin(), command.values.end(),
                                 [&name](const ValueOption &option) { return option.name == name; });
    return it == command.values.end() ? nullptr : &*it;
}

// True for an option word; a lone "-" is a file name (standard input by custom).
bool IsOption(const QString &arg)
{
    return arg.startsWith(QLatin1Char('-')) && arg.size() > 1;
}

// Both name one existing file (hard links and other spellings of a path included).
bool SameFile(const QString &a, const QString &b)
{
    // stat follows symbolic links, so a link and its target count as one file. A file that does
    // not exist yet gives false, which is why two outputs are also compared by SamePath.
    struct stat sa {}, sb {};
    return stat(QFile::encodeName(a).constData(), &sa) == 0 && stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The same path once made absolute and clean ("a/./b", "a//b"); links aside.
bool SamePath(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// An output that would replace one of the command's inputs, or two outputs into one file,
// where the second write would destroy the first.
QString OutputOverInput(const CommandArguments &command, const ParsedArguments &parsed)
{
    QStringList inputs{parsed.input};
    for (const ValueOption &option : command.values) {
        if (option.readsFile && parsed.values.contains(option.name))
            inputs << parsed.values.value(option.name);
    }
    for (const ValueOption &option : command.values) {
        if (!option.output || !parsed.values.contains(option.name))
            continue;
        const QString out = parsed.values.value(option.name);
        for (const QString &in : inputs) {
            // Comparing existing files is enough here, as an output that does not exist yet cannot
            // replace an input.
            if (SameFile(in, out))
                return command.command + QStringLiteral(": %1 names the input file %2").arg(option.name, in);
        }
    }
    QStringList outputs;
    for (const ValueOption &option : command.values) {
        if (!option.output || !parsed.values.contains(option.name))
            continue;
        const QString out = parsed.values.value(option.name);
        for (const ValueOption &earlier : command.values) {
            // Stopping at the option itself compares each pair once and names the one earlier in
            // the table first. The addresses can be compared because both loops refer into the
            // same vector.
            if (&earlier == &option)
                break;
            if (!earlier.output || !parsed.values.contains(earlier.name))
                continue;
            const QString other = parsed.values.value(earlier.name);
            if (SamePath(other, out) || SameFile(other, out))
                return command.command + QStringLiteral(": %1 and %2 name the same file %3").arg(earlier.name, option.name, out);
        }
    }
    return QString();
}

} // namespace

bool ParseArguments(const CommandArguments &command, const QStringList &args, ParsedArguments &parsed,
                    QString &error)
{
    parsed = ParsedArguments();
    const QString prefix = command.command + QStringLiteral(": ");
    bool haveInput = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!IsOption(arg)) {
            if (haveInput) {
                error = prefix + QStringLiteral("more than one %1").arg(command.input);
                return false;
            }
            parsed.input = arg;
            haveInput = true;
        } else if (const ValueOption *option = FindValueOption(command, arg)) {
            const bool seen = parsed.values.contains(arg);
            // The length test must come first, as it guards args[i + 1]. The next word is taken as
            // the value even if it begins with "-"; an empty one is refused only for outputs and
            // options with refuseEmpty.
            const bool missing = i + 1 >= args.size()
                || ((option->refuseEmpty || option->output) && args[i + 1].isEmpty());
            if (seen || missing) {
                error = prefix + (seen ? QStringLiteral("%1 given twice").arg(arg)
                                       : QStringLiteral("%1 needs %2").arg(arg, option->needs));
                return false;
            }
            // Moving i on keeps the value from being read again as an input or option.
            const QString &value = args[++i];
            if (option->check) {
                // The message is passed on without the prefix because the check puts the command's
                // name in front itself.
                error = option->check(value);
                if (!error.isEmpty())
                    return false;
            }
            parsed.values.insert(arg, value);
        } else if (command.flags.contains(arg)) {
            if (parsed.flags.contains(arg)) {
                error = prefix + QStringLiteral("%1 given twice").arg(arg);
                return false;
            }
            parsed.flags.insert(arg);
        } else {
            error = prefix + QStringLiteral("unknown option %1").arg(arg);
            return false;
        }
    }
    if (!haveInput) {
        error = prefix + QStringLiteral("no %1").arg(command.input);
        return false;
    }
    // On success this also empties error, so no earlier message is left in it.
    error = OutputOverInput(command, parsed);
    return error.isEmpty();
}

} // namespace kvtool
