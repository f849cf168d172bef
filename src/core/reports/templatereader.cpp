/*
 * Turns the bytes of a template into a tree of nodes. ParseTemplate cuts the bytes into lines;
 * TreeReader walks them with a stack of the objects still open, and hands the text after each '='
 * to a ValueScanner, which may ask for further lines when a string goes on. The first fault ends
 * the reading: the half-built tree is dropped and the fault becomes one error text with file name
 * and line.
 */
#include "core/reports/templatereader.h"

#include "core/document/linereader.h"

#include <QRegularExpression>

#include <cmath>

namespace kv::reporttemplate {

// A line of 0 or less stands for a fault of the whole file, such as its size, and leaves the
// number out.
QString TemplateError(const QString &fileName, int line, const QString &message)
{
    if (line <= 0)
        return QStringLiteral("%1: %2").arg(fileName, message);
    return QStringLiteral("%1(%2): %3").arg(fileName).arg(line).arg(message);
}

namespace {

// '$' counts as a start so that a colour such as $00FFFFFF is read as a name, not as a number.
bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Also tells number() that a number runs on into other text, which is why digits and '.' belong
// here.
bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('.');
}

// Reads the values of one property line; the text may continue on further lines of a string
// joined with '+'.
class ValueScanner {
public:
    ValueScanner(const QString &text) : m_text(text) {}

    // Steps over blanks first, so blanks after a value do not count as further text.
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // One value at the current position.
    std::optional<Value> value(int depth = 0)
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return fail(QStringLiteral("a value is missing"));
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
            return string();
        // A sign or a dot settles on a number here, so "-x" is a bad number rather than an
        // unexpected character.
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
            return number();
        if (IsIdentStart(c))
            return ident();
        // group() reads its items with depth 1, so a bracket inside a bracket ends here and the
        // recursion goes no deeper.
        if (c == QLatin1Char('[') || c == QLatin1Char('('))
            return depth > 0 ? fail(QStringLiteral("lists cannot hold lists")) : group(c);
        return fail(QStringLiteral("unexpected character '%1'").arg(c));
    }

    // A string whose last part ended with '+': the next line's text goes on from here.
    bool wantsMore() const { return m_wantsMore; }
    // Swaps in the next line and reads a string from its start, adding it to v. A '+' opening that
    // line is passed over. On a fault v keeps its earlier text and error() holds the reason.
    bool appendContinuation(const QString &line, Value &v)
    {
        m_text = line;
        m_pos = 0;
        // Cleared before string() runs, which sets it again when this line ends with '+' too; that
        // is how a string runs over many lines.
        m_wantsMore = false;
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('+')) {
            ++m_pos;
            skipBlanks();
        }
        const std::optional<Value> more = string();
        if (!more)
            return false;
        v.text += more->text;
        return true;
    }

private:
    // Keeps the first message, the one nearest the cause. The nullopt it returns fits the optional
    // result of each reader here.
    std::nullopt_t fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return std::nullopt;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Joins quoted parts and character codes that touch: 'It''s'#13'two' gives It's, a carriage
    // return and two. After a blank only a '+' carries the string on, so ('a' 'b') is a list of
    // two strings.
    std::optional<Value> string()
    {
        Value v;
        v.type = Value::String;
        bool any = false;
        for (;;) {
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\'')) {
                ++m_pos;
                for (;;) {
                    if (m_pos >= m_text.size())
                        return fail(QStringLiteral("a string is not closed"));
                    const QChar c = m_text[m_pos++];
                    if (c != QLatin1Char('\'')) {
                        v.text += c;
                        continue;
                    }
                    // Two quotes in a row are one quote of the text; a single one closes the part.
                    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\'')) {
                        v.text += QLatin1Char('\'');
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                // Set for '' as well, so an empty string is a value and not a missing one.
                any = true;
            } else if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('#')) {
                ++m_pos;
                const qsizetype start = m_pos;
                // Seven digits are enough for the highest code, 0x10FFFF or 1114111, and keep the
                // number well within an unsigned int.
                while (m_pos < m_text.size() && m_text[m_pos].isDigit() && m_pos - start < 7)
                    ++m_pos;
                bool ok = false;
                const uint code = m_text.mid(start, m_pos - start).toUInt(&ok);
                // A '#' without digits fails in toUInt. Surrogate halves, D800 to DFFF, are
                // refused since they are no characters by themselves.
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return fail(QStringLiteral("a character code after # is not valid"));
                const char32_t ch = code;
                v.text += QString::fromUcs4(&ch, 1);
                any = true;
            } else {
                break;
            }
        }
        if (!any)
            return fail(QStringLiteral("a string is missing"));
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('+')) {
            ++m_pos;
            skipBlanks();
            // A '+' at the end of the line leaves the string open for appendContinuation; with
            // text after it, the rest is read by recursion, which may itself end in '+'.
            if (m_pos >= m_text.size())
                m_wantsMore = true;
            else if (const std::optional<Value> rest = string())
                v.text += rest->text;
            else
                return std::nullopt;
        }
        return v;
    }

    std::optional<Value> number()
    {
        // The match runs on the text from m_pos on, so '^' means the current position. "5." and
        // ".5" both pass, a lone "." does not.
        static const QRegularExpression form(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
        const QRegularExpressionMatch m = form.match(QStringView(m_text).mid(m_pos));
        if (!m.hasMatch())
            return fail(QStringLiteral("a number is not valid"));
        bool ok = false;
        const double n = m.captured(0).toDouble(&ok);
        m_pos += m.capturedLength(0);
        if (!ok || !std::isfinite(n))
            return fail(QStringLiteral("a number is not valid"));
        // Refuses what the pattern would cut short: "12ab" stops after 12 and "1.2.3" after 1.2,
        // each with an identifier character next.
        if (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
            return fail(QStringLiteral("a number is not valid"));
        Value v;
        v.type = Value::Number;
        v.number = n;
        return v;
    }

    // Called with a start character at m_pos, so the name has at least one character.
    std::optional<Value> ident()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
            ++m_pos;
        Value v;
        v.type = Value::Ident;
        v.text = m_text.mid(start, m_pos - start);
        return v;
    }

    // Reads up to the closing bracket, which must stand on the same line: a string inside that
    // ends with '+' cannot carry the group on to the next.
    std::optional<Value> group(QChar open)
    {
        const bool set = open == QLatin1Char('[');
        const QChar close = set ? QLatin1Char(']') : QLatin1Char(')');
        ++m_pos;
        Value v;
        v.type = set ? Value::Set : Value::List;
        for (;;) {
            skipBlanks();
            if (m_pos >= m_text.size())
                return fail(QStringLiteral("'%1' is not closed").arg(open));
            if (m_text[m_pos] == close) {
                ++m_pos;
                return v;
            }
            // From the second member on a comma is required, so [Bold Italic] is a fault. A comma
            // before the closing bracket is one too, because value() then meets the bracket.
            if (set && !v.items.empty()) {
                if (m_text[m_pos] != QLatin1Char(','))
                    return fail(QStringLiteral("set members are separated by commas"));
                ++m_pos;
            } else if (!set && m_text[m_pos] == QLatin1Char(',')) {
                ++m_pos;  // commas between list items are allowed too
            }
            std::optional<Value> item = value(1);
            if (!item)
                return std::nullopt;
            if (set && item->type != Value::Ident)
                return fail(QStringLiteral("a set holds names only"));
            v.items.push_back(std::move(*item));
        }
    }

    QString m_text;
    qsizetype m_pos = 0;
    QString m_error;
    bool m_wantsMore = false;
};

// Empty lines are kept, so that index + 1 is the line number in messages. A break at the very end
// adds no line.
QStringList SplitLines(const QByteArray &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // In UTF-8 these two bytes never occur inside a longer character, so the text can be cut
        // before it is decoded.
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << DecodeLine(text.mid(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << DecodeLine(text.mid(start));
    return lines;
}

struct Fault {
    int line = 0;
    QString message;
};

// The object tree, read line by line; each step gives the fault it met, if any.
class TreeReader {
public:
    explicit TreeReader(const QStringList &lines) : m_lines(lines) {}
    std::optional<Fault> read(std::unique_ptr<Node> &root);

private:
    std::optional<Fault> object(const QRegularExpressionMatch &obj, int lineNo, std::unique_ptr<Node> &root);
    // A value may go on over the following lines; i moves past them.
    std::optional<Fault> property(const QRegularExpressionMatch &prop, int &i);

    // Held by reference: the list must outlive the reader, as it does in ParseTemplate.
    const QStringList &m_lines;
    // Plain pointers into the tree that root owns. They stay valid while a children vector grows,
    // since it moves the unique_ptrs and not the nodes.
    std::vector<Node *> m_open;  // the objects not yet ended, outermost first
    // Counts the objects of the whole file and does not go down at an "end".
    int m_objects = 0;
};

std::optional<Fault> TreeReader::read(std::unique_ptr<Node> &root)
{
    static const QRegularExpression objectLine(
        QStringLiteral("^object\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*:\\s*([A-Za-z_][A-Za-z0-9_]*)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression propertyLine(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*)\\s*=(.*)$"));
    // property() moves i on to the last line it used, so the step here lands on the first unread
    // one.
    for (int i = 0; i < m_lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = m_lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        std::optional<Fault> fault;
        if (line.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
            if (m_open.empty())
                return Fault{lineNo, QStringLiteral("'end' without an object")};
            m_open.pop_back();
        } else if (const QRegularExpressionMatch obj = objectLine.match(line); obj.hasMatch()) {
            fault = object(obj, lineNo, root);
        } else if (line.startsWith(QLatin1String("object"), Qt::CaseInsensitive)) {
            return Fault{lineNo, QStringLiteral("an object line reads \"object Name: TKind\"")};
        } else if (const QRegularExpressionMatch prop = propertyLine.match(line); prop.hasMatch()) {
            fault = property(prop, i);
        } else {
            return Fault{lineNo, QStringLiteral("expected \"Name = value\", \"object\" or \"end\"")};
        }
        if (fault)
            return fault;
    }
    // An "end" closes the innermost object whichever was meant: with two objects and one "end",
    // the outer one is named here, with the line it began on.
    if (!m_open.empty())
        return Fault{m_open.back()->line, QStringLiteral("object %1 has no 'end'").arg(m_open.back()->name)};
    // Reached when the file held nothing but blank lines and comments.
    if (!root)
        return Fault{0, QStringLiteral("the file holds no report")};
    return std::nullopt;
}

std::optional<Fault> TreeReader::object(const QRegularExpressionMatch &obj, int lineNo, std::unique_ptr<Node> &root)
{
    // A root with nothing open has already ended, and a file holds one root only.
    if (root && m_open.empty())
        return Fault{lineNo, QStringLiteral("text after the end of the report")};
    // Counts the objects already open: with MaxDepth 16 the sixteenth level is accepted and the
    // seventeenth refused.
    if (static_cast<int>(m_open.size()) >= MaxDepth)
        return Fault{lineNo, QStringLiteral("objects are nested too deeply")};
    if (++m_objects > MaxObjects)
        return Fault{lineNo, QStringLiteral("too many objects")};
    auto node = std::make_unique<Node>();
    node->name = obj.captured(1);
    node->kind = obj.captured(2);
    node->line = lineNo;
    // Taken before the move, which leaves node empty.
    Node *raw = node.get();
    if (m_open.empty())
        root = std::move(node);
    else
        m_open.back()->children.push_back(std::move(node));
    m_open.push_back(raw);
    return std::nullopt;
}

// On success i stands on the value's last line, while the property keeps the line of its name.
std::optional<Fault> TreeReader::property(const QRegularExpressionMatch &prop, int &i)
{
    const int lineNo = i + 1;
    if (m_open.empty())
        return Fault{lineNo, QStringLiteral("a value outside any object")};
    ValueScanner scan(prop.captured(3));
    std::optional<Value> v = scan.value();
    while (v && scan.wantsMore()) {
        if (++i >= m_lines.size())
            return Fault{lineNo, QStringLiteral("a string ends with '+' and nothing follows")};
        // The next line is taken as it is: a blank line or a comment between the parts of a string
        // is a fault here.
        if (!scan.appendContinuation(m_lines[i].trimmed(), *v))
            break;
    }
    // After a failed continuation v still holds the first part, so failed() has to be asked as
    // well. By then i is the line that broke the string.
    if (!v || scan.failed())
        return Fault{i + 1, scan.error()};
    if (!scan.atEnd())
        return Fault{i + 1, QStringLiteral("text after the value")};
    // Repeated names are not merged; each is kept, in file order.
    m_open.back()->properties.push_back({prop.captured(1), std::move(*v), lineNo});
    if (m_open.back()->properties.size() > 1000)
        return Fault{lineNo, QStringLiteral("too many values in one object")};
    return std::nullopt;
}

} // namespace

ParseResult ParseTemplate(const QByteArray &bytes, const QString &fileName)
{
    ParseResult result;
    // Checked before the text is copied or split, so an oversized file costs no further work.
    if (bytes.size() > MaxTemplateBytes) {
        result.error = TemplateError(fileName, 0, QStringLiteral("the file is too large to be a template"));
        return result;
    }
    QByteArray text = bytes;
    // The UTF-8 byte order mark is dropped so that it does not become part of the first line.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QStringList lines = SplitLines(text);
    TreeReader reader(lines);
    if (const std::optional<Fault> fault = reader.read(result.root)) {
        // Objects read before the fault are dropped, so a result never has both a root and an
        // error.
        result.root.reset();
        result.error = TemplateError(fileName, fault->line, fault->message);
    }
    return result;
}

} // namespace kv::reporttemplate
