#include "tool/arguments.h"

#include <algorithm>

namespace kvtool {

namespace {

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
            const bool missing = i + 1 >= args.size() || (option->refuseEmpty && args[i + 1].isEmpty());
            if (seen || missing) {
                error = prefix + (seen ? QStringLiteral("%1 given twice").arg(arg)
                                       : QStringLiteral("%1 needs %2").arg(arg, option->needs));
                return false;
            }
            const QString &value = args[++i];
            if (option->check) {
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
    return true;
}

} // namespace kvtool
