#include "core/board/boardpainter.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardtext.h"
#include "core/board/conflictmarks.h"
#include "core/board/palettecolours.h"
#include "core/board/stripcolours.h"
#include "core/document/schedule.h"

#include "support/testsupport.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

using namespace kv;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
// Also the pen of the horizontal lines: what is left of a colour under them is its AND with 255 -
// 192 = 63.
const QRgb Grey = qRgb(192, 192, 192);
const QRgb Cream = qRgb(255, 255, 240);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Navy = qRgb(0, 0, 128);

// Distinct fill colours per slot, light enough for dark text to show as ink.
QColor SlotFill(int slot)
{
    // By qGray the fills run from about 199 for slot 1 to 210 for slot 10, well above the limit of
    // 140 in Ink, so a bare fill is not taken for text.
    return QColor(150 + slot * 10, 255 - slot * 8, 120 + slot * 12);
}

QRgb AndNotGrey(QRgb c)
{
    // White becomes (63,63,63), cream (63,63,48) and grey pure black, since 192 and 63 share no
    // bit.
    return qRgb(qRed(c) & 63, qGreen(c) & 63, qBlue(c) & 63);
}

std::string Text(QRgb c)
{
    // Comparing texts makes a failure print readable components, and leaves the alpha out.
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).toStdString();
}

// x and y are evaluated again for the message, so they must have no side effects.
#define EXPECT_PIXEL(img, x, y, rgb) \
    EXPECT_EQ(Text((img).pixel((x), (y))), Text(rgb)) << "at (" << (x) << "," << (y) << ")"

bool Ink(QRgb c)
{
    // Grey borders are lighter than the limit, but row lines are darker and count as ink. Boxes
    // therefore have to leave out the line rows or filter their colour.
    return qGray(c) < 140;
}

// Rows holding dark pixels inside the box (x0..x1, y0..y1 exclusive).
struct InkBox {
    int top = -1, bottom = -1, left = -1, right = -1;  // inclusive; -1 when no ink
    bool any() const { return top >= 0; }
};

// The far edges are exclusive while the edges in the result are inclusive. Another predicate finds
// white or navy text instead of dark text.
InkBox FindInk(const QImage &img, int x0, int y0, int x1, int y1,
               const std::function<bool(QRgb)> &ink = Ink)
{
    InkBox b;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!ink(img.pixel(x, y)))
                continue;
            if (b.top < 0 || y < b.top)
                b.top = y;
            b.bottom = std::max(b.bottom, y);
            if (b.left < 0 || x < b.left)
                b.left = x;
            b.right = std::max(b.right, x);
        }
    }
    return b;
}

class BoardPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.InitAll();
        for (int slot = 1; slot <= 10; ++slot) {
            s.Prefs.StripBack[slot] = ToColourValue(SlotFill(slot));
            s.Prefs.StripText[slot] = ToColourValue(Qt::black);
        }
    }

    // Returns the strip's number. The defaults make a day exterior, slot 1, with text in both
    // rotated lines.
    int scene(const QString &dayNight = "D", const QString &intExt = "E")
    {
        const int n = kvtest::addScene(s, "1.375", dayNight, intExt);
        s.strip(n, StripField::ScriptPage) = "12";
        s.strip(n, StripField::Location) = "Mill";
        s.strip(n, StripField::Synopsis) = "Ann waits";
        return n;
    }

    void elements(int count)
    {
        for (int e = 1; e <= count; ++e)
            kvtest::addElement(s, QStringLiteral("Element %1").arg(e), 2, QString::number(e));
    }

    // A paint onto a fresh image, clipped to the image unless the request says otherwise.
    QImage render(DrawBoardRequest request = {}, QSize size = QSize(800, 500))
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 10));  // nothing of the board has this colour
        QPainter p(&img);
        // Tests that need the behaviour without a clip call DrawBoard themselves, since an unset
        // clip is replaced here.
        if (request.Clip.isNull())
            request.Clip = img.rect();
        last = DrawBoard(s, request, p);
        return img;
    }

    Schedule s;
    int last = 0;
};

// ---- strip colours ----

struct SlotCase {
    const char *type;
    const char *dayNight;
    const char *intExt;
    int slot;
};

TEST_F(BoardPainterTest, ColourSlotsByKind)
{
    const SlotCase cases[] = {
        {"1", "D", "E", 1},   {"1", "D", "I", 2},    {"1", "D", "I/E", 3}, {"1", "N", "E", 4},
        {"1", "N", "I", 5},   {"1", "N", "I/E", 6},  {"1", "DWN", "I", 2}, {"1", "DWN", "I/E", 3},
        {"1", "DSK", "E", 4}, {"1", "DSK", "I", 5},  {"1", "X", "I", 10},  {"1", "D", "", 10},
        {"1", "", "", 10},    {"1", "d", "e", 10},   {"1", "D", "IE", 10}, {"2", "D", "E", 7},
        {"2", "", "", 7},     {"3", "", "", 8},      {"4", "N", "I", 9},   {"9", "N", "I", 5},
        {"x", "", "", 10},
    };
    for (const SlotCase &c : cases) {
        s.InitAll();
        // Set again after each InitAll, so that the expected colours do not depend on what it
        // leaves in the preferences.
        for (int slot = 1; slot <= 10; ++slot) {
            s.Prefs.StripBack[slot] = ToColourValue(SlotFill(slot));
            s.Prefs.StripText[slot] = ToColourValue(QColor(slot, 2 * slot, 3 * slot));
        }
        s.InsertStrip(1);
        s.strip(1, StripField::StripType) = c.type;
        s.strip(1, StripField::DayNight) = c.dayNight;
        s.strip(1, StripField::IntExt) = c.intExt;
        EXPECT_EQ(StripColourSlot(s, 1), c.slot) << c.type << " " << c.dayNight << " " << c.intExt;
        EXPECT_EQ(StripBackColour(s, 1), SlotFill(c.slot)) << c.type << " " << c.dayNight << " " << c.intExt;
        EXPECT_EQ(StripTextColour(s, 1), QColor(c.slot, 2 * c.slot, 3 * c.slot)) << c.type;
    }
    // Numbers outside the table get the colours of slot 10 instead of reading a strip.
    EXPECT_EQ(StripBackColour(s, 0), SlotFill(10));
    EXPECT_EQ(StripBackColour(s, MaxStrips + 1), SlotFill(10));
}

struct BannerCase {
    QString colours;
    std::optional<QColor> fill;  // nothing: slot 9
    std::optional<QColor> text;
};

TEST_F(BoardPainterTest, BannerColoursFillBeforeTheCommaTextAfter)
{
    // In the $ form the lowest byte is red: $000000FF is red and $00008000 a half green. Each side
    // of the first comma falls back to slot 9 alone, but without a comma nothing is read at all.
    // With two commas the text part is "clBlue,clLime", which is no colour name.
    const BannerCase cases[] = {
        {"clYellow,clBlack", QColor(255, 255, 0), QColor(0, 0, 0)},
        {"$000000FF,clWhite", QColor(255, 0, 0), QColor(255, 255, 255)},
        {"clAqua,$00008000", QColor(0, 255, 255), QColor(0, 128, 0)},
        {"clYellow", std::nullopt, std::nullopt},  // no comma: slot 9 for both
        {"", std::nullopt, std::nullopt},
        {"clYellow,", QColor(255, 255, 0), std::nullopt},
        {",clRed", std::nullopt, QColor(255, 0, 0)},
        {"junk,clRed", std::nullopt, QColor(255, 0, 0)},  // unreadable names take slot 9
        {"clRed,junk", QColor(255, 0, 0), std::nullopt},
        {"clRed,clBlue,clLime", QColor(255, 0, 0), std::nullopt},
        // Only 20 characters after the comma count.
        {"clRed,clBlue              junk", QColor(255, 0, 0), QColor(0, 0, 255)},
        // System colours are the palette's.
        {"clBtnFace,clHighlight", QColor(QGuiApplication::palette().color(QPalette::Button).rgb()),
         QColor(QGuiApplication::palette().color(QPalette::Highlight).rgb())},
    };
    s.Prefs.StripText[9] = ToColourValue(QColor(9, 9, 9));
    for (const BannerCase &c : cases) {
        s.InitAll();
        // Differs from black, so the clBlack case cannot pass by way of the fallback.
        s.Prefs.StripText[9] = ToColourValue(QColor(9, 9, 9));
        s.Prefs.StripBack[9] = ToColourValue(SlotFill(9));
        const int n = kvtest::addBanner(s, "MOVE");
        s.strip(n, StripField::BannerColours) = c.colours;
        EXPECT_EQ(StripBackColour(s, n), c.fill.value_or(SlotFill(9))) << c.colours.toStdString();
        EXPECT_EQ(StripTextColour(s, n), c.text.value_or(QColor(9, 9, 9))) << c.colours.toStdString();
    }
}

// ---- geometry on screen ----

TEST_F(BoardPainterTest, ScreenLayoutAtFullSize)
{
    scene();
    const int divider = kvtest::addDivider(s);
    scene("N", "I");
    elements(3);
    const QImage img = render();
    EXPECT_EQ(last, 3);
    // Painting on screen stores the scaled heading height in the schedule.
    EXPECT_EQ(s.HeadingHeight, 288);
    EXPECT_PIXEL(img, 100, 250, Cream);                    // heading block
    EXPECT_PIXEL(img, 100, 455, White);                    // title column below it
    EXPECT_PIXEL(img, 200, 150, Black);                    // border of the title column
    EXPECT_PIXEL(img, 200, 455, Black);
    EXPECT_PIXEL(img, 240, 455, Grey);                     // strip borders
    // The last column of the strip itself; the grey line at 240 belongs to the grid, so a boundary
    // is two pixels wide.
    EXPECT_PIXEL(img, 239, 455, Grey);                     // right outline of strip 1
    EXPECT_PIXEL(img, 230, 455, SlotFill(1).rgb());        // strip 1: day exterior
    EXPECT_PIXEL(img, 250, 455, SlotFill(7).rgb());        // strip 2: divider
    EXPECT_PIXEL(img, 290, 455, SlotFill(5).rgb());        // strip 3: night interior
    EXPECT_PIXEL(img, 610, 455, White);                    // past the last strip
    EXPECT_PIXEL(img, 640, 455, Grey);                     // the grid goes on to the edge
    EXPECT_PIXEL(img, 799, 288, AndNotGrey(White));
    (void)divider;
    // Horizontal lines darken what lies under them: destination AND NOT grey.
    EXPECT_PIXEL(img, 150, 288, qRgb(63, 63, 63));
    // Rows are ruled at 18, 36 and so on to 108 = 6 x 18; 126 would be the seventh.
    EXPECT_PIXEL(img, 150, 18, AndNotGrey(Cream));
    EXPECT_PIXEL(img, 150, 108, AndNotGrey(Cream));
    EXPECT_PIXEL(img, 150, 126, Cream);                    // only six heading rows ruled
    EXPECT_PIXEL(img, 230, 306, AndNotGrey(SlotFill(1).rgb()));
    // These three pixels fix the paint order: the strip outline lies under the row line and is
    // darkened to black, while the grid's vertical lines and the column border are painted over it
    // and keep their colour.
    EXPECT_PIXEL(img, 239, 306, AndNotGrey(Grey));         // over a strip outline: black
    EXPECT_PIXEL(img, 240, 306, Grey);                     // vertical lines come after
    EXPECT_PIXEL(img, 200, 306, Black);
    EXPECT_PIXEL(img, 230, 0, AndNotGrey(Grey));           // the strips' top outline
    EXPECT_PIXEL(img, 230, 486, AndNotGrey(SlotFill(1).rgb()));  // 288 + 18 x 11
}

TEST_F(BoardPainterTest, ScreenLayoutAtSixtyPercent)
{
    scene();
    scene();
    elements(2);
    const QImage img = render({.Zoom = 0.6});
    // The sizes are rounded one by one, not the whole layout: the title column is 120, a strip 24,
    // a row 11 and the heading 176. The checks below follow from these, as in 120 + 24 = 144 and
    // 176 + 11 = 187.
    EXPECT_EQ(s.HeadingHeight, 176);
    EXPECT_PIXEL(img, 120, 300, Black);
    EXPECT_PIXEL(img, 144, 300, Grey);
    EXPECT_PIXEL(img, 130, 300, SlotFill(1).rgb());
    EXPECT_PIXEL(img, 60, 176, qRgb(63, 63, 63));
    EXPECT_PIXEL(img, 60, 187, qRgb(63, 63, 63));
    EXPECT_PIXEL(img, 60, 11, AndNotGrey(Cream));
    EXPECT_PIXEL(img, 60, 66, AndNotGrey(Cream));
    EXPECT_PIXEL(img, 60, 100, Cream);
}

TEST_F(BoardPainterTest, EmptyScheduleDrawsTitleColumnAndGrid)
{
    const QImage img = render();
    EXPECT_EQ(last, 0);
    EXPECT_PIXEL(img, 100, 250, Cream);
    EXPECT_PIXEL(img, 200, 400, Black);
    EXPECT_PIXEL(img, 240, 400, Grey);
    EXPECT_PIXEL(img, 230, 400, White);
    // Row lines run across the empty grid although there are no elements to separate.
    EXPECT_PIXEL(img, 500, 306, qRgb(63, 63, 63));
    EXPECT_FALSE(FindInk(img, 0, 289, 199, 306).any());  // no element rows
}

// Text cells are placed by their top-left corner, one row apart.
TEST_F(BoardPainterTest, HeadingLabelsStartTwoPixelsDownAndOneRowApart)
{
    const QImage img = render();
    const CellFont f15("Arial", 15, false, false);
    const QFontMetrics fm(f15.font());
    int firstOffset = -1;
    for (int k = 0; k < 6; ++k) {
        const int cellTop = 2 + 18 * k;
        // The box is 15 high and ends before the next row line at 18 x (k + 1), which would count
        // as ink.
        const InkBox ink = FindInk(img, 4, cellTop, 190, cellTop + 15);
        ASSERT_TRUE(ink.any()) << k;
        EXPECT_GE(ink.left, 4) << k;
        EXPECT_LE(ink.left, 6) << k;
        // The first row sets the offset and the others must match it, so the test does not hang on
        // the exact shape of the font.
        if (firstOffset < 0)
            firstOffset = ink.top - cellTop;
        EXPECT_EQ(ink.top - cellTop, firstOffset) << k;  // capitals: the same offset each row
    }
    // A capital's ink starts at the cell top plus ascent minus cap height.
    EXPECT_NEAR(firstOffset, fm.ascent() - fm.capHeight(), 1);
    EXPECT_FALSE(FindInk(img, 0, 111, 199, 288).any());  // nothing below without details
}

TEST_F(BoardPainterTest, TitleAndProductionDetailsRows)
{
    s.Producer = "Pat";
    QImage img = render();
    const InkBox without = FindInk(img, 4, 120, 190, 287);
    ASSERT_TRUE(without.any());
    EXPECT_GE(without.top, 128);
    EXPECT_LT(without.bottom, 128 + 18);
    // The rule lies m4 = 4 above the end of the 18 pixel row that starts at 128, and stops at 200
    // - 8 = 192.
    EXPECT_PIXEL(img, 100, 128 + 18 - 4, Grey);   // the rule under the detail
    EXPECT_PIXEL(img, 195, 128 + 18 - 4, Cream);  // ends 2 x m4 short of the column's edge

    s.ProdTitle = "Night Train";
    img = render();
    const InkBox title = FindInk(img, 4, 112, 190, 140);
    ASSERT_TRUE(title.any());
    EXPECT_GE(title.top, 119);
    EXPECT_LT(title.bottom, 119 + 15);
    const InkBox detail = FindInk(img, 4, 140, 190, 287);
    ASSERT_TRUE(detail.any());
    // A title takes a row of its own and pushes the details down by 18.
    EXPECT_EQ(detail.top - without.top, 146 - 128);
    EXPECT_PIXEL(img, 100, 146 + 18 - 4, Grey);
}

TEST_F(BoardPainterTest, HeadingValuesAreCentredRowsFromThreeDown)
{
    const int n = scene();
    // The same digit in all six fields has the same ink everywhere, so that offsets and centres
    // can be compared directly.
    s.strip(n, StripField::BreakdownNo) = "8";
    s.strip(n, StripField::SceneNo) = "8";
    s.strip(n, StripField::DayNight) = "8";
    s.strip(n, StripField::IntExt) = "8";
    s.strip(n, StripField::ScriptPage) = "8";
    s.strip(n, StripField::Pages) = "8";
    const QImage img = render();
    int offset = -1;
    for (int k = 0; k < 6; ++k) {
        const int cellTop = 3 + 18 * k;
        const InkBox ink = FindInk(img, 201, cellTop, 239, cellTop + 14);
        ASSERT_TRUE(ink.any()) << k;
        if (offset < 0)
            offset = ink.top - cellTop;
        EXPECT_EQ(ink.top - cellTop, offset) << k;
        // 220 is the middle of the first strip, 200 + 40 / 2.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 220, 1.5) << k;
    }
}

TEST_F(BoardPainterTest, RotatedLinesRiseFromTheHeadingBottom)
{
    scene();
    const QImage img = render();
    // Line 1 (location) in the cell from x + 3, line 2 (synopsis) from x + 21; both start
    // at y = 285 and read upward.
    const InkBox line1 = FindInk(img, 201, 114, 220, 288);
    const InkBox line2 = FindInk(img, 220, 114, 239, 288);
    ASSERT_TRUE(line1.any());
    ASSERT_TRUE(line2.any());
    // The first line's cell starts 3 right of the strip's edge and the second one row height, 18,
    // further.
    EXPECT_GE(line1.left, 203);
    EXPECT_LE(line1.right, 203 + 14);
    EXPECT_GE(line2.left, 221);
    EXPECT_LE(line2.right, 221 + 14);
    EXPECT_LE(line1.bottom, 285);
    EXPECT_GE(line1.bottom, 281);
    EXPECT_LE(line2.bottom, 285);
    EXPECT_GE(line2.bottom, 281);
    EXPECT_GT(line1.bottom - line1.top, 20);  // taller than wide: it reads upward
}

TEST_F(BoardPainterTest, LongSceneLinesAreCutDividerLinesAreNot)
{
    const int n = scene();
    s.strip(n, StripField::Location) = QString("Warehouse district north side ").repeated(5);
    const int d = kvtest::addDivider(s);
    s.strip(d, StripField::ShootDay) = "123456789";
    s.strip(d, StripField::Pages) = "12.375";
    const QImage img = render();
    // A line starts at y 285 and may rise 171, so a cut location ends at 114 or below; the divider
    // must reach at least 40 above that.
    const int limit = 171;  // trunc(9.5 x 18)
    // Above row 111 the heading values stand; uncut, the location would reach them.
    const InkBox location = FindInk(img, 201, 111, 220, 288);
    ASSERT_TRUE(location.any());
    EXPECT_GE(location.top, 285 - limit);
    EXPECT_LT(location.top, 285 - limit + 20);  // cut near the limit, not far short of it
    // The row lines over the divider's fill are dark enough for Ink, so the search below leaves
    // out exactly this colour.
    const QRgb line = AndNotGrey(SlotFill(7).rgb());
    const InkBox divider = FindInk(img, 241, 0, 260, 288, [line](QRgb c) { return Ink(c) && c != line; });
    ASSERT_TRUE(divider.any());
    EXPECT_LT(divider.top, 285 - limit - 40);
}

TEST_F(BoardPainterTest, ElementMarksAndNamesRows)
{
    const int n = scene();
    elements(3);
    s.strip(n, StripField::Elements) = "1,3";
    const QImage img = render();
    // The boxes start one below the lines at 288, 306 and 324 and stop before the next, so an
    // empty cell really holds no ink.
    const InkBox mark1 = FindInk(img, 201, 289, 239, 306);
    const InkBox mark2 = FindInk(img, 201, 307, 239, 324);
    const InkBox mark3 = FindInk(img, 201, 325, 239, 342);
    ASSERT_TRUE(mark1.any());
    EXPECT_FALSE(mark2.any());
    ASSERT_TRUE(mark3.any());
    EXPECT_GE(mark1.top, 289);
    EXPECT_LT(mark1.bottom, 289 + 16);
    // Elements 1 and 3 are two rows apart, 2 x 18.
    EXPECT_EQ(mark3.top - mark1.top, 36);
    EXPECT_NEAR((mark1.left + mark1.right) / 2.0, 220, 1.5);

    const InkBox name1 = FindInk(img, 0, 289, 170, 306);
    ASSERT_TRUE(name1.any());
    EXPECT_GE(name1.top, 291);
    EXPECT_LT(name1.bottom, 291 + 14);
    EXPECT_GE(name1.left, 3);
    const InkBox id1 = FindInk(img, 170, 289, 199, 306);
    ASSERT_TRUE(id1.any());
    // IDs are set against the right side, ending 3 before the border at 200. The tolerance of 5
    // allows for the blank edge of a digit.
    EXPECT_LT(id1.right, 200 - 3);
    EXPECT_GE(id1.right, 200 - 3 - 5);
}

TEST_F(BoardPainterTest, NameMarginIsWiderWithoutStrips)
{
    elements(1);
    // Rendered before the strip is added: an empty board uses the margin m4 = 4, a board with
    // strips m3 = 3.
    const InkBox alone = FindInk(render(), 0, 289, 199, 306);
    scene();
    const InkBox withStrip = FindInk(render(), 0, 289, 199, 306);
    ASSERT_TRUE(alone.any());
    ASSERT_TRUE(withStrip.any());
    EXPECT_EQ(alone.top - withStrip.top, 1);   // m4 - m3
    EXPECT_EQ(alone.left - withStrip.left, 1);
}

TEST_F(BoardPainterTest, MarksFollowTheAssignmentList)
{
    elements(6);
    // Lists with spaces, signs, leading zeros, repeats, empty parts, other text and a number one
    // past the range of int. The painter must read them as IsAssigned does, which is asked for
    // each cell instead of writing the answers down here.
    const QString lists[] = {"1,3", " 2, 4", "+5", "05", "1,1", "3,abc", ",,2", "6 ,", "-1", "2147483648,6", ""};
    for (const QString &list : lists) {
        const int n = scene();
        s.strip(n, StripField::Elements) = list;
    }
    // Eleven strips end at 200 + 11 x 40 = 640, so the width of 800 shows them all.
    const QImage img = render({}, QSize(800, 420));
    for (int n = 1; n <= s.StripCount; ++n) {
        const int x = 200 + 40 * (n - 1);
        for (int e = 1; e <= 6; ++e) {
            const int y = 289 + 18 * (e - 1);
            EXPECT_EQ(FindInk(img, x + 1, y, x + 39, y + 16).any(), s.IsAssigned(n, e))
                << "strip " << n << " '" << lists[n - 1].toStdString() << "' element " << e;
        }
    }
}

TEST_F(BoardPainterTest, ScrolledBoardStartsAtTheGivenStripAndElement)
{
    elements(5);
    for (int i = 0; i < 4; ++i)
        scene();
    s.strip(3, StripField::Elements) = "3";
    const QImage img = render({.FirstStrip = 3, .FirstElement = 3});
    EXPECT_EQ(last, 4);
    // Strip 3 now stands at x 200 and element 3 in the first row, so its mark appears where strip
    // 1 and element 1 would be.
    EXPECT_TRUE(FindInk(img, 201, 289, 239, 306).any());  // strip 3 first, element 3 on top
    EXPECT_FALSE(FindInk(img, 241, 289, 279, 306).any());
    EXPECT_PIXEL(img, 290, 455, White);                    // only strips 3 and 4
}

TEST_F(BoardPainterTest, SelectedStripAndElement)
{
    scene();
    scene();
    elements(3);
    // The selected range is strip 2 alone. It colours only the heading; the selected element
    // separately colours its row in the title column.
    s.SelectedStrip = s.SelectionEnd = 2;
    s.SelectedElement = 2;
    const QImage img = render();
    EXPECT_PIXEL(img, 278, 200, Red);             // heading of strip 2
    EXPECT_PIXEL(img, 278, 1, Grey);              // its outline, one pixel down
    EXPECT_PIXEL(img, 278, 287, Grey);
    EXPECT_PIXEL(img, 278, 400, SlotFill(1).rgb()); // the body keeps its colour
    EXPECT_PIXEL(img, 238, 200, SlotFill(1).rgb()); // strip 1 is not selected
    // White text on red in the heading.
    EXPECT_FALSE(FindInk(img, 241, 3, 279, 17, [](QRgb c) { return qRed(c) < 100; }).any());
    EXPECT_TRUE(FindInk(img, 241, 3, 279, 17, [](QRgb c) { return qGreen(c) > 200 && qRed(c) > 200; }).any());
    // The element band spans its row, with white text.
    EXPECT_PIXEL(img, 1, 307, Red);
    EXPECT_PIXEL(img, 199, 323, Red);
    // Red under the row line is (63,0,0): the band is filled before the lines are drawn.
    EXPECT_PIXEL(img, 1, 306, AndNotGrey(Red));   // the row's line lies on the band's first row
    EXPECT_PIXEL(img, 1, 325, White);
    EXPECT_TRUE(FindInk(img, 0, 307, 199, 324, [](QRgb c) { return qGreen(c) > 200 && qRed(c) > 200; }).any());
}

TEST_F(BoardPainterTest, HiddenElementsAreNavyOnScreen)
{
    scene();
    elements(2);
    s.element(2, ElementField::ShowOnBoard) = "";
    const QImage img = render();
    // The loose limits also catch the softened edges of letters, and the demand for blue keeps
    // black out. The loop further down then asks for at least one pixel of the exact colour.
    const auto navy = [](QRgb c) { return qBlue(c) > 90 && qRed(c) < 60 && qGreen(c) < 60; };
    EXPECT_FALSE(FindInk(img, 0, 289, 199, 306, navy).any());
    EXPECT_TRUE(FindInk(img, 0, 307, 199, 324, navy).any());
    bool pureNavy = false;
    for (int y = 307; y < 324; ++y)
        for (int x = 0; x < 199; ++x)
            pureNavy = pureNavy || img.pixel(x, y) == Navy;
    EXPECT_TRUE(pureNavy);
}

TEST_F(BoardPainterTest, WideSceneNumberIsUnderlinedAndOpaque)
{
    // The two strips take different fills, so it can be told which of them a pixel at their
    // boundary belongs to.
    scene("D", "I");  // slot 2
    const int wide = scene("D", "E");  // slot 1
    s.strip(wide, StripField::SceneNo) = "1234567A";
    const QImage img = render();
    // An underline: a long run of ink in the scene number row of strip 2.
    const auto longestRun = [&](int x0, int x1) {
        // Measures the longest unbroken dark run along one pixel row. Letters give short runs, an
        // underline nearly the full 38 columns of the box.
        int best = 0;
        for (int y = 21; y < 36; ++y) {
            int run = 0;
            for (int x = x0; x < x1; ++x) {
                run = Ink(img.pixel(x, y)) ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    };
    EXPECT_GE(longestRun(241, 279), 36);
    // The box stops at 222 because the wide number of strip 2 reaches into the right part of strip
    // 1.
    EXPECT_LT(longestRun(201, 222), 10);   // strip 1's own number "1" is not
    // The text spills left over strip 1 on strip 2's own fill colour.
    EXPECT_PIXEL(img, 237, 22, SlotFill(1).rgb());
    // Lower down, outside the number's cell, strip 1 still shows its own fill.
    EXPECT_PIXEL(img, 237, 40, SlotFill(2).rgb());
}

TEST_F(BoardPainterTest, UnknownStripTypes)
{
    const int numeric = scene();
    s.strip(numeric, StripField::StripType) = "7";
    const int word = scene();
    s.strip(word, StripField::StripType) = "x";
    const QImage img = render();
    // "??" at (x + 3, 21) for a numeric type; nothing for another text.
    const QRgb line = AndNotGrey(SlotFill(1).rgb());
    const auto ink = [line](QRgb c) { return Ink(c) && c != line; };
    const InkBox marks = FindInk(img, 201, 1, 239, 110, ink);
    ASSERT_TRUE(marks.any());
    EXPECT_GE(marks.top, 21);
    EXPECT_LT(marks.bottom, 21 + 14);
    EXPECT_GE(marks.left, 203);
    EXPECT_FALSE(FindInk(img, 241, 1, 279, 110, ink).any());
    // Both get the error lines.
    EXPECT_TRUE(FindInk(img, 201, 150, 239, 288).any());
    EXPECT_TRUE(FindInk(img, 241, 150, 279, 288).any());
}

TEST_F(BoardPainterTest, BlackAndWhite)
{
    scene();
    kvtest::addDivider(s);
    const int b = kvtest::addBanner(s, "MOVE");
    // Selecting the banner shows how the selection and printing without colour combine: the
    // heading turns red all the same.
    s.SelectedStrip = s.SelectionEnd = b;
    const QImage img = render({.InColour = false});
    EXPECT_PIXEL(img, 230, 455, White);
    EXPECT_PIXEL(img, 270, 455, Black);
    EXPECT_PIXEL(img, 310, 455, White);
    // Day divider texts are white on black.
    EXPECT_TRUE(FindInk(img, 241, 150, 279, 288, [](QRgb c) { return qGray(c) > 200; }).any());
    // The selected banner's heading is red, but its rotated text is black on white.
    EXPECT_PIXEL(img, 318, 200, Red);
    // Both colours are required in one box of the red heading: white for the ground behind the
    // rotated text and dark for the letters.
    EXPECT_TRUE(FindInk(img, 284, 240, 297, 285, [](QRgb c) { return c == White; }).any());
    EXPECT_TRUE(FindInk(img, 284, 240, 297, 285, [](QRgb c) { return qRed(c) < 100; }).any());
}

TEST_F(BoardPainterTest, UnusableFontDrawsAsArial)
{
    scene();
    elements(2);
    const QImage arial = render();
    // A family that cannot be used must give the very same image as Arial. The second font proves
    // that the setting has an effect at all, so it has to be installed where the test runs.
    s.Prefs.BoardFont = "No Such Family Qwzx";
    EXPECT_EQ(render(), arial);
    s.Prefs.BoardFont = "Liberation Mono";
    EXPECT_NE(render(), arial);
}

// ---- printer mode ----

TEST_F(BoardPainterTest, PrinterDrawsWholeStripsAndClearsTheSelection)
{
    for (int i = 0; i < 12; ++i)
        scene();
    elements(3);
    s.SelectedStrip = 2;
    s.SelectionEnd = 3;
    s.SelectedElement = 1;
    // A value no zoom here would produce, so an overwrite by the printer mode would show.
    s.HeadingHeight = 123;
    const QImage img = render({.ForPrinter = true}, QSize(500, 500));
    // Strips go on while x < 500 - 40: x = 200 ... 440.
    EXPECT_EQ(last, 7);
    EXPECT_PIXEL(img, 479, 150, Grey);   // the right outline of strip 7
    EXPECT_PIXEL(img, 490, 150, White);
    // The selection is cleared before the painting, not just afterwards: strip 2 and the first
    // element row come out without red.
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_EQ(s.HeadingHeight, 123);  // printing scales are not the screen's
    EXPECT_PIXEL(img, 278, 200, SlotFill(1).rgb());
    EXPECT_PIXEL(img, 1, 310, White);
}

TEST_F(BoardPainterTest, PrinterStopsAtLastStripAndLeavesNoPartialOnes)
{
    for (int i = 0; i < 12; ++i)
        scene();
    render({.FirstStrip = 2, .LastStrip = 4, .ForPrinter = true});
    EXPECT_EQ(last, 4);
    // With no strip from FirstStrip on, the result is the last strip of the table, 12.
    render({.FirstStrip = 13, .LastStrip = 20, .ForPrinter = true});
    EXPECT_EQ(last, 12);
    // A printed strip needs x < width - 40. At 239 the first strip, x = 200, fails with 200 < 199;
    // at 280 it passes with 200 < 240 and the second fails with 240 < 240.
    render({.ForPrinter = true}, QSize(239, 500));
    EXPECT_EQ(last, 0);
    render({}, QSize(240, 500));
    EXPECT_EQ(last, 1);   // on screen a part strip is drawn
    render({.ForPrinter = true}, QSize(280, 500));
    EXPECT_EQ(last, 1);
}

TEST_F(BoardPainterTest, PrinterSkipsHiddenElementsAndClearsBelowTheGrid)
{
    const int n = scene();
    scene();
    elements(4);
    s.element(2, ElementField::ShowOnBoard) = "";
    // Element 2 is assigned but hidden. Its mark must vanish with its row, and the mark of element
    // 3 move up into the second row.
    s.strip(n, StripField::Elements) = "2,3";
    const QImage img = render({.ForPrinter = true}, QSize(500, 500));
    // Rows: elements 1, 3, 4 at y = 291, 309, 327; the mark of element 3 in the second row.
    EXPECT_FALSE(FindInk(img, 201, 289, 239, 306).any());
    EXPECT_TRUE(FindInk(img, 201, 307, 239, 324).any());
    EXPECT_FALSE(FindInk(img, 201, 325, 239, 342).any());
    const auto navy = [](QRgb c) { return qBlue(c) > 90 && qRed(c) < 60 && qGreen(c) < 60; };
    EXPECT_FALSE(FindInk(img, 0, 289, 199, 500, navy).any());
    // Lines close the last row; everything from the last row's y + H down is white.
    EXPECT_PIXEL(img, 230, 342, AndNotGrey(SlotFill(1).rgb()));
    EXPECT_PIXEL(img, 230, 344, SlotFill(1).rgb());
    EXPECT_PIXEL(img, 230, 345, White);
    EXPECT_PIXEL(img, 200, 344, Black);
    EXPECT_PIXEL(img, 200, 345, White);
    EXPECT_PIXEL(img, 230, 499, White);
    EXPECT_PIXEL(img, 100, 360, qRgb(255, 255, 255));
}

TEST_F(BoardPainterTest, PrinterPageWithoutRowsEndsOneRowBelowTheHeading)
{
    scene();
    const QImage img = render({.ForPrinter = true}, QSize(500, 500));
    // Without names the page is cleared from 288 + 18 = 306.
    EXPECT_PIXEL(img, 230, 288, AndNotGrey(SlotFill(1).rgb()));
    EXPECT_PIXEL(img, 230, 305, SlotFill(1).rgb());
    EXPECT_PIXEL(img, 230, 306, White);
}

// ---- paths and devices ----

TEST_F(BoardPainterTest, RasterAndGenericPathsPaintAlike)
{
    // The schedule mixes title, details, day and night scenes, a divider, a banner, a scene number
    // that spills over and a hidden element, so that both paths meet each kind of drawing.
    s.ProdTitle = "Night Train";
    s.Director = "Lee";
    for (int i = 0; i < 5; ++i)
        scene(i % 2 ? "N" : "D", i % 3 ? "I" : "E");
    kvtest::addDivider(s);
    kvtest::addBanner(s, "MOVE", "2");
    const int wide = scene();
    s.strip(wide, StripField::SceneNo) = "1234567A";
    s.strip(wide, StripField::Elements) = "1,2,4";
    s.strip(2, StripField::Elements) = "2,3";
    elements(12);
    s.element(3, ElementField::ShowOnBoard) = "";
    for (double zoom : {0.6, 1.0, 1.3}) {
        // Set anew for each zoom, because the printer renders below clear the selection in the
        // schedule.
        s.SelectedStrip = 2;
        s.SelectionEnd = 3;
        s.SelectedElement = 4;
        const QImage raster = render({.Zoom = zoom, .Path = PaintPath::Auto}, QSize(640, 420));
        const QImage generic = render({.Zoom = zoom, .Path = PaintPath::Generic}, QSize(640, 420));
        EXPECT_EQ(raster, generic) << zoom;
        const QImage rasterPrint =
            render({.ForPrinter = true, .Zoom = zoom, .Path = PaintPath::Auto}, QSize(640, 420));
        const QImage genericPrint =
            render({.ForPrinter = true, .Zoom = zoom, .Path = PaintPath::Generic}, QSize(640, 420));
        EXPECT_EQ(rasterPrint, genericPrint) << zoom;
    }
}

// Pixels are written straight into 32-bit images; a translated painter, the premultiplied
// format and a clip away from the origin must come out as the painter itself draws them.
TEST_F(BoardPainterTest, DirectPixelsFollowTranslationAndFormat)
{
    for (int i = 0; i < 6; ++i)
        scene();
    kvtest::addDivider(s);
    elements(8);
    s.strip(2, StripField::Elements) = "1,5";
    const auto draw = [&](QImage::Format format, bool translate, PaintPath path) {
        QImage img(520, 420, format);
        img.fill(QColor(10, 200, 10));
        QPainter p(&img);
        if (translate) {
            p.translate(30, 20);
            // Shifted by (30, 20), this clip covers the device pixels from (20, 10) on, the same
            // as the other branch, so both must give the same image.
            DrawBoard(s, {.Clip = QRect(-10, -10, 400, 330), .Path = path}, p);
        } else {
            DrawBoard(s, {.Left = 30, .Top = 20, .Clip = QRect(20, 10, 400, 330), .Path = path}, p);
        }
        // Images in different formats do not compare as equal, hence one common format.
        return img.convertToFormat(QImage::Format_RGB32);
    };
    const QImage reference = draw(QImage::Format_RGB32, false, PaintPath::Generic);
    EXPECT_EQ(draw(QImage::Format_RGB32, false, PaintPath::Auto), reference);
    EXPECT_EQ(draw(QImage::Format_RGB32, true, PaintPath::Auto), reference);
    EXPECT_EQ(draw(QImage::Format_ARGB32_Premultiplied, true, PaintPath::Auto), reference);
    // The clip starts at x = 20 and is 400 wide: 19 and, further down, 420 are the nearest columns
    // outside and keep the background.
    EXPECT_EQ(reference.pixel(19, 100), qRgb(10, 200, 10));
    // A high-resolution image scales the painter: drawn by the painter, not as pixels.
    QImage hiDpi(520, 420, QImage::Format_RGB32);
    // With a ratio of 2 the 520 x 420 pixels are 260 x 210 units to the painter, which is why the
    // clips below are half as large.
    hiDpi.setDevicePixelRatio(2.0);
    hiDpi.fill(Qt::white);
    QImage hiDpiGeneric = hiDpi.copy();
    {
        QPainter p(&hiDpi);
        DrawBoard(s, {.Clip = QRect(0, 0, 260, 210)}, p);
    }
    {
        QPainter p(&hiDpiGeneric);
        DrawBoard(s, {.Clip = QRect(0, 0, 260, 210), .Path = PaintPath::Generic}, p);
    }
    EXPECT_EQ(hiDpi, hiDpiGeneric);
    EXPECT_EQ(hiDpi.pixel(401, 300), Black);  // the border at 200, twice as far in pixels
    EXPECT_EQ(reference.pixel(420, 100), qRgb(10, 200, 10));
    EXPECT_EQ(reference.pixel(230, 200), Black);
}

TEST_F(BoardPainterTest, OriginAndClipBoundTheDrawing)
{
    scene();
    elements(2);
    QImage img(600, 500, QImage::Format_RGB32);
    const QRgb outside = qRgb(10, 200, 10);
    img.fill(outside);
    {
        QPainter p(&img);
        last = DrawBoard(s, {.Left = 30, .Top = 20, .Clip = QRect(0, 0, 400, 450)}, p);
    }
    EXPECT_EQ(last, 1);
    EXPECT_PIXEL(img, 10, 10, outside);         // left of and above the origin: untouched
    EXPECT_PIXEL(img, 130, 270, Cream);
    // The origin moves everything by (30, 20): the border to 30 + 200 = 230 and the heading line
    // to 20 + 288 = 308.
    EXPECT_PIXEL(img, 230, 400, Black);          // the border at left + L
    EXPECT_PIXEL(img, 260, 400, SlotFill(1).rgb());
    EXPECT_PIXEL(img, 130, 20 + 288, qRgb(63, 63, 63));
    EXPECT_PIXEL(img, 400, 300, outside);        // the clip's right and bottom edges are exclusive
    EXPECT_PIXEL(img, 300, 450, outside);

    // Without a clip the board reaches the device's edges.
    img.fill(outside);
    {
        QPainter p(&img);
        DrawBoard(s, {.Left = 30, .Top = 20}, p);
    }
    // Even without a clip nothing is painted left of or above the origin.
    EXPECT_PIXEL(img, 10, 10, outside);
    EXPECT_PIXEL(img, 599, 300, White);
    EXPECT_PIXEL(img, 300, 499, White);
}

TEST_F(BoardPainterTest, PrintsToPdf)
{
    for (int i = 0; i < 30; ++i)
        scene();
    elements(20);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.pdf");
    {
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        QPainter p(&pdf);
        // 300 / 25.4 is the dots per millimetre; the zoom of about 2.83 makes a strip of 40 units
        // 9.6 mm wide, or some 113 dots.
        const double zoom = 300 / 25.4 * 9.6 / 40;
        last = DrawBoard(s, {.ForPrinter = true, .Zoom = zoom, .Left = 50, .Top = 50,
                             .Clip = QRect(0, 0, pdf.width(), pdf.height())},
                         p);
    }
    // More than one strip fits on the page but not all thirty. The block above has ended the
    // painter and the writer, so the file is complete when it is read.
    EXPECT_GT(last, 1);
    EXPECT_LT(last, 30);
    EXPECT_GT(kvtest::readFile(path).size(), 1000);
}

// ---- bad input ----

TEST_F(BoardPainterTest, BadInputNeverBreaksThePaint)
{
    // Long enough that measuring or cutting a text character by character with repeated layouts
    // would be felt.
    const QString huge(200000, QLatin1Char('W'));
    for (int i = 0; i < 6; ++i)
        scene();
    elements(3);
    s.strip(1, StripField::SceneNo) = huge;
    s.strip(1, StripField::Location) = huge;
    s.strip(1, StripField::Elements) = "abc,,5,,-3,99999999999," + huge;
    s.strip(2, StripField::Pages) = "1e308";
    s.strip(3, StripField::Pages) = "-inf";
    s.strip(3, StripField::StripType) = "2";
    s.strip(3, StripField::ShootDay) = huge;
    s.strip(4, StripField::StripType) = "4";
    s.strip(4, StripField::BannerColours) = huge + "," + huge;
    s.strip(4, StripField::BannerDays) = "99999999999999";
    s.strip(4, StripField::Synopsis) = huge;
    s.strip(5, StripField::StripType) = "99999999999999999999";
    // Half of a surrogate pair, which is not a valid character by itself.
    s.strip(6, StripField::StripType) = QString(QChar(0xD800));
    s.element(1, ElementField::ElementID) = huge;
    s.element(2, ElementField::Description) = huge;
    s.element(3, ElementField::Description) = QString::fromUtf8("\xF0\x9F\x8E\xAC \u0645\u0631\u062D\u0628\u0627 \t\r\n");
    s.Prefs.DescLine2 = 20;
    // The selection starts past the six strips and ends before its start, and the selected element
    // lies far beyond the three in the table.
    s.SelectedStrip = 7;
    s.SelectionEnd = 3;
    s.SelectedElement = 999;
    s.ProdTitle = huge;
    // The result only has to be a usable strip number. A zoom of 1.0 at the end shows that the
    // texts alone do no harm either.
    for (double zoom : {0.0, -2.0, 0.01, 1e9, std::numeric_limits<double>::quiet_NaN(), 1.0}) {
        render({.Zoom = zoom}, QSize(300, 200));
        EXPECT_GE(last, 0) << zoom;
    }
    // Starts before the first strip and element, and starts past the last of either.
    const std::pair<int, int> starts[] = {{0, 0}, {-5, -5}, {2000, 2000}, {1, 600}};
    for (const auto &[strip, element] : starts) {
        render({.FirstStrip = strip, .FirstElement = element});
        render({.FirstStrip = strip, .FirstElement = element, .LastStrip = -7, .ForPrinter = true,
                .Path = PaintPath::Generic});
    }
    QImage img(100, 100, QImage::Format_RGB32);
    QPainter p(&img);
    // A clip that is given but empty means nothing to draw, unlike one left out, which stands for
    // the whole device.
    EXPECT_EQ(DrawBoard(s, {.Clip = QRect(50, 50, 0, 0)}, p), 0);
    EXPECT_EQ(DrawBoard(s, {.Left = 5000, .Top = 5000, .Clip = img.rect()}, p), 0);
    // Strips that lie wholly left of the clip still count as passed, so the result is 6 although
    // none of them shows.
    EXPECT_EQ(DrawBoard(s, {.WithHeading = false, .WithTitleColumn = false, .Left = -5000, .Top = -5000,
                            .Clip = img.rect()},
                        p),
              6);
}

// ---- printed pages that go on over further pages ----

// A page whose foot falls between the first mark line and the first name line of a row: the row
// is left whole for the next page, which starts with it.
TEST_F(BoardPainterTest, APrintedPageTellsItsLastRowAndTheNextStartsAfterIt)
{
    const int n = scene();
    scene();
    elements(20);
    // Every row of the first strip gets a mark, so a row begun at the foot of the page would leave
    // ink.
    for (int e = 1; e <= 20; ++e)
        s.AssignElement(n, e);
    s.element(12, ElementField::ShowOnBoard) = "";
    QImage img(500, 488, QImage::Format_RGB32);
    QPainter p(&img);
    // Names from y 291 (marks from 289) while y < 488 - 18: ten named rows.
    DrawnBoard drawn = DrawBoardPart(s, {.ForPrinter = true, .Clip = img.rect()}, p);
    EXPECT_EQ(drawn.LastStrip, 2);
    EXPECT_EQ(drawn.LastElement, 10);
    EXPECT_FALSE(FindInk(img, 201, 291 + 10 * 18, 239, 488).any());
    // The next page from element 11: the hidden 12 is skipped, 13 follows.
    drawn = DrawBoardPart(s, {.FirstElement = 11, .ForPrinter = true, .Clip = img.rect()}, p);
    // Elements 11 and 13 to 20 are nine rows, which fit on one page.
    EXPECT_EQ(drawn.LastElement, 20);
    drawn = DrawBoardPart(s, {.FirstElement = 21, .ForPrinter = true, .Clip = img.rect()}, p);
    EXPECT_EQ(drawn.LastElement, 20);  // none left: FirstElement - 1
    // DrawBoard gives only the last strip of the same drawing, without the row.
    EXPECT_EQ(DrawBoard(s, {.ForPrinter = true, .Clip = img.rect()}, p), 2);
}

TEST_F(BoardPainterTest, WithoutTheHeadingBlockTheNamesStay)
{
    const int n = scene();
    elements(2);
    s.AssignElement(n, 1);
    s.ProdTitle = "Night Train";
    const QImage with = render({.ForPrinter = true}, QSize(500, 400));
    const QImage without = render({.WithHeadingBlock = false, .ForPrinter = true}, QSize(500, 400));
    EXPECT_PIXEL(with, 100, 150, Cream);
    EXPECT_TRUE(FindInk(with, 0, 0, 199, 288).any());
    EXPECT_PIXEL(without, 100, 150, White);
    // The box where the first heading label stands on a page with the block.
    EXPECT_FALSE(FindInk(without, 0, 2, 199, 16).any());  // no label
    // Below the heading both pages are the same: names, marks and grid.
    EXPECT_TRUE(with.copy(0, 288, 500, 112) == without.copy(0, 288, 500, 112));
    EXPECT_TRUE(FindInk(without, 0, 289, 199, 306).any());
}

// ---- conflict marks ----

// Marks for the given (strip, element) cells.
ConflictMarks Marks(const Schedule &s, std::vector<std::pair<int, int>> cells)
{
    ConflictMarks marks;
    marks.Strips.assign(s.StripCount + 1, 0);
    for (const auto &[strip, element] : cells)
        marks.Strips[strip] = 1;
    std::sort(cells.begin(), cells.end());
    marks.Cells = std::move(cells);
    return marks;
}

bool RedPixel(QRgb c)
{
    return c == Red;
}

TEST_F(BoardPainterTest, ConflictMarksTheHeadingCornerAndTheCellBetweenItsLines)
{
    for (int i = 0; i < 3; ++i)
        scene();
    elements(3);
    s.strip(2, StripField::Elements) = "1,3";
    const ConflictMarks marks = Marks(s, {{2, 3}});
    const QImage plain = render();
    const QImage img = render({.Conflicts = &marks});
    // Element 3's cell of strip 2: x 241..278, y 325..340, red with the white ID on it.
    EXPECT_PIXEL(img, 241, 325, Red);
    EXPECT_PIXEL(img, 278, 340, Red);
    EXPECT_TRUE(FindInk(img, 241, 325, 279, 341, [](QRgb c) { return qGray(c) > 200; }).any()) << "the ID";
    EXPECT_FALSE(FindInk(plain, 241, 325, 279, 341, RedPixel).any());
    // The grid around it as it was.
    for (int y : {324, 342})
        EXPECT_PIXEL(img, 250, y, plain.pixel(250, y));
    EXPECT_PIXEL(img, 240, 330, plain.pixel(240, 330));
    EXPECT_PIXEL(img, 279, 330, plain.pixel(279, 330));
    // Element 1 of the same strip has no conflict: only its ID, as before.
    EXPECT_TRUE(img.copy(241, 289, 38, 17) == plain.copy(241, 289, 38, 17));
    // The heading corner: a white frame round red, inside the first heading row.
    EXPECT_PIXEL(img, 269, 2, White);
    EXPECT_PIXEL(img, 273, 6, Red);
    EXPECT_PIXEL(img, 277, 10, White);
    EXPECT_PIXEL(img, 250, 18, plain.pixel(250, 18));  // the heading's line below it
    // Nothing else changed: strips 1 and 3, the names, the rest of strip 2.
    EXPECT_TRUE(img.copy(0, 0, 240, 500) == plain.copy(0, 0, 240, 500));
    EXPECT_TRUE(img.copy(280, 0, 520, 500) == plain.copy(280, 0, 520, 500));
    EXPECT_TRUE(img.copy(240, 12, 40, 312) == plain.copy(240, 12, 40, 312));
    // No marks given, or none to give: the plain board.
    const ConflictMarks none;
    EXPECT_TRUE(render({.Conflicts = &none}) == plain);
}

TEST_F(BoardPainterTest, ConflictMarksFollowScrollingSelectionZoomAndBothPaths)
{
    for (int i = 0; i < 4; ++i)
        scene();
    kvtest::addDivider(s);
    elements(6);
    s.strip(3, StripField::Elements) = "2,5";
    s.strip(5, StripField::Elements) = "2";  // a divider: never marked
    const ConflictMarks marks = Marks(s, {{3, 5}, {3, 2}, {5, 2}});
    // Strip 3 first, element 2 on top: the cells of elements 2 and 5 are rows 1 and 4.
    const QImage img = render({.FirstStrip = 3, .FirstElement = 2, .Conflicts = &marks});
    EXPECT_PIXEL(img, 202, 290, Red);
    EXPECT_PIXEL(img, 202, 290 + 3 * 18, Red);
    EXPECT_FALSE(FindInk(img, 201, 289 + 18, 239, 289 + 18 + 16, RedPixel).any());
    EXPECT_FALSE(FindInk(img, 281, 0, 319, 500, RedPixel).any()) << "the divider";
    // Selected: the heading is red, the corner's white frame still shows.
    s.SelectedStrip = s.SelectionEnd = 3;
    const QImage selected = render({.FirstStrip = 3, .Conflicts = &marks});
    EXPECT_PIXEL(selected, 229, 2, White);
    EXPECT_PIXEL(selected, 233, 6, Red);
    for (double zoom : {0.6, 1.0, 1.3}) {
        const QImage raster = render({.Zoom = zoom, .Path = PaintPath::Auto, .Conflicts = &marks}, QSize(640, 420));
        const QImage generic = render({.Zoom = zoom, .Path = PaintPath::Generic, .Conflicts = &marks}, QSize(640, 420));
        EXPECT_EQ(raster, generic) << zoom;
        EXPECT_TRUE(FindInk(raster, 0, 0, 640, 420, RedPixel).any()) << zoom;
    }
}

} // namespace
