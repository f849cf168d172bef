#include "core/import/plaintextimport.h"

#include "core/document/linereader.h"
#include "core/document/regularfile.h"
#include "core/document/schedule.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace kv {

namespace {

// How many characters the time of day cuts off from its blank on: for any ordinary heading
// the rest of the line.
constexpr int TimeOfDayCut = 99;
constexpr int MaxCueBlanks = 5;

// A time-of-day word as it stands in a heading: after a blank ("KITCHEN - DAY") or after two
// hyphens ("KITCHEN--DAY", as many scripts write it).
struct TimeWord {
    QString AfterBlank, AfterDashes;
};

// The word lists as the line steps compare them, all in capitals. Empty words would match
// every line and are left out.
struct WordPatterns {
    QList<TimeWord> Day, Night;
    QStringList Ignore;

    WordPatterns(const QStringList &day, const QStringList &night, const QStringList &ignore)
        : Day(TimeWords(day)), Night(TimeWords(night)), Ignore(Capitals(ignore))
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
    static QList<TimeWord> TimeWords(const QStringList &words)
    {
        QList<TimeWord> out;
        for (const QString &w : Capitals(words))
            out.append({QLatin1Char(' ') + w, QLatin1String("--") + w});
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

// Does s[0..end) end in a letter of any script? Accents written as combining marks after their
// letter (a decomposed "É") belong to it, and a letter outside the basic plane is one character.
bool EndsWithLetter(const QString &s, qsizetype end)
{
    qsizetype base = end;
    while (base > 0 && s[base - 1].isMark())
        --base;
    if (base < end && base > 0)
        return LetterBefore(s, base);
    return base == end && LetterBefore(s, end);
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

// The first place where the word stands after its blank or its hyphens, or -1.
qsizetype FindTimeWord(const QString &s, const TimeWord &word)
{
    const qsizetype blank = s.indexOf(word.AfterBlank);
    const qsizetype dashes = s.indexOf(word.AfterDashes);
    if (blank < 0 || dashes < 0)
        return std::max(blank, dashes);
    return std::min(blank, dashes);
}

QString TakeTimeOfDay(QString &s, const WordPatterns &words)
{
    QString dn = QStringLiteral("?");
    const auto cut = [&s, &dn](const QList<TimeWord> &list, const QString &value) {
        for (const TimeWord &w : list) {
            const qsizetype pos = FindTimeWord(s, w);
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

// The name of a cue line without the extensions in brackets at its end ("BOB (V.O.)",
// "BOB (O.S.) (CONT'D)"): they say how the line is heard, not who speaks it.
QString WithoutCueExtensions(QString s)
{
    while (s.endsWith(QLatin1Char(')'))) {
        const qsizetype open = s.lastIndexOf(QLatin1Char('('));
        if (open < 0 || s.indexOf(QLatin1Char(')'), open) != s.size() - 1)
            break;
        s.truncate(open);
        while (!s.isEmpty() && IsBlankOrControl(s.back()))
            s.chop(1);
    }
    return s;
}

// The character a cleaned capital line names, or nothing when it is no cue.
std::optional<QString> CueCharacter(const QString &s, const WordPatterns &words)
{
    const QString name = WithoutCueExtensions(s);
    if (!IsCapitalLine(name) || name.count(QLatin1Char(' ')) > MaxCueBlanks)
        return std::nullopt;
    for (QChar c : {u'!', u'?', u':', u'('}) {
        if (name.contains(c))
            return std::nullopt;
    }
    for (const QString &w : words.Ignore) {
        if (name.contains(w))
            return std::nullopt;
    }
    return name;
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
    while (end > 1 && !EndsWithLetter(s, end))
        --end;
    s.truncate(end);
    return s.trimmed();
}

std::optional<QString> CueCharacter(const QString &s, const QStringList &ignoreWords)
{
    return CueCharacter(s, WordPatterns({}, {}, ignoreWords));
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
                } else if (const std::optional<QString> name = CueCharacter(s, words);
                           name && !builder.AddCharacter(*name)) {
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
