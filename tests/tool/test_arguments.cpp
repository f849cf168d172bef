/*
 * Runs ParseArguments over tables of argument lists and checks either the parsed input, values and
 * flags or the exact error message. TestCommand describes the made-up command that the earlier
 * tests parse against; the last test builds its own, whose options name files to read or write.
 * Words are read from the left up to the first fault, and a missing input can show only once the
 * words run out. The last test makes real files, since whether two paths reach one file depends on
 * the file system.
 */
#include "tool/arguments.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

using namespace kvtool;

namespace {

// A command with every kind of option: a file-name option, one that refuses an empty word,
// one whose value is checked as it is met, and two flags.
CommandArguments TestCommand(QStringList *checked = nullptr)
{
    // An empty word is a fault for --csv alone, so -o "" is accepted. An option without needs,
    // such as --level, gets the general wording: with no word after it the message is "cmd:
    // --level needs a value".
    return {
        .command = QStringLiteral("cmd"),
        .values = {{.name = QStringLiteral("-o"), .needs = QStringLiteral("a file name")},
                   {.name = QStringLiteral("--csv"), .needs = QStringLiteral("a file name"), .refuseEmpty = true},
                   {.name = QStringLiteral("--level"),
                    .check = [checked](const QString &value) {
                        // The lambda copies the pointer, so a list passed in must outlive the
                        // returned command.
                        if (checked)
                            checked->append(value);
                        // An empty string accepts the value; other text refuses it and becomes the
                        // whole error message, so it carries the "cmd: " prefix itself.
                        return value == QLatin1String("bad") ? QStringLiteral("cmd: --level is bad") : QString();
                    }}},
        .flags = {QStringLiteral("--bw"), QStringLiteral("--no-date")},
    };
}

std::string Text(const QString &s)
{
    return s.toStdString();
}

TEST(ArgumentsTest, ReadsTheInputTheValuesAndTheFlags)
{
    const struct {
        const char *what;
        QStringList args;
        QString input;
        QMap<QString, QString> values;
        QStringList flags;
    } cases[] = {
        {"input first", {"in", "-o", "out"}, "in", {{"-o", "out"}}, {}},
        {"input last", {"-o", "out", "in"}, "in", {{"-o", "out"}}, {}},
        {"input between options", {"--bw", "in", "--level", "3", "-o", "out"}, "in",
         {{"--level", "3"}, {"-o", "out"}}, {"--bw"}},
        {"a lone dash is a file", {"-", "-o", "out"}, "-", {{"-o", "out"}}, {}},
        {"a value may look like an option", {"in", "-o", "--bw"}, "in", {{"-o", "--bw"}}, {}},
        {"an empty value where it may be", {"in", "-o", ""}, "in", {{"-o", ""}}, {}},
        {"only the input", {"in"}, "in", {}, {}},
        {"both flags", {"--no-date", "in", "--bw"}, "in", {}, {"--bw", "--no-date"}},
        {"option names are exact", {"in", "--csv", "a.csv"}, "in", {{"--csv", "a.csv"}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ParsedArguments parsed;
        QString error;
        ASSERT_TRUE(ParseArguments(TestCommand(), c.args, parsed, error)) << Text(error);
        EXPECT_EQ(Text(parsed.input), Text(c.input));
        // The loop below would miss a value that was parsed but is not in the row, so the sizes
        // must match too.
        EXPECT_EQ(parsed.values.size(), c.values.size());
        for (auto it = c.values.begin(); it != c.values.end(); ++it) {
            EXPECT_TRUE(parsed.has(it.key())) << Text(it.key());
            EXPECT_EQ(Text(parsed.value(it.key())), Text(it.value()));
        }
        // Flags may be given in another order than the row expects: "both flags" passes --no-date
        // before --bw, so the copy is sorted before comparing.
        QStringList flags(parsed.flags.begin(), parsed.flags.end());
        flags.sort();
        EXPECT_EQ(flags, c.flags);
        // has must tell an absent option from an empty value: after in -o "" it is true for -o and
        // false for --csv and --level.
        for (const QString &absent : {QStringLiteral("--csv"), QStringLiteral("--level"), QStringLiteral("-o")}) {
            if (!c.values.contains(absent)) {
                EXPECT_FALSE(parsed.has(absent)) << Text(absent);
            }
        }
    }
}

TEST(ArgumentsTest, TheFirstFaultGivesTheMessage)
{
    // A lone dash counts as an input, so a -o out - has two. The percent sign in --50% has to
    // reach the message unchanged. --level bad without an input reports the bad value, because the
    // missing input is found only after the last word.
    const struct {
        QStringList args;
        const char *error;
    } cases[] = {
        {{}, "cmd: no input file"},
        {{"-o", "out"}, "cmd: no input file"},
        {{"--bw"}, "cmd: no input file"},
        {{"a", "b"}, "cmd: more than one input file"},
        {{"a", "-o", "out", "-"}, "cmd: more than one input file"},
        {{"in", "-o"}, "cmd: -o needs a file name"},
        {{"in", "--level"}, "cmd: --level needs a value"},
        {{"in", "--csv", ""}, "cmd: --csv needs a file name"},
        {{"in", "--csv"}, "cmd: --csv needs a file name"},
        {{"in", "-o", "x", "-o", "y"}, "cmd: -o given twice"},
        {{"in", "-o", "", "-o", "y"}, "cmd: -o given twice"},
        // Given twice is the fault even when the second has no value either.
        {{"in", "-o", "x", "-o"}, "cmd: -o given twice"},
        {{"in", "--bw", "--bw"}, "cmd: --bw given twice"},
        {{"in", "--colour"}, "cmd: unknown option --colour"},
        {{"in", "-O", "out"}, "cmd: unknown option -O"},
        {{"in", "--50%"}, "cmd: unknown option --50%"},
        // Words are read in order and the first fault stops the reading.
        {{"--colour", "a", "b"}, "cmd: unknown option --colour"},
        {{"a", "b", "--colour"}, "cmd: more than one input file"},
        {{"--level", "bad", "a", "b"}, "cmd: --level is bad"},
        {{"a", "b", "--level", "bad"}, "cmd: more than one input file"},
        {{"--level", "bad"}, "cmd: --level is bad"},
        {{"in", "--level", "bad", "--level", "bad"}, "cmd: --level is bad"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Text(c.args.join(QLatin1Char(' '))));
        ParsedArguments parsed;
        QString error;
        EXPECT_FALSE(ParseArguments(TestCommand(), c.args, parsed, error));
        EXPECT_EQ(Text(error), c.error);
    }
}

TEST(ArgumentsTest, ChecksEachValueOnceAsItIsMet)
{
    QStringList checked;
    ParsedArguments parsed;
    QString error;
    ASSERT_TRUE(ParseArguments(TestCommand(&checked), {"--level", "7", "in", "-o", "3"}, parsed, error));
    EXPECT_EQ(checked, QStringList{"7"});

    // Nothing after a refused value is read, and an option without its value is not checked;
    // what an earlier reading found is no part of the next.
    checked.clear();
    // parsed still holds the input and --level 7 from the reading above; if they were kept,
    // --level bad would count as a repeat here.
    EXPECT_FALSE(ParseArguments(TestCommand(&checked), {"--level", "bad", "--level", "2"}, parsed, error));
    EXPECT_EQ(checked, QStringList{"bad"});
    checked.clear();
    EXPECT_FALSE(ParseArguments(TestCommand(&checked), {"in", "--level"}, parsed, error));
    EXPECT_TRUE(checked.isEmpty());
}

TEST(ArgumentsTest, MessagesNameTheInputAsTheCommandDoes)
{
    // TestCommand leaves input unset, and the messages then say "input file". Setting it replaces
    // those words, so "cmd: no input file" becomes "import: no script file".
    CommandArguments command = TestCommand();
    command.command = QStringLiteral("import");
    command.input = QStringLiteral("script file");
    const struct {
        QStringList args;
        const char *error;
    } cases[] = {
        {{"-o", "out"}, "import: no script file"},
        {{"a", "b", "-o", "out"}, "import: more than one script file"},
        {{"a", "-o"}, "import: -o needs a file name"},
        {{"a", "--x"}, "import: unknown option --x"},
    };
    for (const auto &c : cases) {
        ParsedArguments parsed;
        QString error;
        EXPECT_FALSE(ParseArguments(command, c.args, parsed, error));
        EXPECT_EQ(Text(error), c.error);
    }
}

// An output must never replace an input, whatever the path looks like.
TEST(ArgumentsTest, AnOutputIsNeverEmptyNorAnInput)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.kvf"), list = dir.filePath("list.txt");
    for (const QString &path : {in, list}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A hard link is a second name for the same file with nothing in the path to show it, so
    // comparing names, even tidied ones, would let -o hard.kvf replace in.kvf.
    ASSERT_EQ(::link(QFile::encodeName(in).constData(), QFile::encodeName(dir.filePath("hard.kvf")).constData()), 0);
    // A path marked output may match neither the input, nor the file of a readsFile option, nor
    // another output. No option sets refuseEmpty here, yet -o "" is refused, as an output must
    // have a name.
    const CommandArguments command = {
        .command = QStringLiteral("conform"),
        .values = {{.name = QStringLiteral("-o"), .needs = QStringLiteral("a file name"), .output = true},
                   {.name = QStringLiteral("--order"), .needs = QStringLiteral("a file name"), .readsFile = true},
                   {.name = QStringLiteral("--changes"), .needs = QStringLiteral("a file name"), .output = true}},
    };
    const QString dotted = dir.path() + "/./in.kvf";
    const QString out = dir.filePath("out.kvf");
    // An empty error means the row is accepted. A clash with the input quotes the input as typed,
    // so the dotted row reports in and not dotted. When two outputs clash, the row that types
    // --changes first still names -o first, as in values, and quotes the path of --changes.
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{in, "-o", ""}, "conform: -o needs a file name"},
        {{in, "-o", in}, "conform: -o names the input file " + in},
        {{"-o", dotted, in}, "conform: -o names the input file " + in},
        {{in, "-o", dir.filePath("hard.kvf")}, "conform: -o names the input file " + in},
        {{in, "--order", list, "-o", list}, "conform: -o names the input file " + list},
        {{in, "--order", list, "-o", dir.filePath("new.kvf")}, ""},
        // Two outputs into one file, existing or not: the second write would destroy the first.
        {{in, "-o", out, "--changes", out}, "conform: -o and --changes name the same file " + out},
        {{in, "--changes", dir.path() + "//out.kvf", "-o", out},
         "conform: -o and --changes name the same file " + dir.path() + "//out.kvf"},
        {{in, "-o", out, "--changes", dir.filePath("changes.csv")}, ""},
    };
    for (const auto &c : cases) {
        ParsedArguments parsed;
        QString error;
        EXPECT_EQ(ParseArguments(command, c.args, parsed, error), c.error.isEmpty()) << Text(error);
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
