/*
 * Turns a parsed screenplay into scene strips and elements of a schedule. The paragraphs are first
 * laid out on pages of a fixed number of lines, which gives each one a running line number counted
 * from 0. A heading's number gives its page, and the distance to the next heading gives the
 * scene's length, unless the script states these itself. The import then walks the paragraphs in
 * script order and hands headings, cues and tags to a ScriptBuilder, which is finished with the
 * layout's end line. A layout made earlier can be passed in to save the second pass.
 */
#include "core/import/screenplay.h"

#include "core/document/schedule.h"

#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace kv {

namespace {

// The page of the usual screenplay format, in characters of Courier 12 pt (ten to the inch)
// measured from the 1.5 inch left margin.
constexpr int FullWidth = 60;  // headings and action: 1.5" to 7.5"
constexpr int CueIndent = 22;  // cues start at 3.7"
constexpr int DialogueIndent = 10;       // dialogue from 2.5" ...
constexpr int DialogueWidth = 35;        // ... to 6"
constexpr int ParentheticalIndent = 16;  // parentheticals from 3.1" ...
constexpr int ParentheticalWidth = 25;   // ... to 5.6"
constexpr int TransitionWidth = 20;      // set flush right

// The screenplay tokens: the plain-text import's, with INT./EXT without its second full stop,
// I/E, and EST (an establishing shot, outside).
const IntExtToken ScreenplayTokens[] = {
    {QStringLiteral("INT./EXT. "), QStringLiteral("I/E")}, {QStringLiteral("INT./EXT "), QStringLiteral("I/E")},
    {QStringLiteral("INT/EXT "), QStringLiteral("I/E")},   {QStringLiteral("INT/EXT. "), QStringLiteral("I/E")},
    {QStringLiteral("I/E. "), QStringLiteral("I/E")},      {QStringLiteral("I/E "), QStringLiteral("I/E")},
    {QStringLiteral("INT "), QStringLiteral("I")},         {QStringLiteral("INT. "), QStringLiteral("I")},
    {QStringLiteral("EXT "), QStringLiteral("E")},         {QStringLiteral("EXT. "), QStringLiteral("E")},
    {QStringLiteral("EST "), QStringLiteral("E")},         {QStringLiteral("EST. "), QStringLiteral("E")},
};

// Dialogue and parentheticals follow their cue directly; lyrics do get a blank line. The unprinted
// kinds also give true here, but the layout skips them before it asks.
bool BlankBefore(ParagraphKind kind)
{
    return kind != ParagraphKind::Dialogue && kind != ParagraphKind::Parenthetical;
}

bool Printed(ParagraphKind kind)
{
    return kind != ParagraphKind::Synopsis && kind != ParagraphKind::PageBreak;
}

// A heading or a cue on the last line of a page would stand alone: it goes to the next page.
bool KeptWithNext(ParagraphKind kind)
{
    return kind == ParagraphKind::SceneHeading || kind == ParagraphKind::Character;
}

// Takes the wrapped line, not the paragraph, because flush right and centred lines are placed by
// their own length: "CUT TO:" has 7 characters and starts at 60 - 7 = 53.
int Indent(ParagraphKind kind, const QString &line)
{
    switch (kind) {
    case ParagraphKind::Character:
        return CueIndent;
    case ParagraphKind::Dialogue:
    case ParagraphKind::Lyrics:
        return DialogueIndent;
    case ParagraphKind::Parenthetical:
        return ParentheticalIndent;
    case ParagraphKind::Transition:
        return std::max(0, FullWidth - int(line.size()));
    case ParagraphKind::Centered:
        return std::max(0, (FullWidth - int(line.size())) / 2);
    default:
        return 0;
    }
}

// A scene's length from its lines: whole eighths cut down, never below one eighth.
double PagesOfLines(int lines, int linesPerPage)
{
    // With 54 lines to the page, 20 lines give 160 / 54 = 2 eighths, or 0.25; 3 lines give 0 and
    // are raised to one eighth. linesPerPage must not be 0; the caller here has already raised it
    // to at least 1.
    return double(std::max<qint64>(1, qint64(lines) * 8 / linesPerPage)) / 8;
}

// The elements of a paragraph's breakdown tags, after its own heading or cue; a cast tag
// names its character as a cue does. False when the element table is full.
bool AddTags(ScriptBuilder &builder, const Screenplay &script, const ScriptParagraph &p)
{
    for (int t : p.Tags) {
        // Tags are indexes into the script's tag list; one outside it is passed over and does not
        // stop the import.
        if (t < 0 || t >= script.Tags.size())
            continue;
        const ScriptTag &tag = script.Tags[t];
        const QString label = tag.Category == 1 ? CueName(tag.Label) : tag.Label;
        if (!label.isEmpty() && !builder.AddTagged(tag.Category, label))
            return false;
    }
    return true;
}

} // namespace

int ParagraphWidth(ParagraphKind kind)
{
    switch (kind) {
    case ParagraphKind::Character:
        return FullWidth - CueIndent;
    case ParagraphKind::Dialogue:
    case ParagraphKind::Lyrics:
        return DialogueWidth;
    case ParagraphKind::Parenthetical:
        return ParentheticalWidth;
    case ParagraphKind::Transition:
        return TransitionWidth;
    case ParagraphKind::Synopsis:
    case ParagraphKind::PageBreak:
        return 0;
    default:
        return FullWidth;
    }
}

// Fills lines greedily and keeps the written line breaks. Runs of blanks shrink to one and leading
// blanks are lost. The result has at least one line, even for empty text, so a printed paragraph
// takes up room on the page.
QStringList WrapParagraph(const QString &text, int width)
{
    QStringList out;
    // With a width of 0 the loop that breaks long words would cut nothing off and never end.
    width = std::max(1, width);
    for (const QString &written : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : written.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && line.size() + 1 + word.size() <= width) {
                line += QLatin1Char(' ') + word;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            // A word longer than the line is broken where the line ends.
            while (word.size() > width) {
                // At width 35 a word of 80 characters gives two full lines, and the remaining 10
                // start the next line, where further words may join them.
                out << word.left(width);
                word.remove(0, width);
            }
            line = word;
        }
        out << line;  // an empty written line still takes a line
    }
    return out;
}

ScreenplayLayout LayOutScreenplay(const Screenplay &script, int linesPerPage, bool withText)
{
    const int perPage = std::max(1, linesPerPage);
    ScreenplayLayout layout;
    layout.LinesPerPage = perPage;
    layout.FirstLine.reserve(script.Paragraphs.size());
    int page = 0, row = 0;
    bool printedAny = false;
    const auto newPage = [&] {
        // The page number line goes into the text only and takes no row, so positions in Text are
        // not the layout's line numbers. The first page gets none.
        ++page;
        row = 0;
        if (withText)
            layout.Text << QString(FullWidth - 3, QLatin1Char(' ')) + QString::number(page + 1) + QLatin1Char('.');
    };
    const auto advance = [&] {
        // The page turns as soon as it is full, so row is below perPage whenever a paragraph
        // starts.
        if (++row >= perPage)
            newPage();
    };
    for (const ScriptParagraph &p : script.Paragraphs) {
        // At the top of a page a break does nothing, so a page that has just filled up is not
        // followed by an empty one.
        if ((p.Kind == ParagraphKind::PageBreak || p.NewPage) && row > 0)
            newPage();
        if (!Printed(p.Kind)) {
            // An unprinted paragraph gets the number of the next free line and moves nothing.
            layout.FirstLine << page * perPage + row;
            continue;
        }
        // Blank lines that would open a page are left out.
        if (BlankBefore(p.Kind) && printedAny && row > 0) {
            if (withText)
                layout.Text << QString();
            advance();
        }
        // Checked after the blank line, which may itself have brought the heading to the last row.
        // On pages of one line every row is the last, and moving on would only waste pages.
        if (KeptWithNext(p.Kind) && row == perPage - 1 && perPage > 1)
            newPage();
        layout.FirstLine << page * perPage + row;
        for (const QString &line : WrapParagraph(p.Text, ParagraphWidth(p.Kind))) {
            if (withText)
                layout.Text << QString(Indent(p.Kind, line), QLatin1Char(' ')) + line;
            advance();
        }
        printedAny = true;
    }
    layout.EndLine = page * perPage + row;
    return layout;
}

SceneHeading MapSceneHeading(const QString &heading, const QStringList &dayWords, const QStringList &nightWords)
{
    SceneHeading out;
    // The trailing blank lets a token end the heading ("EXT.").
    QString s = CleanLine(heading).toUpper() + QLatin1Char(' ');
    // The tokens are in upper case, hence the raised heading; one that yields no token gets "?".
    out.IntExt = TakeIntExt(s, ScreenplayTokens).value_or(QStringLiteral("?"));
    out.DayNight = TakeTimeOfDay(s, dayWords, nightWords);
    out.Location = HeadingLocation(s);
    return out;
}

// Drops everything in parentheses, nested ones included, then one trailing "^": "MARY (V.O.) ^"
// becomes "MARY". An unclosed "(" drops the rest of the cue, and a stray ")" is ignored. A cue
// that is all parentheses gives an empty name, which the callers skip.
QString CueName(const QString &cue)
{
    QString name;
    int depth = 0;
    for (QChar c : cue) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            name += c;
    }
    name = name.trimmed();
    if (name.endsWith(QLatin1Char('^')))
        name.chop(1);
    return name.simplified();
}

// Reads whole pages, eighths or both: "2" gives 16, "3/8" gives 3, "1 2/8" gives 8 + 2 = 10. Other
// text gives nullopt. The digit limits keep the sum far from overflow.
std::optional<int> ParseEighths(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(?:(\\d{1,4})(?:\\s+(\\d{1,2})/8)?|(\\d{1,2})/8)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The third group is set only when the text is a fraction alone.
    if (m.hasCaptured(3))
        return m.captured(3).toInt();
    return m.captured(1).toInt() * 8 + (m.hasCaptured(2) ? m.captured(2).toInt() : 0);
}

ScriptImportResult ImportScreenplay(Schedule &schedule, const Screenplay &script,
                                    const PlainTextImportOptions &options, ImportProgress *progress,
                                    const ScreenplayLayout *laidOut)
{
    const int perPage = std::max(1, options.LinesPerPage);
    // The page arithmetic needs the same page length, and the lookups need one entry per
    // paragraph. Only these are compared, so the caller must pass the layout of this very script.
    const bool reuse = laidOut && laidOut->LinesPerPage == perPage
                       && laidOut->FirstLine.size() == script.Paragraphs.size();
    const ScreenplayLayout layout = reuse ? *laidOut : LayOutScreenplay(script, perPage);
    const QList<ScriptParagraph> &paras = script.Paragraphs;
    const int count = int(paras.size());

    // Each heading's scene runs to the next heading (or the end): its first synopsis line and
    // the line where it ends, found in one pass from the back.
    QList<int> sceneEnd(count, layout.EndLine);
    QList<QString> synopsis(count);
    {
        int end = layout.EndLine;
        QString firstSynopsis;
        for (int i = count - 1; i >= 0; --i) {
            // Going backwards, an earlier synopsis replaces a later one, so the first after the
            // heading remains. One that stands before the first heading is dropped.
            if (paras[i].Kind == ParagraphKind::Synopsis && !paras[i].Text.trimmed().isEmpty())
                firstSynopsis = paras[i].Text.trimmed();
            if (paras[i].Kind == ParagraphKind::SceneHeading) {
                sceneEnd[i] = end;
                synopsis[i] = firstSynopsis;
                end = layout.FirstLine[i];
                firstSynopsis.clear();
            }
        }
    }

    ScriptImportResult result;
    ScriptBuilder builder(schedule, perPage, progress);
    // An empty title or author leaves what the schedule already has.
    if (!script.Title.isEmpty())
        schedule.ProdTitle = script.Title;
    if (!script.Author.isEmpty())
        schedule.ScriptBy = script.Author;
    if (progress)
        progress->started(count);
    try {
        for (int i = 0; i < count; ++i) {
            const ScriptParagraph &p = paras[i];
            if (p.Kind == ParagraphKind::SceneHeading) {
                SceneHeading heading = MapSceneHeading(p.Text, options.DayWords, options.NightWords);
                const int first = layout.FirstLine[i];
                heading.SceneNo = p.SceneNo.trimmed();
                heading.ScriptPage = p.Page.trimmed().isEmpty() ? QString::number(first / perPage + 1)
                                                                : p.Page.trimmed();
                heading.Synopsis = synopsis[i];
                heading.Pages = p.LengthEighths ? double(*p.LengthEighths) / 8
                                                : PagesOfLines(sceneEnd[i] - first, perPage);
                if (!builder.AddHeading(heading, first)) {
                    result = {ImportOutcome::Stopped, ImportStripsFullText(p.SourceLine)};
                    break;
                }
            } else if (p.Kind == ParagraphKind::Character) {
                const QString name = CueName(p.Text);
                if (!name.isEmpty() && !builder.AddCharacter(name)) {
                    result = {ImportOutcome::Stopped, ImportElementsFullText(p.SourceLine)};
                    break;
                }
            }
            if (!AddTags(builder, script, p)) {
                result = {ImportOutcome::Stopped, ImportElementsFullText(p.SourceLine)};
                break;
            }
            if (progress)
                progress->lineDone(i);
        }
        // Also reached after a full table has ended the loop, so the scenes taken up to then are
        // finished too; an exception skips it.
        builder.Finish(layout.EndLine);
    } catch (const std::exception &) {
        result = {ImportOutcome::Failed, ImportErrorMessage};
    }
    // Set last, because the assignments above replace the whole result; the counts are filled in
    // for stopped and failed imports as well.
    result.Strips = schedule.StripCount;
    result.Elements = schedule.ElementCount;
    return result;
}

} // namespace kv
