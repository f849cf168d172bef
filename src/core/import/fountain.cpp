#include "core/import/fountain.h"

#include <QRegularExpression>

namespace kv {

namespace {

struct SourceLine {
    QString Text;
    int Line = 0;  // 0-based line of the file
};

// Removes every complete span open ... close from the text, keeping its line breaks so that
// lines keep their numbers; `touched` marks the lines a span covered. An opening without its
// closing (or, for notes, with a blank line before it) is left as written: a slip of the pen
// must not hide the rest of the script.
void RemoveSpans(QString &text, QList<bool> &touched, QLatin1StringView open, QLatin1StringView close,
                 bool stopAtBlankLine)
{
    QString out;
    out.reserve(text.size());
    int line = 0;
    qsizetype pos = 0;
    qsizetype nextClose = -2;  // cached searches, so unclosed openings stay linear
    qsizetype nextBlank = -2;
    const auto copy = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (text[i] == u'\n')
                ++line;
        }
        out += QStringView(text).sliced(from, to - from);
    };
    for (;;) {
        const qsizetype start = text.indexOf(open, pos);
        if (start < 0)
            break;
        if (nextClose != -1 && nextClose < start + open.size())
            nextClose = text.indexOf(close, start + open.size());
        if (nextClose < 0)
            break;  // nothing closes from here on
        if (stopAtBlankLine && nextBlank != -1 && nextBlank < start)
            nextBlank = text.indexOf(QLatin1StringView("\n\n"), start);
        if (stopAtBlankLine && nextBlank >= 0 && nextBlank < nextClose) {
            copy(pos, start + open.size());
            pos = start + open.size();
            continue;
        }
        copy(pos, start);
        touched[line] = true;
        const qsizetype end = nextClose + close.size();
        for (qsizetype i = start; i < end; ++i) {
            if (text[i] == u'\n') {
                out += u'\n';
                touched[++line] = true;
            }
        }
        pos = end;
    }
    copy(pos, text.size());
    text = out;
}

QList<SourceLine> WithoutNotesAndBoneyard(const QStringList &lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    QList<bool> touched(lines.size() + 1, false);
    RemoveSpans(text, touched, QLatin1StringView("/*"), QLatin1StringView("*/"), false);
    RemoveSpans(text, touched, QLatin1StringView("[["), QLatin1StringView("]]"), true);
    QList<SourceLine> out;
    out.reserve(lines.size());
    int n = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A line that held only a note or the boneyard is gone, not blank.
        if (!(touched[n] && line.trimmed().isEmpty()))
            out.append({line, n});
        ++n;
    }
    return out;
}

bool IsBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// Capitals outside brackets, with at least one letter: a cue, or a transition.
bool IsUpperText(const QString &s)
{
    bool letter = false;
    int depth = 0;
    for (QChar c : s) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (depth == 0 && c.isLetter()) {
            if (c.isLower())
                return false;
            letter = true;
        }
    }
    return letter;
}

QString WithoutEmphasis(QString s)
{
    s.remove(QLatin1Char('*'));
    s.remove(QLatin1Char('_'));
    return s.simplified();
}

const QRegularExpression &HeadingStart()
{
    static const QRegularExpression re(QStringLiteral("^(?:INT\\.?/EXT|INT|EXT|EST|I/E)(?:[.\\s]|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The title page: "Key: value" lines (values may go on in indented lines) up to the first
// blank line, when the first line names one of the usual keys. Returns the first body line.
int ReadTitlePage(const QList<SourceLine> &lines, Screenplay &out)
{
    static const QRegularExpression keyLine(QStringLiteral("^([A-Za-z][A-Za-z ]{0,30}):(.*)$"));
    static const QStringList firstKeys = {"title", "credit", "author", "authors", "source", "draft date",
                                          "date", "contact", "copyright", "notes", "revision"};
    if (lines.isEmpty())
        return 0;
    const QRegularExpressionMatch first = keyLine.match(lines[0].Text);
    if (!first.hasMatch() || !firstKeys.contains(first.captured(1).trimmed().toLower()))
        return 0;
    QString key;
    QStringList value;
    const auto store = [&] {
        const QString v = WithoutEmphasis(value.join(QLatin1Char(' ')));
        if (key == QLatin1String("title") && out.Title.isEmpty())
            out.Title = v;
        else if ((key == QLatin1String("author") || key == QLatin1String("authors")) && out.Author.isEmpty())
            out.Author = v;
        value.clear();
    };
    int i = 0;
    for (; i < lines.size(); ++i) {
        const QString &t = lines[i].Text;
        if (IsBlank(t)) {
            ++i;
            break;
        }
        const QRegularExpressionMatch m = keyLine.match(t);
        if (m.hasMatch()) {
            store();
            key = m.captured(1).trimmed().toLower();
            value << m.captured(2).trimmed();
        } else if (t.startsWith(QLatin1Char('\t')) || t.startsWith(QLatin1String("   "))) {
            value << t.trimmed();
        } else {
            break;  // not a title page line: the script begins here
        }
    }
    store();
    return i;
}

} // namespace

Screenplay ParseFountain(const QStringList &source)
{
    static const QRegularExpression sceneNumber(QStringLiteral("\\s*#([A-Za-z0-9.\\-]{1,20})#\\s*$"));
    static const QRegularExpression pageBreak(QStringLiteral("^={3,}$"));

    Screenplay out;
    const QList<SourceLine> lines = WithoutNotesAndBoneyard(source);
    const int n = int(lines.size());
    int i = ReadTitlePage(lines, out);
    bool prevBlank = true;

    const auto add = [&out](ParagraphKind kind, const QString &text, int line) {
        ScriptParagraph p;
        p.Kind = kind;
        p.Text = text;
        p.SourceLine = line;
        out.Paragraphs.append(p);
        return &out.Paragraphs.last();
    };
    const auto nextBlank = [&](int at) { return at + 1 >= n || IsBlank(lines[at + 1].Text); };
    // The lines up to the next blank one, from `at` on, as one paragraph; i moves past them.
    const auto block = [&](int at, QString first) {
        QStringList text{first};
        while (at + 1 < n && !IsBlank(lines[at + 1].Text))
            text << lines[++at].Text.trimmed();
        i = at;
        return text.join(QLatin1Char('\n'));
    };
    const auto heading = [&](QString text, int line) {
        ScriptParagraph *p = add(ParagraphKind::SceneHeading, QString(), line);
        const QRegularExpressionMatch m = sceneNumber.match(text);
        if (m.hasMatch()) {
            p->SceneNo = m.captured(1);
            text.truncate(m.capturedStart());
        }
        p->Text = text.trimmed();
    };
    const auto dialogue = [&](int at) {
        // Dialogue and parentheticals follow the cue up to a blank line; a line of two blanks
        // is an empty line within the speech.
        while (at + 1 < n && (!IsBlank(lines[at + 1].Text) || lines[at + 1].Text == QLatin1String("  "))) {
            const SourceLine &l = lines[++at];
            const QString t = l.Text.trimmed();
            if (t.startsWith(QLatin1Char('(')))
                add(ParagraphKind::Parenthetical, t, l.Line);
            else if (!out.Paragraphs.isEmpty() && out.Paragraphs.last().Kind == ParagraphKind::Dialogue)
                out.Paragraphs.last().Text += QLatin1Char('\n') + t;
            else
                add(ParagraphKind::Dialogue, t, l.Line);
        }
        i = at;
    };

    for (; i < n; ++i) {
        const QString &raw = lines[i].Text;
        const int line = lines[i].Line;
        if (IsBlank(raw)) {
            prevBlank = true;
            continue;
        }
        const QString s = raw.trimmed();
        const bool before = prevBlank;
        prevBlank = false;
        if (pageBreak.match(s).hasMatch()) {
            add(ParagraphKind::PageBreak, QString(), line);
        } else if (s.startsWith(QLatin1Char('='))) {
            add(ParagraphKind::Synopsis, s.mid(1).trimmed(), line);
        } else if (s.startsWith(QLatin1Char('#'))) {
            // A section: the script's outline, not printed.
        } else if (s.startsWith(QLatin1Char('.')) && s.size() > 1 && s[1] != u'.') {
            heading(s.mid(1), line);
        } else if (s.startsWith(QLatin1Char('!'))) {
            add(ParagraphKind::Action, block(i, s.mid(1)), line);
        } else if (s.startsWith(QLatin1Char('@'))) {
            add(ParagraphKind::Character, s.mid(1).trimmed(), line);
            dialogue(i);
        } else if (s.startsWith(QLatin1Char('~'))) {
            QStringList text{s.mid(1).trimmed()};
            while (i + 1 < n && lines[i + 1].Text.trimmed().startsWith(QLatin1Char('~')))
                text << lines[++i].Text.trimmed().mid(1).trimmed();
            add(ParagraphKind::Lyrics, text.join(QLatin1Char('\n')), line);
        } else if (s.startsWith(QLatin1Char('>')) && s.endsWith(QLatin1Char('<')) && s.size() >= 2) {
            add(ParagraphKind::Centered, s.mid(1, s.size() - 2).trimmed(), line);
        } else if (s.startsWith(QLatin1Char('>'))) {
            add(ParagraphKind::Transition, s.mid(1).trimmed(), line);
        } else if (before && nextBlank(i) && HeadingStart().match(s).hasMatch()) {
            heading(s, line);
        } else if (before && nextBlank(i) && IsUpperText(s) && s.endsWith(QLatin1String("TO:"))) {
            add(ParagraphKind::Transition, s, line);
        } else if (before && !nextBlank(i) && IsUpperText(s) && !HeadingStart().match(s).hasMatch()) {
            // (A heading without its blank line after is action, not a cue.)
            add(ParagraphKind::Character, s, line);
            dialogue(i);
        } else {
            add(ParagraphKind::Action, block(i, s), line);
        }
    }
    return out;
}

} // namespace kv
