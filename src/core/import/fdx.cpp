#include "core/import/fdx.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kv {

namespace {

constexpr int MaxDepth = 64;
// Entities are refused anyway; this caps what any other expansion may add.
constexpr int EntityExpansionLimit = 1024;

ParagraphKind KindOf(QStringView type)
{
    static const QHash<QString, ParagraphKind> kinds = {
        {QStringLiteral("Scene Heading"), ParagraphKind::SceneHeading},
        {QStringLiteral("Character"), ParagraphKind::Character},
        {QStringLiteral("Dialogue"), ParagraphKind::Dialogue},
        {QStringLiteral("Parenthetical"), ParagraphKind::Parenthetical},
        {QStringLiteral("Transition"), ParagraphKind::Transition},
        {QStringLiteral("Lyrics"), ParagraphKind::Lyrics},
    };
    // Action, General, Shot, Cast List, acts...: printed as action.
    return kinds.value(type.toString(), ParagraphKind::Action);
}

// A paragraph being read: what its Paragraph element and its children said so far.
struct OpenParagraph {
    ScriptParagraph Para;
    bool Body = false;       // of the script (not the title page)
    bool Typed = false;      // had a Type
    QString Summary;         // the scene's summary, from SceneProperties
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
    FdxResult result;
    Screenplay &out = result.Script;
    QXmlStreamReader xml(data);
    xml.setEntityExpansionLimit(EntityExpansionLimit);
    QStringList path;  // the open elements
    QList<OpenParagraph> open;
    QStringList titleTexts;
    bool rootSeen = false;

    const auto fail = [&](const QString &why) {
        result.Ok = false;
        result.ErrorLine = int(std::max<qint64>(1, xml.lineNumber()));
        result.Error = why;
        result.Script = Screenplay{};
        return result;
    };
    // Where a Paragraph stands: directly in the script's Content (or in a DualDialogue of one of
    // its paragraphs), in the title page, or in a scene's summary.
    const auto inBody = [&path] {
        if (path.size() < 2 || path[0] != QLatin1String("FinalDraft") || path[1] != QLatin1String("Content"))
            return false;
        for (qsizetype k = 2; k < path.size(); k += 2) {
            if (path[k] != QLatin1String("Paragraph") || k + 1 >= path.size()
                || path[k + 1] != QLatin1String("DualDialogue"))
                return false;
        }
        return path.size() % 2 == 0;
    };
    const auto inTitlePage = [&path] {
        return path.size() == 3 && path[0] == QLatin1String("FinalDraft") && path[1] == QLatin1String("TitlePage")
               && path[2] == QLatin1String("Content");
    };
    const auto inSummary = [&path, &open] {
        return !open.isEmpty() && open.last().Body && path.size() >= 2 && path.last() == QLatin1String("Summary")
               && path[path.size() - 2] == QLatin1String("SceneProperties");
    };

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            if (!xml.entityDeclarations().isEmpty())
                return fail(QStringLiteral("the file declares entities, which a Final Draft file never does"));
            break;
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("the file uses an undeclared entity"));
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            if (!rootSeen) {
                if (name != QLatin1String("FinalDraft"))
                    return fail(QStringLiteral("this XML file is not a Final Draft script"));
                rootSeen = true;
            }
            if (path.size() >= MaxDepth)
                return fail(QStringLiteral("the elements are nested deeper than a Final Draft file goes"));
            const QXmlStreamAttributes attrs = xml.attributes();
            if (name == QLatin1String("Paragraph")) {
                OpenParagraph p;
                p.Body = inBody();
                if (!p.Body && inSummary()) {
                    // A paragraph of the scene's summary: its text is the synopsis.
                    p.Para.Kind = ParagraphKind::Synopsis;
                    p.Typed = true;
                }
                p.Para.SourceLine = int(xml.lineNumber()) - 1;
                if (attrs.hasAttribute(QLatin1String("Type"))) {
                    p.Typed = true;
                    if (p.Para.Kind != ParagraphKind::Synopsis)
                        p.Para.Kind = KindOf(attrs.value(QLatin1String("Type")));
                }
                p.Para.SceneNo = attrs.value(QLatin1String("Number")).toString();
                p.Para.NewPage = attrs.value(QLatin1String("StartsNewPage")) == QLatin1String("Yes");
                if (inTitlePage())
                    titleTexts << QString();
                open << p;
            } else if (name == QLatin1String("SceneProperties") && !open.isEmpty()) {
                OpenParagraph &p = open.last();
                if (p.Body) {
                    p.Para.LengthEighths = ParseEighths(attrs.value(QLatin1String("Length")).toString());
                    p.Para.Page = attrs.value(QLatin1String("Page")).toString();
                }
            } else if (name == QLatin1String("Text") && !open.isEmpty() && path.last() == QLatin1String("Paragraph")) {
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                if (xml.hasError())
                    break;
                // A paragraph of the title page, when there is no open paragraph of another kind.
                if (open.size() == 1 && !open.last().Body && path.size() == 4 && path[1] == QLatin1String("TitlePage"))
                    titleTexts.last() += text;
                else
                    open.last().Para.Text += text;
                continue;  // readElementText ate the end of the element
            }
            path << name;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!path.isEmpty())
                path.removeLast();
            if (xml.name() == QLatin1String("Paragraph") && !open.isEmpty()) {
                OpenParagraph p = open.takeLast();
                if (p.Para.Kind == ParagraphKind::Synopsis && !p.Body) {
                    // Summary paragraphs sit inside the heading's paragraph, still open.
                    for (auto it = open.rbegin(); it != open.rend(); ++it) {
                        if (it->Body) {
                            if (it->Summary.isEmpty())
                                it->Summary = p.Para.Text.simplified();
                            break;
                        }
                    }
                } else if (p.Body && p.Typed) {
                    p.Para.Text.replace(QChar(0x2028), QLatin1Char('\n'));
                    if (p.Para.Kind == ParagraphKind::SceneHeading || !p.Para.Text.trimmed().isEmpty()
                        || p.Para.NewPage)
                        out.Paragraphs << p.Para;
                    if (!p.Summary.isEmpty() && p.Para.Kind == ParagraphKind::SceneHeading) {
                        ScriptParagraph synopsis;
                        synopsis.Kind = ParagraphKind::Synopsis;
                        synopsis.Text = p.Summary;
                        synopsis.SourceLine = p.Para.SourceLine;
                        out.Paragraphs << synopsis;
                    }
                }
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return fail(xml.errorString());
    if (!rootSeen)
        return fail(QStringLiteral("the file holds no XML elements"));
    ReadTitlePage(titleTexts, out);
    return result;
}

} // namespace kv
