// Building the report model from a template's object tree.
#include "core/reports/report.h"

#include "core/board/palettecolours.h"
#include "core/board/papersize.h"
#include "core/document/regularfile.h"
#include "core/reports/templatereader.h"
#include "core/scheduling/picture.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kv {

using reporttemplate::Node;
using reporttemplate::Property;
using reporttemplate::TemplateError;
using reporttemplate::Value;

namespace {

// Every size and position is kept within these, so odd values cannot upset the layout.
constexpr double MaxMm = 2000;
constexpr double MinFontSize = 1;
constexpr double MaxFontSize = 400;
constexpr int MaxColumns = 20;

// Carries a failure out of Builder to LoadTemplateText, the one place that catches it. The message
// holds no file name; the catch adds it, along with the line, through TemplateError.
struct BuildError {
    int line;
    QString message;
};

// Walks the parsed tree once and writes straight into the Report it was given. A throw part way
// leaves that Report half filled, so the caller has to clear it. Use a fresh Builder for each
// build, because m_names keeps the names it has seen.
class Builder {
public:
    Builder(Report &report) : r(report) {}

    // Reads all report properties before the first band, so the font handed to each band is
    // already complete. The font starts from the ReportFont defaults and is passed down from
    // report to band to item, each level changing only its own copy.
    void build(const Node &root)
    {
        if (root.kind.compare(QLatin1String("TReport"), Qt::CaseInsensitive) != 0)
            throw BuildError{root.line, QStringLiteral("the file holds no report (the first object must be a TReport)")};
        // The report's own name does not go through unique(), so a band or item may carry the same
        // name.
        r.Name = root.name;
        ReportFont font;
        for (const Property &p : root.properties)
            reportProperty(p, font);
        for (const auto &child : root.children) {
            if (child->kind.compare(QLatin1String("TBand"), Qt::CaseInsensitive) != 0)
                throw BuildError{child->line, QStringLiteral("a report holds bands (TBand), not %1").arg(child->kind)};
            band(*child, font);
        }
    }

private:
    // Being noreturn, this lets callers such as boolean() and choice() end on a fail() call
    // without a return value after it.
    [[noreturn]] void fail(const Property &p, const QString &message)
    {
        throw BuildError{p.line, QStringLiteral("%1: %2").arg(p.name, message)};
    }

    // Bands and items share one set of names, compared without case: a band "Head" and a field
    // "HEAD" clash. FindField compares the same way, so at most one field can match a name. An
    // empty name counts as a name too, so two nameless objects also clash.
    void unique(const Node &n)
    {
        const QString key = n.name.toLower();
        if (m_names.contains(key))
            throw BuildError{n.line, QStringLiteral("the name %1 is used twice").arg(n.name)};
        m_names.insert(key, true);
    }

    double number(const Property &p)
    {
        if (p.value.type != Value::Number)
            fail(p, QStringLiteral("a number is expected"));
        return p.value.number;
    }
    // Out-of-range sizes are pulled in rather than refused: -5 becomes 0 and 5000 becomes 2000. A
    // value of another type still fails in number().
    double mm(const Property &p) { return std::clamp(number(p), 0.0, MaxMm); }
    // Rounds first, then clamps while still a double, so a huge number is cut to the range before
    // the cast to int, which could not hold it. With the range 1 to 20, 2.5 gives 3, 0 gives 1 and
    // 50 gives 20.
    int whole(const Property &p, int lo, int hi)
    {
        const double n = number(p);
        return static_cast<int>(std::clamp(std::round(n), double(lo), double(hi)));
    }
    QString string(const Property &p)
    {
        if (p.value.type != Value::String)
            fail(p, QStringLiteral("a quoted text is expected"));
        return p.value.text;
    }
    QString ident(const Property &p)
    {
        if (p.value.type != Value::Ident)
            fail(p, QStringLiteral("a name is expected"));
        return p.value.text;
    }
    // Takes the bare words only, in any case; a number or a quoted 'True' is already refused by
    // ident().
    bool boolean(const Property &p)
    {
        const QString v = ident(p);
        if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        fail(p, QStringLiteral("True or False is expected"));
    }
    // Looks the word up in the caller's table, ignoring case. Two names may map to one value, as
    // "Left" and "taLeftJustify" do for alignment. Callers must name E, since it cannot be deduced
    // from a nested braced list.
    template <typename E>
    E choice(const Property &p, std::initializer_list<std::pair<const char *, E>> names)
    {
        const QString v = ident(p);
        QStringList known;
        for (const auto &[name, e] : names) {
            if (v.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return e;
            // Collected while searching: by the time the search has failed, every name has been
            // passed and the message lists them all.
            known << QLatin1String(name);
        }
        fail(p, QStringLiteral("unknown value %1 (one of %2)").arg(v, known.join(QStringLiteral(", "))));
    }
    // Accepts a colour either quoted or as a bare word; other value types fail in ident(). An
    // invalid QColor stands for "no colour", and callers have to allow for it.
    QColor colour(const Property &p)
    {
        const QString v = p.value.type == Value::String ? p.value.text : ident(p);
        // Tested before the general lookup, so that clNone ends as an invalid QColor and not as a
        // palette entry or an error.
        if (v.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
            return QColor();
        const std::optional<ColourValue> c = StringToColor(v, PaletteColours());
        if (!c)
            fail(p, QStringLiteral("unknown colour %1").arg(v));
        return ToQColor(*c);
    }

    // Font.Name, Font.Size, Font.Style, Font.Color; false when the name is none of them.
    bool fontProperty(const Property &p, ReportFont &font)
    {
        const QString n = p.name.toLower();
        if (n == QLatin1String("font.name")) {
            font.Name = string(p);
            if (font.Name.trimmed().isEmpty() || font.Name.size() > 100)
                fail(p, QStringLiteral("a font name is expected"));
        } else if (n == QLatin1String("font.size")) {
            // Clamped, not refused: size 0 becomes 1 and size 1000 becomes 400.
            font.Size = std::clamp(number(p), MinFontSize, MaxFontSize);
        } else if (n == QLatin1String("font.color")) {
            font.Colour = colour(p);
            // Text needs a colour to be drawn in, so clNone falls back to black here, while a
            // background keeps it as "none".
            if (!font.Colour.isValid())
                font.Colour = Qt::black;
        } else if (n == QLatin1String("font.style")) {
            if (p.value.type != Value::Set)
                fail(p, QStringLiteral("a set such as [Bold, Italic] is expected"));
            // The set replaces the inherited style and does not add to it. With [Bold] on the
            // report and [Italic] on a band, the band's text is italic only, and an empty set
            // turns all three off.
            font.Bold = font.Italic = font.Underline = false;
            for (const Value &s : p.value.items) {
                if (s.text.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0)
                    font.Bold = true;
                else if (s.text.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0)
                    font.Italic = true;
                else if (s.text.compare(QLatin1String("Underline"), Qt::CaseInsensitive) == 0)
                    font.Underline = true;
                else
                    fail(p, QStringLiteral("unknown style %1 (Bold, Italic, Underline)").arg(s.text));
            }
        } else {
            return false;
        }
        return true;
    }

    void reportProperty(const Property &p, ReportFont &font)
    {
        const QString n = p.name.toLower();
        if (fontProperty(p, font))
            return;
        if (n == QLatin1String("title")) {
            r.Title = string(p);
        } else if (n == QLatin1String("papersize")) {
            const QString v = ident(p).toLower();
            const std::pair<const char *, QPageSize::PageSizeId> sizes[] = {
                {"a4", QPageSize::A4}, {"a3", QPageSize::A3}, {"a5", QPageSize::A5},
                {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}};
            // Kept out of the table because its size is worked out by a call and is not a fixed
            // page id.
            if (v == QLatin1String("locale")) {
                r.PaperSize = LocalePaperSize();
                return;
            }
            for (const auto &[name, id] : sizes)
                if (v == QLatin1String(name)) {
                    r.PaperSize = QPageSize(id);
                    return;
                }
            // Quotes p.value.text because v has been lower-cased, so the message shows the word as
            // it was written.
            fail(p, QStringLiteral("unknown paper %1 (A4, A3, A5, Letter, Legal, Locale)").arg(p.value.text));
        } else if (n == QLatin1String("orientation")) {
            r.Orientation = choice<QPageLayout::Orientation>(
                p, {{"Portrait", QPageLayout::Portrait}, {"Landscape", QPageLayout::Landscape}});
        } else if (n == QLatin1String("margins")) {
            if (p.value.type != Value::List || p.value.items.size() != 4)
                fail(p, QStringLiteral("four numbers are expected: (left top right bottom)"));
            // The order left, top, right, bottom is also the order of the QMarginsF constructor,
            // so (10 15 10 20) gives a top margin of 15 and a bottom margin of 20.
            double m[4];
            for (int i = 0; i < 4; ++i) {
                // The list check above says nothing about the elements, so each one has its type
                // tested before its number is used.
                if (p.value.items[i].type != Value::Number)
                    fail(p, QStringLiteral("four numbers are expected: (left top right bottom)"));
                m[i] = std::clamp(p.value.items[i].number, 0.0, MaxMm);
            }
            r.Margins = QMarginsF(m[0], m[1], m[2], m[3]);
        } else {
            fail(p, QStringLiteral("not a value of a report"));
        }
    }

    // The font comes by value, so what this band sets does not reach the next one. The properties
    // are read in full before any item is built, which gives every item the band's final font.
    void band(const Node &n, ReportFont font)
    {
        unique(n);
        ReportBand b;
        b.Name = n.name;
        // An enum field cannot show whether it was ever set, so this flag records it.
        bool kindGiven = false;
        for (const Property &p : n.properties) {
            const QString name = p.name.toLower();
            if (fontProperty(p, font))
                continue;
            if (name == QLatin1String("kind")) {
                b.Kind = choice<BandKind>(p, {{"Title", BandKind::Title},
                                              {"PageHeader", BandKind::PageHeader},
                                              {"ColumnHeader", BandKind::ColumnHeader},
                                              {"Detail", BandKind::Detail},
                                              {"GroupHeader", BandKind::GroupHeader},
                                              {"GroupFooter", BandKind::GroupFooter},
                                              {"Summary", BandKind::Summary},
                                              {"PageFooter", BandKind::PageFooter}});
                kindGiven = true;
            } else if (name == QLatin1String("height")) {
                b.Height = mm(p);
            } else if (name == QLatin1String("stretch")) {
                b.Stretch = boolean(p);
            } else if (name == QLatin1String("keeptogether")) {
                b.KeepTogether = boolean(p);
            } else if (name == QLatin1String("startnewpage")) {
                b.StartNewPage = boolean(p);
            } else if (name == QLatin1String("printifempty")) {
                b.PrintIfEmpty = boolean(p);
            } else if (name == QLatin1String("repeatoneverypage")) {
                b.RepeatOnEveryPage = boolean(p);
            } else if (name == QLatin1String("printonfirstpage")) {
                b.PrintOnFirstPage = boolean(p);
            } else if (name == QLatin1String("columns")) {
                // Held to 1 to 20, so a count of zero or less becomes a single column.
                b.Columns = whole(p, 1, MaxColumns);
            } else if (name == QLatin1String("columngap")) {
                b.ColumnGap = mm(p);
            } else if (name == QLatin1String("groupkey")) {
                b.GroupKey = string(p);
            } else if (name == QLatin1String("groupeachrecord")) {
                b.GroupEachRecord = boolean(p);
            } else if (name == QLatin1String("continuedtext")) {
                b.ContinuedText = string(p);
            } else if (name == QLatin1String("continueditem")) {
                b.ContinuedItem = string(p);
            } else if (name == QLatin1String("color")) {
                b.Back = colour(p);
            } else {
                fail(p, QStringLiteral("not a value of a band"));
            }
        }
        // Checked after the loop, so Kind may stand anywhere among the band's properties.
        if (!kindGiven)
            throw BuildError{n.line, QStringLiteral("band %1 has no Kind").arg(n.name)};
        for (const auto &child : n.children)
            b.Items.push_back(item(*child, font));
        // The band is added only once all its items are built. Bands stay in template order, and
        // several of the same kind are accepted.
        r.Bands.push_back(std::move(b));
    }

    // Builds one item from a node, starting with a copy of the band's font. Properties are not
    // matched against the item's kind: a TLine may carry a Caption, which is simply stored.
    ReportItem item(const Node &n, const ReportFont &font)
    {
        // Built once, on first use. The keys must be lower case, because the lookup lower-cases
        // the node's kind before searching.
        static const QHash<QString, ItemKind> kinds{
            {QStringLiteral("tfield"), ItemKind::Field},   {QStringLiteral("tlabel"), ItemKind::Label},
            {QStringLiteral("tsysfield"), ItemKind::SysField}, {QStringLiteral("timage"), ItemKind::Image},
            {QStringLiteral("tline"), ItemKind::Line},     {QStringLiteral("tshape"), ItemKind::Shape}};
        const auto kind = kinds.constFind(n.kind.toLower());
        if (kind == kinds.cend())
            throw BuildError{n.line, QStringLiteral("unknown kind %1 (TField, TLabel, TSysField, TImage, TLine, TShape)")
                                         .arg(n.kind)};
        // Items are the lowest level of the tree. The error cites the line of the first nested
        // object, not that of the item holding it.
        if (!n.children.empty())
            throw BuildError{n.children.front()->line, QStringLiteral("a %1 cannot hold objects").arg(n.kind)};
        unique(n);
        ReportItem it;
        it.Kind = *kind;
        it.Name = n.name;
        it.Font = font;
        // Gathered in locals because the properties may come in any order and QRectF's setters
        // move edges: setting the width to 50 and then calling setLeft(10) would leave a width of
        // 40. A value not given stays 0.
        double left = 0, top = 0, width = 0, height = 0;
        for (const Property &p : n.properties) {
            const QString name = p.name.toLower();
            if (fontProperty(p, it.Font))
                continue;
            if (name == QLatin1String("left"))
                left = mm(p);
            else if (name == QLatin1String("top"))
                top = mm(p);
            else if (name == QLatin1String("width"))
                width = mm(p);
            else if (name == QLatin1String("height"))
                height = mm(p);
            else if (name == QLatin1String("tag"))
                it.Tag = whole(p, -1000000, 1000000);
            else if (name == QLatin1String("alignment"))
                it.Align = choice<TextAlign>(p, {{"Left", TextAlign::Left}, {"Center", TextAlign::Center},
                                                 {"Right", TextAlign::Right}, {"taLeftJustify", TextAlign::Left},
                                                 {"taCenter", TextAlign::Center},
                                                 {"taRightJustify", TextAlign::Right}});
            else if (name == QLatin1String("layout"))
                it.Layout = choice<TextLayout>(p, {{"Top", TextLayout::Top}, {"Center", TextLayout::Center},
                                                   {"Bottom", TextLayout::Bottom}});
            else if (name == QLatin1String("wordwrap"))
                it.WordWrap = boolean(p);
            else if (name == QLatin1String("stretch"))
                it.Stretch = boolean(p);
            else if (name == QLatin1String("repeatsinglevalue"))
                it.RepeatSingleValue = boolean(p);
            else if (name == QLatin1String("keepwithnext"))
                it.KeepWithNext = boolean(p);
            else if (name == QLatin1String("caption"))
                it.Caption = string(p);
            else if (name == QLatin1String("data"))
                it.Data = choice<SysFieldData>(p, {{"PageNumber", SysFieldData::PageNumber},
                                                   {"PageCount", SysFieldData::PageCount},
                                                   {"PageOfPages", SysFieldData::PageOfPages},
                                                   {"Date", SysFieldData::Date},
                                                   {"Time", SysFieldData::Time},
                                                   {"DateTime", SysFieldData::DateTime},
                                                   {"FileName", SysFieldData::FileName}});
            else if (name == QLatin1String("color"))
                it.Back = colour(p);
            else if (name == QLatin1String("frame"))
                it.Frame = frame(p);
            else if (name == QLatin1String("pen.width"))
                it.PenWidth = std::clamp(number(p), 0.0, 20.0);
            else if (name == QLatin1String("pen.color"))
                it.PenColour = colour(p);
            else if (name == QLatin1String("brush.color"))
                it.Brush = colour(p);
            else if (name == QLatin1String("shape"))
                it.Shape = choice<ShapeKind>(p, {{"Rectangle", ShapeKind::Rectangle},
                                                 {"RoundRect", ShapeKind::RoundRect},
                                                 {"Ellipse", ShapeKind::Ellipse}});
            else
                fail(p, QStringLiteral("not a value of a %1").arg(n.kind));
        }
        it.Rect = QRectF(left, top, width, height);
        return it;
    }

    // Turns the set into a bit mask. Naming a side twice, or next to All, changes nothing, and an
    // empty set gives 0, no frame.
    unsigned frame(const Property &p)
    {
        if (p.value.type != Value::Set)
            fail(p, QStringLiteral("a set such as [Left, Top, Right, Bottom] is expected"));
        unsigned sides = 0;
        for (const Value &s : p.value.items) {
            const QString v = s.text.toLower();
            if (v == QLatin1String("left"))
                sides |= FrameLeft;
            else if (v == QLatin1String("top"))
                sides |= FrameTop;
            else if (v == QLatin1String("right"))
                sides |= FrameRight;
            else if (v == QLatin1String("bottom"))
                sides |= FrameBottom;
            else if (v == QLatin1String("all"))
                sides |= FrameAll;
            else
                fail(p, QStringLiteral("unknown side %1 (Left, Top, Right, Bottom, All)").arg(s.text));
        }
        return sides;
    }

    // Held by reference, not owned; the Report must outlive the Builder.
    Report &r;
    // Serves as a set: the lower-cased names are the keys, and the stored bool is never read.
    QHash<QString, bool> m_names;
};

} // namespace

Report::Report() = default;

// Restores the defaults that apply when a template leaves a property out. Without this, a template
// with no Orientation loaded after a landscape one would stay landscape. Emptying Bands also
// invalidates any pointer obtained from FindField or Fields.
void Report::clear()
{
    Name.clear();
    Title.clear();
    PaperSize = QPageSize(QPageSize::A4);
    Orientation = QPageLayout::Portrait;
    Margins = QMarginsF(10, 10, 10, 10);
    FileName.clear();
    Bands.clear();
    m_error.clear();
    m_loaded = false;
}

bool Report::LoadTemplate(const QString &path)
{
    clear();
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo::exists(path)) {
        m_error = TemplateError(name, 0, QStringLiteral("the file does not exist"));
        return false;
    }
    // A pipe or device in its place would block the reader.
    QFile file;
    if (!OpenRegularFile(file, path)) {
        m_error = TemplateError(name, 0, QStringLiteral("the file cannot be read"));
        return false;
    }
    if (file.size() > reporttemplate::MaxTemplateBytes) {
        m_error = TemplateError(name, 0, QStringLiteral("the file is too large to be a template"));
        return false;
    }
    // The read has its own cap, so a file that grows after the size check cannot bring in more
    // than one byte over the limit.
    const QByteArray bytes = file.read(reporttemplate::MaxTemplateBytes + 1);
    // QFile::read returns an empty array both on failure and for an empty file, so only error()
    // tells the two apart.
    if (file.error() != QFileDevice::NoError) {
        m_error = TemplateError(name, 0, QStringLiteral("the file cannot be read"));
        return false;
    }
    return LoadTemplateText(bytes, name);
}

// Parses, then builds. On failure the report is left empty and not loaded, with the reason in
// m_error. A BuildError does not get past this function, but other exceptions do.
bool Report::LoadTemplateText(const QByteArray &text, const QString &fileName)
{
    clear();
    reporttemplate::ParseResult parsed = reporttemplate::ParseTemplate(text, fileName);
    if (!parsed.root) {
        m_error = parsed.error;
        return false;
    }
    try {
        Builder(*this).build(*parsed.root);
    } catch (const BuildError &e) {
        const QString error = TemplateError(fileName, e.line, e.message);
        // Drops whatever the Builder had filled in before it threw. clear() also empties m_error,
        // so the message has to be stored after it.
        clear();
        m_error = error;
        return false;
    }
    // Set only once the build has succeeded, so a failed load leaves FileName empty.
    FileName = fileName;
    m_loaded = true;
    return true;
}

// Appends, so repeated calls with one name collect several values in call order. A name that
// matches no field is ignored without notice.
void Report::AddNamedValue(const QString &name, const QString &value)
{
    if (ReportItem *field = FindField(name))
        field->Values << value;
}

// Finds items of kind Field only, so a label or band name gives nullptr. The pointer leads into
// Bands and is good only until the bands change, for instance through another load.
ReportItem *Report::FindField(const QString &name)
{
    for (ReportBand &band : Bands)
        for (ReportItem &item : band.Items)
            if (item.Kind == ItemKind::Field && item.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &item;
    return nullptr;
}

// Lists fields in band order, then in item order within each band. The pointers are not owned and
// have the same limits as the one from FindField.
std::vector<ReportItem *> Report::Fields()
{
    std::vector<ReportItem *> fields;
    for (ReportBand &band : Bands)
        for (ReportItem &item : band.Items)
            if (item.Kind == ItemKind::Field)
                fields.push_back(&item);
    return fields;
}

// Gives the same picture to every image item. QImage shares its data, so this does not copy the
// pixels each time. Call it after loading a template, since a load discards the items.
void Report::SetPicture(const QImage &picture)
{
    for (ReportBand &band : Bands)
        for (ReportItem &item : band.Items)
            if (item.Kind == ItemKind::Image)
                item.Picture = picture;
}

// A blank path or an unreadable picture returns false and leaves the present pictures as they are.
// True means the picture was read, even if the template has no image item to show it.
bool Report::LoadLogo(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const std::optional<QImage> picture = LoadPicture(path);
    if (!picture)
        return false;
    SetPicture(*picture);
    return true;
}

} // namespace kv
