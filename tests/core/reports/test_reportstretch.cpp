// Room for text that outgrows its items: rows of cells grow alike and what lies below moves
// down; group headings again on the pages their group goes on over; headings kept with the line
// below them; boxes cut at a page break.
#include "core/reports/report.h"
#include "core/reports/reportstretch_p.h"
#include "reporttemplatetext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kv;
using namespace kvtest;
using kv::reportlayout::StretchBand;
using kv::reportlayout::StretchItem;

namespace {

// One row of the table. The numbers in `shift` and `grow` stand in the order of `items`, one for
// each, and are compared index by index.
struct StretchCase {
    const char *what;
    std::vector<StretchItem> items;
    double height;
    std::vector<double> shift, grow;
    double bandHeight;
};

// Calls StretchBand directly, with no template or page, so the numbers depend on no font.
TEST(BandStretch, GrownItemsMakeRoomBelowThemAndRowsGrowAlike)
{
    // `under` starts at 5, exactly where `cellA` ends, and so counts as below it. `elsewhere`
    // starts at the same height but lies beside it, and `rule` runs from 0 to 20, the whole band.
    const QRectF cellA(0, 0, 40, 5), cellB(50, 0, 40, 5), under(0, 5, 40, 5), elsewhere(100, 5, 40, 5);
    const QRectF later(100, 12, 40, 5), rule(45, 0, 0, 20);
    // Each item is its place, whether it may stretch, and the extra height it asks for. In the row
    // case `cellB` asks for 2 but gets 10 like `cellA`; `under` moves by 10, `elsewhere` moves
    // with it, and `later`, below `elsewhere`, follows. Without `elsewhere`, in the case before,
    // `later` stays where it is. In the rule case the foot of `under` goes from 10 to 20 and the
    // band from 20 to 30, so 10 remain below it and it need not grow.
    const StretchCase cases[] = {
        {"nothing grows", {{cellA, true, 0}, {under, false, 0}}, 20, {0, 0}, {0, 0}, 20},
        {"what lies below a grown cell moves down by as much",
         {{cellA, true, 10}, {under, false, 0}, {later, false, 0}}, 20, {0, 10, 0}, {10, 0, 0}, 30},
        {"the cells of a row grow to the tallest, what starts beside the moved item moves with it",
         {{cellA, true, 10}, {cellB, true, 2}, {under, false, 0}, {elsewhere, false, 0}, {later, false, 0}},
         20, {0, 0, 10, 10, 10}, {10, 10, 0, 0, 0}, 30},
        {"a stretching rule with nothing below it reaches down with the band; a grown cell with an item "
         "below it does not; the item moved down keeps its distance to the band's foot",
         {{cellA, true, 10}, {under, true, 0}, {rule, true, 0}}, 20, {0, 10, 0}, {10, 0, 10}, 30},
        {"an item that does not stretch never grows", {{cellA, false, 10}, {under, false, 0}}, 20, {0, 0}, {0, 0}, 20},
    };
    for (const StretchCase &c : cases) {
        const auto out = StretchBand(c.items, c.height);
        EXPECT_DOUBLE_EQ(out.Height, c.bandHeight) << c.what;
        // Ends the test on a wrong size, as the loop below indexes the results by the expected
        // count.
        ASSERT_EQ(out.Shift.size(), c.shift.size()) << c.what;
        for (size_t i = 0; i < c.shift.size(); ++i) {
            EXPECT_NEAR(out.Shift[i], c.shift[i], 1e-9) << c.what << ", item " << i;
            EXPECT_NEAR(out.Grow[i], c.grow[i], 1e-9) << c.what << ", item " << i;
        }
    }
}

// The same rule seen through a whole layout, with the growth coming from real text.
TEST(BandStretch, TextBelowAGrownFieldIsNotDrawnOver)
{
    // Address ends at 5 and the other two start at 6. Set stands at 100, clear of Address
    // sideways, so it moves only because it starts beside Scene.
    const QByteArray items = Field("Address", 0, 0, 60, 5, "    WordWrap = True\n    Stretch = True\n")
                             + Field("Scene", 0, 6, 30, 5) + Field("Set", 100, 6, 30, 5);
    Report r = Loaded(ReportText(Band("D", "Detail", 12, items, "  Stretch = True\n")));
    // Each \r starts a new line, which makes six lines in a field 5 mm high.
    r.AddNamedValue("Address", "one\rtwo\rthree\rfour\rfive\rsix");
    r.AddNamedValue("Scene", "12");
    r.AddNamedValue("Set", "Quay");
    const ReportDocument doc = r.Layout();
    double addressFoot = 0;
    for (const PlacedText &t : doc.Texts(0))
        if (t.Item == "Address")
            addressFoot = std::max(addressFoot, t.Rect.bottom());
    // Each line is a placed text of its own. Without this check a missing address would leave
    // `addressFoot` at 0, and the comparison below would prove nothing.
    ASSERT_EQ(TextsOf(doc, 0, "Address").size(), 6);
    for (const PlacedText &t : doc.Texts(0))
        if (t.Item != "Address") {
            EXPECT_GE(t.Rect.top(), addressFoot + 1 - 1e-6) << t.Item.toStdString();  // the 1 mm gap kept
        }
}

// Group "a" holds more records than a page: its heading comes again on the next page, marked.
struct ContinuedCase {
    // `header` is extra text for the heading band; `keys` and `labels` are the texts of K and L
    // expected over all pages, in page order.
    const char *what;
    QByteArray header;
    QStringList keys, labels;
};

TEST(GroupHeadings, AHeadingRepeatsMarkedOnThePagesItsGroupGoesOnOver)
{
    // The blank inside the quotes matters: the text is put straight after the value, so "a"
    // becomes "a (continued)".
    const QByteArray repeat = "  RepeatOnEveryPage = True\n  ContinuedText = ' (continued)'\n";
    const ContinuedCase cases[] = {
        {"not asked", "", {"a", "b"}, {"Day", "Day"}},
        {"the key field marked", repeat, {"a", "a (continued)", "b"}, {"Day", "Day", "Day"}},
        {"another item marked", repeat + "  ContinuedItem = 'L'\n", {"a", "a", "b"}, {"Day", "Day (continued)", "Day"}},
    };
    for (const ContinuedCase &c : cases) {
        const QByteArray header = Field("K", 0, 0, 50, 10) + Field("L", 60, 0, 50, 10, "    Caption = 'Day'\n", "TLabel");
        Report r = Loaded(ReportText(Band("H", "GroupHeader", 10, header, "  GroupKey = 'K'\n" + c.header)
                                     + Band("D", "Detail", 20, Field("F", 0, 0, 50, 20))));
        // Twelve records of "a" and two of "b" take 14 × 20 mm, and two headings 10 mm each: 300
        // mm before any heading is repeated.
        for (int i = 0; i < 14; ++i) {
            r.AddNamedValue("K", i < 12 ? "a" : "b");
            r.AddNamedValue("F", QString::number(i));
        }
        const ReportDocument doc = r.Layout();
        ASSERT_EQ(doc.PageCount(), 2) << c.what;
        // K has a value for each of the 14 records but is printed once per heading. With
        // ContinuedItem set to L the mark leaves K, which then repeats as a plain "a".
        EXPECT_EQ(AllTexts(doc, "K"), c.keys) << c.what;
        EXPECT_EQ(AllTexts(doc, "L"), c.labels) << c.what;
        // Repeating a heading must neither drop a record nor print one twice.
        EXPECT_EQ(AllTexts(doc, "F").size(), 14) << c.what;
    }
}

// All three records have the same key, so by key alone they form one group with one heading; with
// GroupEachRecord there are three.
TEST(GroupHeadings, GroupEachRecordOpensAGroupForEveryRecord)
{
    for (bool each : {false, true}) {
        Report r = Loaded(ReportText(Band("H", "GroupHeader", 5, Field("K", 0, 0, 50, 5),
                                          "  GroupKey = 'K'\n" + QByteArray(each ? "  GroupEachRecord = True\n" : ""))
                                     + Band("D", "Detail", 5, Field("F", 0, 0, 50, 5))));
        for (int i = 0; i < 3; ++i) {
            r.AddNamedValue("K", "same");
            r.AddNamedValue("F", QString::number(i));
        }
        EXPECT_EQ(AllTexts(r.Layout(), "K").size(), each ? 3 : 1);
    }
}

// A band that splits: a long list, then a heading with a list below it that does not fit the
// page after the heading.
TEST(SplitBands, AHeadingIsKeptWithTheFirstLineBelowIt)
{
    const QByteArray wrap = "    WordWrap = True\n    Stretch = True\n";
    double lineHeight = 0;
    {
        // The height of a line depends on the font, so it is measured with a one-line report
        // instead of being written down here.
        Report probe = Loaded(ReportText(Band("D", "Detail", 5, Field("P", 0, 0, 50, 5, wrap), "  Stretch = True\n")));
        probe.AddNamedValue("P", "x");
        lineHeight = probe.Layout().Texts(0).front().Rect.height();
    }
    // The height is a divisor below; zero would give no usable count of lines.
    ASSERT_GT(lineHeight, 1);
    // The list fills the page to within less than a line of the heading's foot.
    const int lines = static_cast<int>(185 / lineHeight);
    QStringList first;
    for (int i = 0; i < lines; ++i)
        first << QString::number(i);
    for (bool keep : {false, true}) {
        const QByteArray items = Field("P", 0, 0, 50, 5, wrap)
                                 + Field("H", 0, 5, 50, 5, "    Caption = 'CAST'\n" + QByteArray(keep ? "    KeepWithNext = True\n" : ""), "TLabel")
                                 + Field("L", 0, 10, 50, 5, wrap);
        Report r = Loaded(ReportText(Band("D", "Detail", 15, items, "  Stretch = True\n")));
        r.AddNamedValue("P", first.join('\r'));
        r.AddNamedValue("L", "MARA\rTOM");
        const ReportDocument doc = r.Layout();
        ASSERT_EQ(doc.PageCount(), 2);
        // The list stays whole on the first page either way, so only the heading can change pages.
        EXPECT_EQ(TextsOf(doc, 0, "P").size(), lines);
        // Without KeepWithNext the heading stays alone at the foot of the first page; with it, it
        // goes over to the page where L starts.
        EXPECT_EQ(TextsOf(doc, keep ? 1 : 0, "H"), QStringList{"CAST"}) << keep;
        EXPECT_EQ(TextsOf(doc, 1, "L"), (QStringList{"MARA", "TOM"}));
    }
}

// Whether the page has ink along a short horizontal run at height y (mm).
bool InkAcross(const QImage &page, double dpmm, double x0, double x1, double y0, double y1)
{
    // A single pixel row must be dark over nine tenths of the run, so scattered ink in several
    // rows does not add up to a line. At 150 dpi, 30 mm are 177 pixels, of which 159 must be dark.
    for (int y = static_cast<int>(y0 * dpmm); y <= static_cast<int>(y1 * dpmm); ++y) {
        int dark = 0;
        for (int x = static_cast<int>(x0 * dpmm); x < static_cast<int>(x1 * dpmm); ++x)
            dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        if (dark >= static_cast<int>((x1 - x0) * dpmm * 0.9))
            return true;
    }
    return false;
}

TEST(SplitBands, ABoxCutByAPageBreakIsClosedOnBothPages)
{
    const QByteArray box = "    WordWrap = True\n    Stretch = True\n    Frame = [All]\n    Pen.Width = 1\n";
    Report r = Loaded(ReportText(Band("D", "Detail", 10, Field("Box", 0, 0, 60, 10, box), "  Stretch = True\n")));
    QStringList lines;
    // Eighty lines are more than one page takes, so the box has to be cut.
    for (int i = 0; i < 80; ++i)
        lines << "x";
    r.AddNamedValue("Box", lines.join('\r'));
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 2);
    const double dpi = 150, dpmm = dpi / 25.4;
    // The report has one band, so the first band on each page is a piece of it: the cut lies at
    // the bottom of one piece and at the top of the other.
    const QRectF foot = doc.Bands(0).front().Rect, head = doc.Bands(1).front().Rect;
    for (int p = 0; p < 2; ++p) {
        QImage page((doc.PageSizeMm() * dpmm).toSize(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which could pass for ink.
        page.fill(Qt::white);
        QPainter painter(&page);
        doc.PaintPage(p, painter, dpi);
        // Painting is finished before the pixels are read.
        painter.end();
        // Across the middle of the box, clear of its text at the left.
        const double y = p == 0 ? foot.bottom() : head.top();
        // The box is 60 mm wide, so this looks at its right half. The 0.6 mm either way leaves
        // room for a pen 1 mm wide to lie on either side of the edge.
        EXPECT_TRUE(InkAcross(page, dpmm, 30, 60, y - 0.6, y + 0.6)) << "page " << p + 1;
    }
}

} // namespace
