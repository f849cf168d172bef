#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kvtool {

// An option that takes the next word as its value.
struct ValueOption {
    QString name;
    // What the message says the option lacks: "board: --zoom needs a value".
    QString needs = QStringLiteral("a value");
    // An empty next word counts as no value.
    bool refuseEmpty = false;
    // The value names a file the command writes (never empty, never one of its inputs) or one
    // it reads besides the input.
    bool output = false;
    bool readsFile = false;
    // Runs as the value is met, so its message comes before any about later words; returns the
    // message (the command's name in front), empty when the value is good.
    std::function<QString(const QString &value)> check = {};
};

// What one command takes: one input file and its options, in any order.
struct CommandArguments {
    QString command;
    // How the messages name the input: "more than one script file".
    QString input = QStringLiteral("input file");
    std::vector<ValueOption> values = {};
    // Options that only switch something on.
    QStringList flags = {};
};

struct ParsedArguments {
    QString input;
    QHash<QString, QString> values;
    QSet<QString> flags;

    bool has(const QString &option) const { return values.contains(option) || flags.contains(option); }
    QString value(const QString &option) const { return values.value(option); }
};

// Reads the words after the command name into parsed (cleared first). False, with the message
// of the first fault set, for an option given twice or without its value, an unknown option, a
// second input or none, an output file that is empty or the same file as an input; the options a
// command cannot do without are its own to check.
bool ParseArguments(const CommandArguments &command, const QStringList &args, ParsedArguments &parsed,
                    QString &error);

} // namespace kvtool
