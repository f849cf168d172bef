#include "core/import/plaintextimport.h"

#include "core/document/linereader.h"
#include "core/document/regularfile.h"
#include "core/document/schedule.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace kv {

namespace {

// How many characters the time of day cuts off from its blank on: for any ordinary heading
// the rest of the line.
constexpr int TimeOfDayCut = 99;
constexpr int MaxCueBlanks = 5;

// The word lists as the line steps compare them: DAY and NIGHT words in capitals after a blank,
// ignore words in capitals. Empty words would match every line and are left out.
struct WordPatterns {
    QStringList Day, Night, Ignore;

    WordPatterns(const QStringList &day, const QStringList &night, const QStringList &ignore)
        : Day(AfterBlank(day)), Night(AfterBlank(night)), Ignore(Capitals(ignore))
    {
    }

    static QStringList Capitals(const QStringList &words)
    {
        QStringList out;
        for (const QString &w : words) {
            if (!w.isEmpty())
                out << w.toUpper();
        }
        return out;
    }
    static QStringList AfterBlank(const QStringList &words)
    {
        QStringList out = Capitals(words);
        for (QString &w : out)
            w.prepend(QLatin1Char(' '));
        return out;
    }
};

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

// Is the character before position pos a letter? (A surrogate pair counts as one character.)
bool LetterBefore(const QString &s, qsizetype pos)
{
    if (pos <= 0)
        return false;
    const QChar c = s[pos - 1];
    if (c.isLowSurrogate() && pos >= 2 && s[pos - 2].isHighSurrogate())
        return QChar::isLetter(QChar::surrogateToUcs4(s[pos - 2], c));
    return c.isLetter();
}

// The first place where the token begins a word, or -1.
qsizetype FindAtWordStart(const QString &s, const QString &token)
{
    for (qsizetype pos = s.indexOf(token); pos >= 0; pos = s.indexOf(token, pos + 1)) {
        if (!LetterBefore(s, pos))
            return pos;
    }
    return -1;
}

QString TakeTimeOfDay(QString &s, const WordPatterns &words)
{
    QString dn = QStringLiteral("?");
    const auto cut = [&s, &dn](const QStringList &patterns, const QString &value) {
        for (const QString &p : patterns) {
            const qsizetype pos = s.indexOf(p);
            if (pos >= 0) {
                dn = value;
                s.remove(pos, TimeOfDayCut);
            }
        }
    };
    cut(words.Night, QStringLiteral("N"));
    cut(words.Day, QStringLiteral("D"));
    return dn;
}

bool IsCharacterCue(const QString &s, const WordPatterns &words)
{
    if (s.count(QLatin1Char(' ')) > MaxCueBlanks)
        return false;
    for (QChar c : {u'!', u'?', u':', u'('}) {
        if (s.contains(c))
            return false;
    }
    for (const QString &w : words.Ignore) {
        if (s.contains(w))
            return false;
    }
    return true;
}

} // namespace

QStringList DefaultDayWords()
{
    return {QStringLiteral("DAY"),   QStringLiteral("MORNING"), QStringLiteral("SUNRISE"),
            QStringLiteral("EARLY"), QStringLiteral("SUNUP"),   QStringLiteral("SUN-UP"),
            QStringLiteral("AFTERNOON"), QStringLiteral("DAWN")};
}

QStringList DefaultNightWords()
{
    return {QStringLiteral("NIGHT"),  QStringLiteral("EVENING"), QStringLiteral("LATE"),
            QStringLiteral("SUNSET"), QStringLiteral("SUNDOWN"), QStringLiteral("SUN-DOWN"),
            QStringLiteral("DUSK")};
}

QStringList DefaultIgnoreWords()
{
    return {QStringLiteral("FADE IN"),     QStringLiteral("FADE IN."),    QStringLiteral("FADE OUT"),
            QStringLiteral("FADE OUT."),   QStringLiteral("CUT TO:"),     QStringLiteral("CUT TO"),
            QStringLiteral("CUT TO."),     QStringLiteral("DISSOLVE:"),   QStringLiteral("DISSOLVE"),
            QStringLiteral("DISSOLVE TO:"), QStringLiteral("DISSOLVE TO"), QStringLiteral("CUT"),
            QStringLiteral("THE END"),     QStringLiteral("END"),         QStringLiteral("FADE")};
}

const std::array<IntExtToken, 7> IntExtTokens = {{
    {QStringLiteral("INT./EXT. "), QStringLiteral("I/E")},
    {QStringLiteral("INT/EXT "), QStringLiteral("I/E")},
    {QStringLiteral("INT/EXT. "), QStringLiteral("I/E")},
    {QStringLiteral("INT "), QStringLiteral("I")},
    {QStringLiteral("INT. "), QStringLiteral("I")},
    {QStringLiteral("EXT "), QStringLiteral("E")},
    {QStringLiteral("EXT. "), QStringLiteral("E")},
}};

QString ScriptOpenErrorMessage(const QString &path)
{
    return QStringLiteral("Error opening ") + path + QStringLiteral(". Are you sure this is a plain text file?");
}

ScriptText ReadScriptFile(const QString &path)
{
    ScriptText text;
    const auto refuse = [&text, &path] {
        text = ScriptText{false, ScriptOpenErrorMessage(path), {}};
        return text;
    };
    // A device or pipe might never end; a regular file has a size to check first.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxScriptBytes)
        return refuse();
    QFile file;
    if (!OpenRegularFile(file, path))
        return refuse();
    LineReader reader(file);
    while (std::optional<QString> line = reader.next()) {
        // The file may have grown since its size was taken.
        if (text.Lines.size() >= MaxScriptLines || file.pos() > MaxScriptBytes)
            return refuse();
        text.Lines << *line;
    }
    if (reader.failed())
        return refuse();
    // Windows editors put a byte order mark before UTF-8 text; it is no part of the first line.
    if (!text.Lines.isEmpty() && text.Lines.first().startsWith(QChar(0xFEFF)))
        text.Lines.first().remove(0, 1);
    return text;
}

QString CleanLine(const QString &line)
{
    qsizetype first = 0;
    qsizetype end = line.size();
    while (first < end && IsBlankOrControl(line[first]))
        ++first;
    while (end > first && IsBlankOrControl(line[end - 1]))
        --end;
    return line.mid(first, end - first);
}

bool IsCapitalLine(const QString &s)
{
    if (s.size() <= 1)
        return false;
    for (QChar c : s) {
        if (c >= u'a' && c <= u'z')
            return false;
    }
    return true;
}

std::optional<QString> TakeIntExt(QString &s)
{
    return TakeIntExt(s, IntExtTokens);
}

std::optional<QString> TakeIntExt(QString &s, std::span<const IntExtToken> tokens)
{
    std::optional<QString> value;
    for (const IntExtToken &token : tokens) {
        const qsizetype pos = FindAtWordStart(s, token.Text);
        if (pos >= 0) {
            value = token.IntExt;
            s.remove(pos, token.Text.size());
        }
    }
    return value;
}

QString TakeTimeOfDay(QString &s, const QStringList &dayWords, const QStringList &nightWords)
{
    return TakeTimeOfDay(s, WordPatterns(dayWords, nightWords, {}));
}

QString HeadingLocation(QString s)
{
    qsizetype end = s.size();
    while (end > 1 && !(s[end - 1] >= u'A' && s[end - 1] <= u'Z'))
        --end;
    s.truncate(end);
    return s.trimmed();
}

bool IsCharacterCue(const QString &s, const QStringList &ignoreWords)
{
    return IsCharacterCue(s, WordPatterns({}, {}, ignoreWords));
}

ScriptImportResult ImportPlainTextLines(Schedule &schedule, const QStringList &lines,
                                        const PlainTextImportOptions &options, ImportProgress *progress)
{
    const WordPatterns words(options.DayWords, options.NightWords, options.IgnoreWords);
    ScriptImportResult result;
    ScriptBuilder builder(schedule, options.LinesPerPage, progress);
    if (progress)
        progress->started(int(lines.size()));
    int end = int(lines.size());
    try {
        for (int i = 0; i < int(lines.size()); ++i) {
            QString s = CleanLine(lines[i]);
            if (IsCapitalLine(s)) {
                if (const std::optional<QString> intExt = TakeIntExt(s)) {
                    SceneHeading heading;
                    heading.IntExt = *intExt;
                    heading.DayNight = TakeTimeOfDay(s, words);
                    heading.Location = HeadingLocation(s);
                    if (!builder.AddHeading(heading, i)) {
                        result = {ImportOutcome::Stopped, ImportStripsFullText(i)};
                        end = i;
                        break;
                    }
                } else if (IsCharacterCue(s, words) && !builder.AddCharacter(s)) {
                    result = {ImportOutcome::Stopped, ImportElementsFullText(i)};
                    end = i;
                    break;
                }
            }
            if (progress)
                progress->lineDone(i);
        }
        builder.Finish(end);
    } catch (const std::exception &) {
        // What was made so far stays; the builder's destructor runs the closing steps.
        result = {ImportOutcome::Failed, ImportErrorMessage};
    }
    result.Strips = schedule.StripCount;
    result.Elements = schedule.ElementCount;
    return result;
}

ScriptImportResult ImportPlainTextFile(Schedule &schedule, const PlainTextImportOptions &options,
                                       ImportProgress *progress)
{
    const ScriptText text = ReadScriptFile(options.FileName);
    if (!text.Ok)
        return {ImportOutcome::Unread, text.Message, schedule.StripCount, schedule.ElementCount};
    return ImportPlainTextLines(schedule, text.Lines, options, progress);
}

} // namespace kv
