#include "core/import/fdx.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>
#include <vector>

namespace kv {

namespace {

constexpr int MaxDepth = 64;
// Entities are refused anyway; this caps what any other expansion may add.
constexpr int EntityExpansionLimit = 1024;

ParagraphKind KindOf(QStringView type)
{
    static const std::pair<QLatin1String, ParagraphKind> kinds[] = {
        {QLatin1String("Scene Heading"), ParagraphKind::SceneHeading},
        {QLatin1String("Character"), ParagraphKind::Character},
        {QLatin1String("Dialogue"), ParagraphKind::Dialogue},
        {QLatin1String("Parenthetical"), ParagraphKind::Parenthetical},
        {QLatin1String("Transition"), ParagraphKind::Transition},
        {QLatin1String("Lyrics"), ParagraphKind::Lyrics},
    };
    for (const auto &[name, kind] : kinds) {
        if (type == name)
            return kind;
    }
    // Action, General, Shot, Cast List, acts...: printed as action.
    return ParagraphKind::Action;
}

// A paragraph being read: what its Paragraph element and its children said so far.
struct OpenParagraph {
    ScriptParagraph Para;
    bool Body = false;       // of the script (not the title page)
    bool Typed = false;      // had a Type
    QString Summary;         // the scene's summary, from SceneProperties
    QStringList TagNumbers;  // the TagNumber of each tagged Text run (and of its summary's)
};

// What a Final Draft tag category stands for here: the element category (1..15), or 0 for the
// categories that make no element (Synopsis, Notes, Comments, Script Day, Unit, Sequence,
// Location) and for any category of the user's own. Names compare without case.
int CategoryOfTag(const QString &name)
{
    static const QHash<QString, int> categories = {
        {QStringLiteral("cast members"), 1},      {QStringLiteral("background actors"), 2},
        {QStringLiteral("stunts"), 3},            {QStringLiteral("vehicles"), 4},
        {QStringLiteral("props"), 5},             {QStringLiteral("art department"), 6},
        {QStringLiteral("set dressing"), 6},      {QStringLiteral("greenery"), 6},
        {QStringLiteral("animals"), 7},           {QStringLiteral("animal wrangler"), 7},
        {QStringLiteral("wardrobe"), 8},          {QStringLiteral("makeup/hair"), 9},
        {QStringLiteral("special effects"), 10},  {QStringLiteral("visual effects"), 10},
        {QStringLiteral("mechanical effects"), 10}, {QStringLiteral("sound"), 11},
        {QStringLiteral("music"), 11},            {QStringLiteral("camera"), 12},
        {QStringLiteral("special equipment"), 14}, {QStringLiteral("security"), 15},
        {QStringLiteral("additional labor"), 15}, {QStringLiteral("miscellaneous"), 15},
    };
    QString key = name.simplified().toCaseFolded();
    key.replace(QStringLiteral(" /"), QStringLiteral("/")).replace(QStringLiteral("/ "), QStringLiteral("/"));
    return categories.value(key, 0);
}

// A tag definition's label as an element's description: one line without control characters.
QString TagLabel(const QString &label)
{
    QString out = label;
    for (QChar &c : out) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return out.simplified();
}

// A text may carry tags of several categories, so a Tag names more than one definition; no
// more than this many are taken from one Tag, which bounds the work a crafted file can ask for.
constexpr int MaxDefinitionsPerTag = 64;

// The file's TagData: categories, definitions and tags by their ids and numbers.
struct TagData {
    QHash<QString, int> Categories;                      // category Id -> element category, 0 none
    QHash<QString, std::pair<QString, QString>> Definitions;  // definition Id -> category Id, label
    QHash<QString, QStringList> Tags;                    // tag Number -> definition Ids
};

// The title page as Final Draft writes it: centred paragraphs, the title first, the author
// after a "Written by" line (or in a line "by NAME").
void ReadTitlePage(const QStringList &texts, Screenplay &out)
{
    static const QRegularExpression byLine(QStringLiteral("^(?:(?:written|screenplay|teleplay|story)\\s+)?by:?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression byName(QStringLiteral("^by\\s+(.+)$"), QRegularExpression::CaseInsensitiveOption);
    bool authorNext = false;
    for (const QString &raw : texts) {
        const QString t = raw.simplified();
        if (t.isEmpty())
            continue;
        if (authorNext) {
            out.Author = t;
            return;
        }
        if (byLine.match(t).hasMatch()) {
            authorNext = true;
            continue;
        }
        if (const QRegularExpressionMatch m = byName.match(t); m.hasMatch() && !out.Title.isEmpty()) {
            out.Author = m.captured(1).trimmed();
            return;
        }
        if (out.Title.isEmpty())
            out.Title = t;
    }
}

// No Final Draft element has more than a dozen attributes; the XML reader's check for
// duplicates takes time in the square of their number, so a tag with very many is refused first.
constexpr int MaxAttributes = 1000;

// The 1-based line of the first tag with more than MaxAttributes attributes, else 0. A quick
// linear look at the bytes: '=' signs outside quoted values, inside a tag.
int LineOfCrowdedTag(const QByteArray &data)
{
    int line = 1, tagLine = 0, count = 0;
    char quote = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (!inTag) {
            // Character data up to the next tag.
            const qsizetype next = data.indexOf('<', i);
            const qsizetype stop = next < 0 ? data.size() : next;
            line += int(std::count(data.cbegin() + i, data.cbegin() + stop, '\n'));
            if (next < 0)
                break;
            i = next;
        }
        const char c = data[i];
        if (c == '\n')
            ++line;
        if (!inTag) {
            // Comments and CDATA may hold anything; skip them whole.
            const QByteArrayView rest = QByteArrayView(data).sliced(i);
            if (c == '<' && rest.startsWith("<!--")) {
                const qsizetype end = data.indexOf("-->", i + 4);
                line += int(rest.first((end < 0 ? data.size() : end) - i).count('\n'));
                i = end < 0 ? data.size() : end + 2;
            } else if (c == '<' && rest.startsWith("<![CDATA[")) {
                const qsizetype end = data.indexOf("]]>", i + 9);
                line += int(rest.first((end < 0 ? data.size() : end) - i).count('\n'));
                i = end < 0 ? data.size() : end + 2;
            } else if (c == '<') {
                inTag = true, tagLine = line, count = 0;
            }
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=' && ++count > MaxAttributes) {
            return tagLine;
        } else if (c == '>') {
            inTag = false;
        }
    }
    return 0;
}

// An element's name; the names the reader looks for share one string each, so the open
// elements of a large script cost no allocation apiece.
QString ElementName(QStringView name)
{
    static const QString known[] = {
        QStringLiteral("Text"),          QStringLiteral("Paragraph"),     QStringLiteral("SceneProperties"),
        QStringLiteral("Content"),       QStringLiteral("DualDialogue"),  QStringLiteral("Summary"),
        QStringLiteral("FinalDraft"),    QStringLiteral("TitlePage"),     QStringLiteral("TagData"),
        QStringLiteral("TagCategories"), QStringLiteral("TagCategory"),   QStringLiteral("TagDefinitions"),
        QStringLiteral("TagDefinition"), QStringLiteral("Tags"),          QStringLiteral("Tag"),
        QStringLiteral("DefId"),
    };
    for (const QString &k : known) {
        if (name == k)
            return k;
    }
    return name.toString();
}

// Qt's XML stream reader, as the script reader asks it: it reads any XML and says what is
// wrong with a damaged file.
class StreamXml {
public:
    using Attributes = QXmlStreamAttributes;

    explicit StreamXml(const QByteArray &data) : m_xml(data) { m_xml.setEntityExpansionLimit(EntityExpansionLimit); }

    bool atEnd() const { return m_xml.atEnd(); }
    QXmlStreamReader::TokenType readNext() { return m_xml.readNext(); }
    bool declaresEntities() const { return !m_xml.entityDeclarations().isEmpty(); }
    QStringView name() const { return m_xml.name(); }
    Attributes attributes() const { return m_xml.attributes(); }
    qint64 lineNumber() const { return m_xml.lineNumber(); }
    // The element's text, without that of the elements in it; its end is read too.
    QString readElementText() { return m_xml.readElementText(QXmlStreamReader::SkipChildElements); }
    bool hasError() const { return m_xml.hasError(); }
    QString errorString() const { return m_xml.errorString(); }

private:
    QXmlStreamReader m_xml;
};

// The XML that Final Draft writes, read straight from the decoded text: UTF-8 (with or without
// its byte order mark), the XML declaration or none, elements and attributes of ASCII names
// without prefixes, text with the five named entities and character references. It gives the
// stream reader's tokens and text for such a file, several times faster. At anything else
// (comments, CDATA, processing instructions, a DOCTYPE, another encoding, a fault of any kind)
// it gives up, and the stream reader reads the file instead.
class PlainXml {
public:
    class Attributes {
    public:
        QStringView value(QLatin1StringView name) const
        {
            for (qsizetype i = 0; i < m_count; ++i) {
                if (m_list[i].Name == name)
                    return m_list[i].value();
            }
            return {};
        }
        bool hasAttribute(QLatin1StringView name) const
        {
            for (qsizetype i = 0; i < m_count; ++i) {
                if (m_list[i].Name == name)
                    return true;
            }
            return false;
        }

    private:
        friend class PlainXml;
        struct Attribute {
            QStringView Name;
            QStringView Raw;  // the value as written, when it needs no change
            QString Decoded;  // else the value with its entities and white space replaced
            bool UseDecoded = false;
            QStringView value() const { return UseDecoded ? QStringView(Decoded) : Raw; }
        };
        std::vector<Attribute> m_list;  // reused from element to element
        qsizetype m_count = 0;
    };

    explicit PlainXml(const QByteArray &data)
    {
        QByteArrayView bytes(data);
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        if (!PlainBytes(bytes)) {
            m_gaveUp = true;
            return;
        }
        // A second byte order mark stays in the text, where the stream reader refuses it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        m_text = utf8.decode(bytes);
        if (utf8.hasError()) {
            m_gaveUp = true;
            return;
        }
        m_begin = m_p = m_lineFrom = reinterpret_cast<const char16_t *>(m_text.constData());
        m_end = m_p + m_text.size();
        m_gaveUp = !declaration();
    }

    bool atEnd() const { return m_gaveUp || m_done; }
    bool hasError() const { return m_gaveUp; }
    QString errorString() const { return QString(); }  // never shown: the stream reader reads the file
    bool declaresEntities() const { return false; }
    QStringView name() const { return m_name; }
    const Attributes &attributes() const { return m_attributes; }

    // As the stream reader counts: from 1, a line ending in LF, CR LF or CR.
    qint64 lineNumber()
    {
        for (; m_lineFrom < m_p; ++m_lineFrom) {
            if (*m_lineFrom == u'\n' || (*m_lineFrom == u'\r' && (m_lineFrom + 1 == m_end || m_lineFrom[1] != u'\n')))
                ++m_line;
        }
        return m_line;
    }

    // Start and end elements, and the end of the document; character data between elements is
    // checked and passed over.
    QXmlStreamReader::TokenType readNext()
    {
        if (m_gaveUp || m_done)
            return QXmlStreamReader::Invalid;
        if (m_pendingEnd) {
            m_pendingEnd = false;
            m_name = m_open.takeLast();
            return QXmlStreamReader::EndElement;
        }
        if (m_open.isEmpty()) {
            // Before the root only white space (after the declaration), and after it.
            skipWhite();
            if (m_rootRead) {
                if (m_p != m_end)
                    return giveUp();
                m_done = true;
                return QXmlStreamReader::EndDocument;
            }
            if (m_p == m_end || *m_p != u'<')
                return giveUp();
            ++m_p;
            m_rootRead = true;
            return startTag();
        }
        if (!text(nullptr))
            return giveUp();
        return tag();
    }

    // The element just started: its text, without that of the elements in it; its end is read.
    QString readElementText()
    {
        QString out;
        if (m_pendingEnd) {
            m_pendingEnd = false;
            m_name = m_open.takeLast();
            return out;
        }
        const qsizetype level = m_open.size();
        while (!m_gaveUp) {
            if (!text(m_open.size() == level ? &out : nullptr)) {
                giveUp();
                break;
            }
            const QXmlStreamReader::TokenType t = tag();
            if (t == QXmlStreamReader::EndElement && m_open.size() < level)
                return out;
            if (t == QXmlStreamReader::StartElement && m_pendingEnd) {
                m_pendingEnd = false;
                m_open.removeLast();
            }
        }
        return QString();
    }

private:
    // Deeper than this, or with more attributes on one element, the stream reader takes over.
    static constexpr qsizetype MaxOpen = 1024;
    static constexpr qsizetype MaxPlainAttributes = 32;

    // No control character but tab, LF and CR, and neither U+FFFE nor U+FFFF (which XML does
    // not allow either).
    static bool PlainBytes(QByteArrayView bytes)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        bool control = false;  // without a branch, so that the compiler runs it in vectors
        for (qsizetype i = 0; i < bytes.size(); ++i)
            control |= (p[i] < 0x20) & (p[i] != '\t') & (p[i] != '\n') & (p[i] != '\r');
        return !control && !bytes.contains("\xEF\xBF\xBE") && !bytes.contains("\xEF\xBF\xBF");
    }

    static bool IsWhite(char16_t c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; }
    static bool IsNameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
    static bool IsNameChar(char16_t c)
    {
        return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    }

    QXmlStreamReader::TokenType giveUp()
    {
        m_gaveUp = true;
        return QXmlStreamReader::Invalid;
    }

    // The declaration as Final Draft writes it, or none; true when it is one of those.
    bool declaration()
    {
        if (!QStringView(m_p, m_end).startsWith(u"<?xml") || m_end - m_p < 6 || !IsWhite(m_p[5]))
            return true;  // no declaration; a "<?" further on makes the reader give up
        static const QRegularExpression form(QStringLiteral(
            "^<\\?xml[ \\t\\r\\n]+version[ \\t\\r\\n]*=[ \\t\\r\\n]*(?:\"1\\.0\"|'1\\.0')"
            "(?:[ \\t\\r\\n]+encoding[ \\t\\r\\n]*=[ \\t\\r\\n]*(?:\"(?:UTF|utf)-8\"|'(?:UTF|utf)-8'))?"
            "(?:[ \\t\\r\\n]+standalone[ \\t\\r\\n]*=[ \\t\\r\\n]*(?:\"yes\"|'yes'|\"no\"|'no'))?"
            "[ \\t\\r\\n]*\\?>"));
        const QRegularExpressionMatch m = form.match(QStringView(m_p, std::min<qsizetype>(m_end - m_p, 256)),
                                                         0, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return false;
        m_p += m.capturedLength();
        return true;
    }

    bool skipWhite()
    {
        const char16_t *from = m_p;
        while (m_p < m_end && IsWhite(*m_p))
            ++m_p;
        return m_p != from;
    }

    QStringView readName()
    {
        const char16_t *from = m_p;
        if (m_p == m_end || !IsNameStart(*m_p))
            return {};
        while (++m_p < m_end && IsNameChar(*m_p)) {
        }
        return QStringView(from, m_p);
    }

    // A reference, at its '&': one of the five named entities or a character reference of a
    // character XML allows, appended to `out` when given. False for anything else.
    bool reference(QString *out)
    {
        static const std::pair<QLatin1StringView, char16_t> named[] = {
            {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},
            {QLatin1StringView("&amp;"), u'&'},  {QLatin1StringView("&quot;"), u'"'},
            {QLatin1StringView("&apos;"), u'\''},
        };
        const QStringView rest(m_p, std::min<qsizetype>(m_end - m_p, 6));
        for (const auto &[name, value] : named) {
            if (rest.startsWith(name)) {
                m_p += name.size();
                if (out)
                    out->append(QChar(value));
                return true;
            }
        }
        if (!rest.startsWith(u"&#"))
            return false;
        const char16_t *p = m_p + 2;
        const bool hex = p < m_end && *p == u'x';
        p += hex ? 1 : 0;
        const char16_t *digits = p;
        char32_t c = 0;
        for (; p < m_end && *p != u';'; ++p) {
            int d = -1;
            if (*p >= u'0' && *p <= u'9')
                d = *p - u'0';
            else if (hex && *p >= u'a' && *p <= u'f')
                d = *p - u'a' + 10;
            else if (hex && *p >= u'A' && *p <= u'F')
                d = *p - u'A' + 10;
            if (d < 0)
                return false;
            c = c * (hex ? 16 : 10) + char32_t(d);
            if (c > 0x10FFFF)
                return false;
        }
        if (p == m_end || p == digits)
            return false;
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
                             || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
        if (!allowed)
            return false;
        m_p = p + 1;
        if (out)
            out->append(QChar::fromUcs4(c));
        return true;
    }

    // Character data up to the next '<', into `out` when given (CR LF and CR as LF). False at
    // the end of the text or anything the stream reader should judge.
    bool text(QString *out)
    {
        const char16_t *run = m_p;
        const auto flush = [&] {
            if (out && m_p != run)
                out->append(QStringView(run, m_p));
        };
        while (m_p < m_end) {
            const char16_t c = *m_p;
            if (c == u'<') {
                flush();
                return true;
            }
            if (c == u'&') {
                flush();
                if (!reference(out))
                    return false;
                run = m_p;
            } else if (c == u'\r') {
                flush();
                if (out)
                    out->append(QLatin1Char('\n'));
                if (++m_p < m_end && *m_p == u'\n')
                    ++m_p;
                run = m_p;
            } else if (c == u'>' && m_p - m_begin >= 2 && m_p[-1] == u']' && m_p[-2] == u']') {
                return false;  // "]]>" is not allowed in text
            } else {
                ++m_p;
            }
        }
        return false;  // the document ends inside an element
    }

    // A tag, at its '<'.
    QXmlStreamReader::TokenType tag()
    {
        ++m_p;
        if (m_p < m_end && *m_p == u'/')
            return endTag();
        return startTag();
    }

    // After the "<".
    QXmlStreamReader::TokenType startTag()
    {
        const QStringView name = readName();
        if (name.isEmpty() || m_open.size() >= MaxOpen)
            return giveUp();
        m_attributes.m_count = 0;
        for (;;) {
            const bool white = skipWhite();
            if (m_p == m_end)
                return giveUp();
            if (*m_p == u'>') {
                ++m_p;
                break;
            }
            if (*m_p == u'/') {
                if (m_end - m_p < 2 || m_p[1] != u'>')
                    return giveUp();
                m_p += 2;
                m_pendingEnd = true;
                break;
            }
            if (!white || !attribute())
                return giveUp();
        }
        m_open << name;
        m_name = name;
        return QXmlStreamReader::StartElement;
    }

    // name = "value", at its name.
    bool attribute()
    {
        const QStringView name = readName();
        if (name.isEmpty() || name.startsWith(u"xmlns") || m_attributes.m_count >= MaxPlainAttributes)
            return false;
        skipWhite();
        if (m_p == m_end || *m_p != u'=')
            return false;
        ++m_p;
        skipWhite();
        if (m_p == m_end || (*m_p != u'"' && *m_p != u'\''))
            return false;
        const char16_t quote = *m_p++;
        auto &list = m_attributes.m_list;
        if (qsizetype(list.size()) == m_attributes.m_count)
            list.emplace_back();
        Attributes::Attribute &a = list[m_attributes.m_count];
        a.Name = name;
        a.UseDecoded = false;
        const char16_t *run = m_p;
        const auto flush = [&] {
            if (!a.UseDecoded) {
                a.Decoded.clear();
                a.UseDecoded = true;
            }
            a.Decoded.append(QStringView(run, m_p));
        };
        for (;;) {
            if (m_p == m_end)
                return false;
            const char16_t c = *m_p;
            if (c == quote)
                break;
            if (c == u'<')
                return false;
            if (c == u'&') {
                flush();
                if (!reference(&a.Decoded))
                    return false;
                run = m_p;
            } else if (c == u'\t' || c == u'\n' || c == u'\r') {
                // White space as a space; CR LF is one line end.
                flush();
                a.Decoded.append(QLatin1Char(' '));
                if (c == u'\r' && m_p + 1 < m_end && m_p[1] == u'\n')
                    ++m_p;
                run = ++m_p;
            } else {
                ++m_p;
            }
        }
        if (a.UseDecoded)
            a.Decoded.append(QStringView(run, m_p));
        else
            a.Raw = QStringView(run, m_p);
        ++m_p;
        for (qsizetype i = 0; i < m_attributes.m_count; ++i) {
            if (list[i].Name == name)
                return false;  // the stream reader refuses it
        }
        ++m_attributes.m_count;
        return true;
    }

    // After the "<", at its "/".
    QXmlStreamReader::TokenType endTag()
    {
        ++m_p;
        const QStringView name = readName();
        skipWhite();
        if (name.isEmpty() || m_p == m_end || *m_p != u'>' || m_open.isEmpty() || m_open.last() != name)
            return giveUp();
        ++m_p;
        m_name = m_open.takeLast();
        return QXmlStreamReader::EndElement;
    }

    QString m_text;
    const char16_t *m_begin = nullptr;
    const char16_t *m_p = nullptr;
    const char16_t *m_end = nullptr;
    const char16_t *m_lineFrom = nullptr;  // lines are counted up to here
    qint64 m_line = 1;
    QList<QStringView> m_open;  // the open elements
    QStringView m_name;
    Attributes m_attributes;
    bool m_pendingEnd = false;  // the element just started closed itself
    bool m_rootRead = false;
    bool m_done = false;
    bool m_gaveUp = false;
};

// The reader's state between the elements of the file: the open elements, the paragraphs not
// yet closed (summary paragraphs sit inside their heading's), the title page's paragraphs.
template <class Xml>
class FdxReader {
public:
    explicit FdxReader(const QByteArray &data) : m_xml(data) {}

    FdxResult run()
    {
        while (!m_xml.atEnd()) {
            if (!readToken())
                return m_result;
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        else if (!m_rootSeen)
            fail(QStringLiteral("the file holds no XML elements"));
        else {
            ReadTitlePage(m_titleTexts, m_result.Script);
            resolveTags();
        }
        return m_result;
    }

private:
    // Refuses the file: the result holds why and where, and no script. Always false.
    bool fail(const QString &why)
    {
        m_result.Ok = false;
        m_result.ErrorLine = int(std::max<qint64>(1, m_xml.lineNumber()));
        m_result.Error = why;
        m_result.Script = Screenplay{};
        return false;
    }

    // False when the file is refused.
    bool readToken()
    {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            return !m_xml.declaresEntities()
                   || fail(QStringLiteral("the file declares entities, which a Final Draft file never does"));
        case QXmlStreamReader::EntityReference: return fail(QStringLiteral("the file uses an undeclared entity"));
        case QXmlStreamReader::StartElement: return startElement();
        case QXmlStreamReader::EndElement: endElement(); return true;
        default: return true;
        }
    }

    bool startElement()
    {
        const QString name = ElementName(m_xml.name());
        if (!m_rootSeen) {
            if (name != QLatin1String("FinalDraft"))
                return fail(QStringLiteral("this XML file is not a Final Draft script"));
            m_rootSeen = true;
        }
        if (m_path.size() >= MaxDepth)
            return fail(QStringLiteral("the elements are nested deeper than a Final Draft file goes"));
        const auto &attrs = m_xml.attributes();
        if (name == QLatin1String("Paragraph")) {
            paragraph(attrs);
        } else if (name == QLatin1String("SceneProperties") && !m_open.isEmpty()) {
            sceneProperties(attrs);
        } else if (name == QLatin1String("Text") && !m_open.isEmpty() && m_path.last() == QLatin1String("Paragraph")) {
            textRun(attrs);
            return true;  // readElementText ate the end of the element
        } else if (inTagData()) {
            return tagData(name, attrs);
        }
        m_path << name;
        return true;
    }

    bool inTagData() const
    {
        return m_path.size() >= 2 && m_path.size() <= 4 && m_path[0] == QLatin1String("FinalDraft")
               && m_path[1] == QLatin1String("TagData");
    }

    // An element of TagData: a category, a definition, a tag and the definitions it names.
    bool tagData(const QString &name, const typename Xml::Attributes &attrs)
    {
        const auto value = [&attrs](const char *key) { return attrs.value(QLatin1String(key)).toString().trimmed(); };
        const QString parent = m_path.last();
        if (name == QLatin1String("TagCategory") && parent == QLatin1String("TagCategories")) {
            m_tags.Categories.insert(value("Id"), CategoryOfTag(value("Name")));
        } else if (name == QLatin1String("TagDefinition") && parent == QLatin1String("TagDefinitions")) {
            m_tags.Definitions.insert(value("Id"), {value("CatId"), TagLabel(attrs.value(QLatin1String("Label")).toString())});
        } else if (name == QLatin1String("Tag") && parent == QLatin1String("Tags")) {
            m_tagNumber = value("Number");
        } else if (name == QLatin1String("DefId") && parent == QLatin1String("Tag")) {
            const QString id = m_xml.readElementText().trimmed();
            QStringList &ids = m_tags.Tags[m_tagNumber];
            if (!m_xml.hasError() && ids.size() < MaxDefinitionsPerTag)
                ids << id;
            return true;  // readElementText ate the end of the element
        }
        m_path << name;
        return true;
    }

    // Where a Paragraph stands: directly in the script's Content (or in a DualDialogue of one of
    // its paragraphs), in the title page, or in a scene's summary.
    bool inBody() const
    {
        if (m_path.size() < 2 || m_path[0] != QLatin1String("FinalDraft") || m_path[1] != QLatin1String("Content"))
            return false;
        for (qsizetype k = 2; k < m_path.size(); k += 2) {
            if (m_path[k] != QLatin1String("Paragraph") || k + 1 >= m_path.size()
                || m_path[k + 1] != QLatin1String("DualDialogue"))
                return false;
        }
        return m_path.size() % 2 == 0;
    }
    bool inTitlePage() const
    {
        return m_path.size() == 3 && m_path[0] == QLatin1String("FinalDraft")
               && m_path[1] == QLatin1String("TitlePage") && m_path[2] == QLatin1String("Content");
    }
    bool inSummary() const
    {
        return !m_open.isEmpty() && m_open.last().Body && m_path.size() >= 2
               && m_path.last() == QLatin1String("Summary")
               && m_path[m_path.size() - 2] == QLatin1String("SceneProperties");
    }

    void paragraph(const typename Xml::Attributes &attrs)
    {
        OpenParagraph p;
        p.Body = inBody();
        if (!p.Body && inSummary()) {
            // A paragraph of the scene's summary: its text is the synopsis.
            p.Para.Kind = ParagraphKind::Synopsis;
            p.Typed = true;
        }
        p.Para.SourceLine = int(m_xml.lineNumber()) - 1;
        if (attrs.hasAttribute(QLatin1String("Type"))) {
            p.Typed = true;
            if (p.Para.Kind != ParagraphKind::Synopsis)
                p.Para.Kind = KindOf(attrs.value(QLatin1String("Type")));
        }
        p.Para.SceneNo = attrs.value(QLatin1String("Number")).toString();
        p.Para.NewPage = attrs.value(QLatin1String("StartsNewPage")) == QLatin1String("Yes");
        if (inTitlePage())
            m_titleTexts << QString();
        m_open << std::move(p);
    }

    void sceneProperties(const typename Xml::Attributes &attrs)
    {
        OpenParagraph &p = m_open.last();
        if (p.Body) {
            p.Para.LengthEighths = ParseEighths(attrs.value(QLatin1String("Length")).toString());
            p.Para.Page = attrs.value(QLatin1String("Page")).toString();
        }
    }

    // A Text run of the paragraph being read.
    void textRun(const typename Xml::Attributes &attrs)
    {
        const QString tag = attrs.value(QLatin1String("TagNumber")).toString().trimmed();
        const QString text = m_xml.readElementText();
        if (m_xml.hasError())
            return;
        OpenParagraph &open = m_open.last();
        // Runs of one tag often follow one another: the run before keeps it once.
        if (!tag.isEmpty() && (open.Body || open.Para.Kind == ParagraphKind::Synopsis)
            && (open.TagNumbers.isEmpty() || open.TagNumbers.last() != tag))
            open.TagNumbers << tag;
        // A paragraph of the title page, when there is no open paragraph of another kind. A
        // paragraph under the title page but outside its Content opened no title text.
        if (m_open.size() == 1 && !m_open.last().Body && m_path.size() == 4
            && m_path[1] == QLatin1String("TitlePage") && !m_titleTexts.isEmpty())
            m_titleTexts.last() += text;
        else
            m_open.last().Para.Text += text;
    }

    void endElement()
    {
        if (!m_path.isEmpty())
            m_path.removeLast();
        if (m_xml.name() != QLatin1String("Paragraph") || m_open.isEmpty())
            return;
        OpenParagraph p = m_open.takeLast();
        if (p.Para.Kind == ParagraphKind::Synopsis && !p.Body)
            endSummaryParagraph(p);
        else if (p.Body && p.Typed)
            endScriptParagraph(p);
    }

    // Summary paragraphs sit inside the heading's paragraph, still open: the first gives the
    // heading its synopsis.
    void endSummaryParagraph(const OpenParagraph &p)
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (it->Body) {
                if (it->Summary.isEmpty())
                    it->Summary = p.Para.Text.simplified();
                it->TagNumbers += p.TagNumbers;
                return;
            }
        }
    }

    // A paragraph of the script: kept when it prints something or starts a page; a scene
    // heading always, followed by its synopsis.
    void endScriptParagraph(OpenParagraph &p)
    {
        QList<ScriptParagraph> &out = m_result.Script.Paragraphs;
        p.Para.Text.replace(QChar(0x2028), QLatin1Char('\n'));
        const bool heading = p.Para.Kind == ParagraphKind::SceneHeading;
        const int sourceLine = p.Para.SourceLine;
        if (heading || !p.Para.Text.trimmed().isEmpty() || p.Para.NewPage) {
            out << std::move(p.Para);
            m_tagNumbers << p.TagNumbers;
        } else if (!m_tagNumbers.isEmpty()) {
            m_tagNumbers.last() += p.TagNumbers;  // a tag in blank text: its scene is the one before
        }
        if (!p.Summary.isEmpty() && heading) {
            ScriptParagraph synopsis;
            synopsis.Kind = ParagraphKind::Synopsis;
            synopsis.Text = p.Summary;
            synopsis.SourceLine = sourceLine;
            out << synopsis;
            m_tagNumbers << QStringList();
        }
    }

    // The tags of each paragraph as the elements they name, now that TagData has been read
    // (it follows the script). Tags naming no definition, definitions of no category and the
    // categories that make no element are left out.
    void resolveTags()
    {
        Screenplay &script = m_result.Script;
        QHash<QString, int> byDefinition;  // definition Id -> index into script.Tags, -1 none
        const auto tagIndex = [&](const QString &id) {
            if (const auto known = byDefinition.constFind(id); known != byDefinition.cend())
                return known.value();
            int index = -1;
            if (const auto def = m_tags.Definitions.constFind(id); def != m_tags.Definitions.cend()) {
                const int category = m_tags.Categories.value(def->first, 0);
                if (category > 0 && !def->second.isEmpty()) {
                    index = int(script.Tags.size());
                    script.Tags << ScriptTag{category, def->second};
                }
            }
            byDefinition.insert(id, index);
            return index;
        };
        for (qsizetype i = 0; i < script.Paragraphs.size() && i < m_tagNumbers.size(); ++i) {
            QSet<QString> numbers;
            QSet<int> taken;
            for (const QString &number : std::as_const(m_tagNumbers[i])) {
                if (numbers.contains(number))
                    continue;
                numbers.insert(number);
                for (const QString &id : m_tags.Tags.value(number)) {
                    const int index = tagIndex(id);
                    if (index >= 0 && !taken.contains(index)) {
                        taken.insert(index);
                        script.Paragraphs[i].Tags << index;
                    }
                }
            }
        }
    }

    Xml m_xml;
    FdxResult m_result;
    QStringList m_path;            // the open elements
    QList<OpenParagraph> m_open;   // the open paragraphs, innermost last
    QStringList m_titleTexts;      // one per title page paragraph
    QList<QStringList> m_tagNumbers;  // the tag numbers of each paragraph of the script
    TagData m_tags;
    QString m_tagNumber;           // of the Tag being read
    bool m_rootSeen = false;
};

} // namespace

bool LooksLikeFdx(const QByteArray &head)
{
    QXmlStreamReader xml(head);
    xml.setEntityExpansionLimit(EntityExpansionLimit);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == QLatin1String("FinalDraft");
    }
    return false;
}

FdxResult ParseFdx(const QByteArray &data)
{
    if (const int line = LineOfCrowdedTag(data)) {
        FdxResult refused;
        refused.Ok = false;
        refused.ErrorLine = line;
        refused.Error = QStringLiteral("an element has more than %1 attributes").arg(MaxAttributes);
        return refused;
    }
    // Final Draft's own XML the quick way; any other, and the faults, by Qt's reader.
    if (FdxResult plain = FdxReader<PlainXml>(data).run(); plain.Ok)
        return plain;
    return FdxReader<StreamXml>(data).run();
}

} // namespace kv
