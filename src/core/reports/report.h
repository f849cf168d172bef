#pragma once

// The report engine: a banded report read from a template file, filled with value lists by
// field name or tag, laid out once into pages and painted on any QPainter (printer, PDF,
// preview image). Widget-free, so kvtool and the tests use it as the program does.
//
// Use:
//     Report report;
//     if (!report.LoadTemplate(TemplatePath(BreakdownTemplate)))   // report.errorText() says why
//         ...show the template's load message...
//     report.LoadLogo(schedule.LogoFile);                  // failure ignored
//     report.AddNamedValue("SceneField", "12");            // one value per record
//     for (ReportItem *f : report.Fields()) if (f->Tag == 1) f->Values << "CAST";
//     const ReportDocument doc = report.Layout();
//     WriteReportPdf(doc, "out.pdf");  or  doc.PaintPage(i, painter, dpi)  per page
//
// report.LayOutLazily() lays the pages out only as they are asked for (the preview shows the
// first at once); written to PDF or printed, such a document is laid out page by page as it is
// written, holding one page at a time.
//
// Sizes of the model are millimetres. The template format is described in templateformat.h.

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kv {

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };
enum class ItemKind { Field, Label, SysField, Image, Line, Shape };
// What a system field shows; Caption stands before it.
enum class SysFieldData { PageNumber, PageCount, PageOfPages, Date, Time, DateTime, FileName };
enum class TextAlign { Left, Center, Right };
enum class TextLayout { Top, Center, Bottom };  // where the lines sit in a taller item
enum class ShapeKind { Rectangle, RoundRect, Ellipse };

// Sides of an item's frame.
enum FrameSide : unsigned { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Colour = Qt::black;
};

// One component of a band. Rect is relative to the band's top-left corner.
struct ReportItem {
    ItemKind Kind = ItemKind::Label;
    QString Name;
    int Tag = 0;
    QRectF Rect;
    ReportFont Font;
    TextAlign Align = TextAlign::Left;
    TextLayout Layout = TextLayout::Top;
    bool WordWrap = false;
    // A field grows to its text; any stretching item (field, line, shape) also grows by as
    // much as its band grew, so the cells and rules of a table row stay together.
    bool Stretch = false;
    // A field with exactly one value shows it on every record; off, only on the first.
    bool RepeatSingleValue = true;
    // A heading: a page break never falls between it and the first line of the item below it.
    bool KeepWithNext = false;
    QString Caption;  // a label's text, the text before a system field's value
    SysFieldData Data = SysFieldData::PageNumber;
    QColor Back;      // invalid: transparent
    unsigned Frame = 0;
    double PenWidth = 0.2;  // mm: frames, lines and shapes
    QColor PenColour = Qt::black;
    ShapeKind Shape = ShapeKind::Rectangle;
    QColor Brush;     // a shape's fill; invalid: none
    // A field's values: the n-th belongs to the band's n-th record. A value may hold line
    // breaks (CR, LF or CR LF); a break ending it adds no empty line.
    QStringList Values;
    QImage Picture;   // an image's picture; null: nothing is drawn
};

struct ReportBand {
    QString Name;
    BandKind Kind = BandKind::Detail;
    double Height = 0;
    bool Stretch = false;        // grows with its stretching fields
    bool KeepTogether = false;   // moves to the next page rather than split
    bool StartNewPage = false;   // each instance begins a page (not when the page is still empty)
    bool PrintIfEmpty = false;   // a detail band without values prints once, blank
    // Column header: again on each page its records continue on. Group header: again on each
    // page its group continues on, its ContinuedItem (else its GroupKey field) followed by
    // ContinuedText.
    bool RepeatOnEveryPage = false;
    QString ContinuedText;
    QString ContinuedItem;
    bool PrintOnFirstPage = true;    // page header and footer
    int Columns = 1;             // detail: records in this many columns, down then across
    double ColumnGap = 0;
    QString GroupKey;            // group header and footer: the field whose change starts a group
    bool GroupEachRecord = false;  // group header: every record starts a group of its own
    QColor Back;
    std::vector<ReportItem> Items;
};

// ---------------------------------------------------------------- the laid-out document

// What was placed where, for tests and for the callers that want to check a page.
struct PlacedBand {
    QString Band;
    int Record = 0;      // the record it shows (0 for bands that show no record)
    QRectF Rect;         // on the page, mm
    bool Continued = false;  // the rest of an instance split at the foot of the page before
};
struct PlacedText {
    QString Item;        // the item's name
    QString Text;        // one line
    QRectF Rect;         // the line's box on the page, mm
    QRectF Clip;         // what of the page the line may draw on; null: all of it
};

// Never changes once laid out, so copies share their pages (a preview and the print job it
// starts hold the same document). A document laid out lazily lays out its pages when they are
// first asked for (through const calls, so copies share the work too; the GUI thread only).
// No report runs to more pages; what follows is left out, and the user is told.
inline constexpr int ReportPageLimit = 10000;
QString ReportCutMessage();

class ReportDocument {
public:
    ReportDocument();
    ~ReportDocument();
    ReportDocument(ReportDocument &&) noexcept;
    ReportDocument &operator=(ReportDocument &&) noexcept;
    ReportDocument(const ReportDocument &);
    ReportDocument &operator=(const ReportDocument &);

    // Lays out every page when the count is not known yet.
    int PageCount() const;
    // The layout stopped at ReportPageLimit pages: the records after them are left out.
    bool Cut() const;

    // ---- a document laid out lazily (Report::LayOutLazily) ----
    // Every page laid out.
    bool Complete() const;
    // The page count when known; else -1.
    int KnownPageCount() const;
    int PagesLaidOut() const;
    // Lays out pages until there are count of them or every page is laid out.
    void LayOutPages(int count) const;
    // Paper and orientation; no margins (the template's margins are inside the page).
    QPageLayout PageLayout() const;
    QSizeF PageSizeMm() const;
    QString JobTitle() const;

    // Paints page index (0-based) with its top-left corner at the painter's origin, at this
    // many device pixels per inch. Every device gets the same drawing: text is measured
    // once, at layout, against a fixed reference resolution. Lays out the pages up to it; while
    // the page count is not known, its fields show an ellipsis ("1 of …").
    void PaintPage(int index, QPainter &painter, double dotsPerInch) const;

    const std::vector<PlacedBand> &Bands(int page) const;
    const std::vector<PlacedText> &Texts(int page) const;
    // Every text line on the page, top to bottom, left to right.
    QStringList TextLines(int page) const;

    struct Data;
    explicit ReportDocument(std::unique_ptr<Data> data);

private:
    friend bool PaintReportPages(const ReportDocument &, QPagedPaintDevice &, QPainter &, double);
    std::shared_ptr<Data> d;
};

// ---------------------------------------------------------------- the template

struct LayoutOptions {
    // System fields show this date and time on every page; invalid: now, taken once.
    QDateTime Now;
};

class Report {
public:
    Report();

    // Reads a template file; false when it is missing, unreadable, malformed or holds no
    // report. errorText() then says why, naming the file and line where it can. Every load
    // starts afresh: value lists are empty and images hold no picture.
    bool LoadTemplate(const QString &path);
    // The same from template text; fileName is what errors and file-name system fields show.
    bool LoadTemplateText(const QByteArray &text, const QString &fileName);
    QString errorText() const { return m_error; }
    bool isLoaded() const { return m_loaded; }

    // Appends the value to the field named so, ignoring case; a name matching no field is
    // ignored.
    void AddNamedValue(const QString &name, const QString &value);
    // Every field, in template order, for filling by tag (ReportItem::Tag, ::Values).
    std::vector<ReportItem *> Fields();
    ReportItem *FindField(const QString &name);
    // Puts the picture into every image; false (images left empty) when the file cannot be
    // read as a picture. An empty path counts as no picture.
    bool LoadLogo(const QString &path);
    void SetPicture(const QImage &picture);

    // Every page laid out at once.
    ReportDocument Layout(const LayoutOptions &options = {}) const;
    // The pages laid out as they are asked for; the document holds its own copy of the report.
    ReportDocument LayOutLazily(const LayoutOptions &options = {}) const;

    // ---- the template's values ----
    QString Name;
    QString Title;             // the print job's title
    QPageSize PaperSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins{10, 10, 10, 10};  // mm: left, top, right, bottom
    QString FileName;          // the template's file name without directory
    std::vector<ReportBand> Bands;

private:
    void clear();

    QString m_error;
    bool m_loaded = false;
};

// Paints every page on the device, the device's next page begun before each but the first,
// at this many device pixels per inch. A document not laid out in full is laid out afresh page
// by page as it is painted (a first pass counts its pages), so only one page is held at a time.
// False when the painter is not active.
bool PaintReportPages(const ReportDocument &document, QPagedPaintDevice &device, QPainter &painter,
                      double dotsPerInch);

// Writes every page of the document into a PDF file, copies times over; false with the reason
// in error when the file cannot be written.
bool WriteReportPdf(const ReportDocument &document, const QString &path, int copies = 1,
                    QString *error = nullptr);

} // namespace kv
