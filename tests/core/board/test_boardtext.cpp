/*
 * Checks the text and font helpers that turn strips into board labels. The strip tests write raw
 * field strings into a schedule and compare the lines built from them, first for scenes through
 * numbered selectors, then for dividers, rest days, banners and unknown types. The font tests
 * follow a label's way to the screen: a family is resolved, a cell height is scaled for zoom and
 * device, a font is fitted to that cell, and text is measured or shortened with it. Expected
 * widths come from Qt's own metrics or from the helper itself, so no pixel widths are fixed here.
 */
#include "core/board/boardtext.h"

#include "core/document/schedule.h"

#include "support/testsupport.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class StripTextTest : public ::testing::Test {
protected:
    void SetUp() override { s.InitAll(); }
    Schedule s;
};

TEST_F(StripTextTest, LineSelectorsPickTheirField)
{
    const int n = kvtest::addScene(s, "1.5", "D", "I", "12A");
    Record &r = s.Strips[n];
    r[StripField::Location] = "Old Mill, upstairs";
    r[StripField::Synopsis] = "Ann finds the letter";
    r[StripField::Sequence] = "Flashback";
    r[StripField::Notes] = "\"rain machine\",smoke";
    r[StripField::ScriptPage] = "17";
    r[StripField::ProductionDay] = "4";
    r[StripField::Elements] = "3,9";
    // Some selectors change what they read: 12 upper-cases the location and 2 puts "Scene " before
    // the number. Selectors outside the known range, such as 0, 21 and -3, must give an empty
    // line.
    const std::pair<int, QString> cases[] = {
        {12, "OLD MILL, UPSTAIRS"},
        {7, "Ann finds the letter"},
        {11, "Flashback"},
        {2, "Scene 12A"},
        {19, "\"rain machine\",smoke"},  // the field as it is held
        {5, "17"},                       // any other value: field value - 1, unchanged
        {1, "4"},
        {20, "3,9"},
        {13, ""},                         // a reserved field
        {0, ""},
        {21, ""},
        {-3, ""},
    };
    for (const auto &[selector, text] : cases)
        EXPECT_EQ(DescLineText(s, n, selector), text) << selector;

    // For a scene strip the two preferences hold selectors, so 2 and 11 bring back the scene
    // number and sequence checked above.
    s.Prefs.DescLine1 = 2;
    s.Prefs.DescLine2 = 11;
    EXPECT_EQ(RotatedLine1(s, n), "Scene 12A");
    EXPECT_EQ(RotatedLine2(s, n), "Flashback");
}

// One strip and its two expected lines. The pages text only affects line1 of a divider, and
// bannerDays only line2 of a banner.
struct DayLineCase {
    QString type;
    QString pages;
    QString bannerDays;
    bool shootDays;
    QString line1;
    QString line2;
};

TEST_F(StripTextTest, DividerRestDayBannerAndUnknownLines)
{
    // The fraction is counted in eighths: 5.375 leaves 0.375 x 8 = 3, hence "5 3/8". Zero,
    // negative or non-numeric pages drop the bracketed part but keep the four spaces before it. A
    // banner length shows only as a positive whole number; otherwise line2 is two spaces, not
    // empty.
    const DayLineCase cases[] = {
        {"2", "5.375", "", true, "END SHOOT DAY 3    (5 3/8 pages)", "Mon, May 3, 2021"},
        {"2", "5.375", "", false, "END DAY 4    (5 3/8 pages)", "Mon, May 3, 2021"},
        {"2", "0", "", true, "END SHOOT DAY 3    ", "Mon, May 3, 2021"},
        {"2", "lots", "", true, "END SHOOT DAY 3    ", "Mon, May 3, 2021"},
        {"2", "-1", "", true, "END SHOOT DAY 3    ", "Mon, May 3, 2021"},
        {"3", "", "", true, "REST DAY", "Mon, May 3, 2021"},
        {"3", "", "", false, "DAY 4  -  REST DAY", "Mon, May 3, 2021"},
        {"4", "0", "2", true, "TRAVEL", "(2 day banner)"},
        {"4", "0", "1", false, "TRAVEL", "(1 day banner)"},
        {"4", "0", "0", true, "TRAVEL", "  "},
        {"4", "0", "1.5", true, "TRAVEL", "  "},
        {"4", "0", "two", true, "TRAVEL", "  "},
        {"4", "0", "", true, "TRAVEL", "  "},
        {"7", "", "", true, "???", "Strip type error"},
        {"", "", "", true, "???", "Strip type error"},
    };
    for (const DayLineCase &c : cases) {
        // Resetting for each case keeps the strip under test at position 1 with no earlier ones
        // behind it.
        s.InitAll();
        s.InsertStrip(1);
        Record &r = s.Strips[1];
        r[StripField::StripType] = c.type;
        r[StripField::Pages] = c.pages;
        r[StripField::BannerDays] = c.bannerDays;
        // The two day counters differ on purpose, so the expected 3 or 4 proves which one
        // ShowShootingDays selected.
        r[StripField::ShootDay] = "3";
        r[StripField::ProductionDay] = "4";
        // Dividers and rest days take their date line from SceneNo, while a banner takes its title
        // from Synopsis.
        r[StripField::SceneNo] = "Mon, May 3, 2021";
        r[StripField::Synopsis] = "TRAVEL";
        s.Prefs.ShowShootingDays = c.shootDays;
        EXPECT_EQ(RotatedLine1(s, 1), c.line1) << c.type.toStdString() << " " << c.pages.toStdString();
        EXPECT_EQ(RotatedLine2(s, 1), c.line2) << c.type.toStdString() << " " << c.bannerDays.toStdString();
    }
}

TEST(HeadingPagesTest, PagesAsTextOrQuestionMarks)
{
    const std::pair<QString, QString> cases[] = {
        {"1.375", "1 3/8"}, {"2", "2"}, {"0.5", "4/8"}, {"0", ""},
        {"abc", "??"}, {"", "??"}, {"1,5", "1 4/8"}, {"1e308", ""}, {"nan", "??"}};
    for (const auto &[pages, text] : cases)
        EXPECT_EQ(HeadingPagesText(pages), text) << pages.toStdString();
}

TEST(BoardFontTest, UnknownFamiliesFallBackToArial)
{
    EXPECT_EQ(BoardFontFamily("Arial"), "Arial");
    // This holds only where the family is installed, since a missing one would come back as Arial.
    EXPECT_EQ(BoardFontFamily("Liberation Serif"), "Liberation Serif");
    EXPECT_EQ(BoardFontFamily("No Such Family Qwzx"), "Arial");
    EXPECT_EQ(BoardFontFamily(""), "Arial");
    EXPECT_EQ(BoardFontFamily("   "), "Arial");
}

TEST(BoardFontTest, CellHeightScalesWithZoomAndDeviceAspect)
{
    QImage square(10, 10, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dpi. With equal values both ways the aspect is 1, leaving
    // zoom as the only factor.
    square.setDotsPerMeterX(3780);
    square.setDotsPerMeterY(3780);
    EXPECT_EQ(FontCellHeight(14, 1.0, &square), 14);
    EXPECT_EQ(FontCellHeight(14, 0.6, &square), 8);    // trunc(8.4)
    EXPECT_EQ(FontCellHeight(15, 1.4, &square), 21);
    EXPECT_EQ(FontCellHeight(16, 1.3, &square), 20);   // trunc(20.8)
    // Without a device the aspect counts as 1.
    EXPECT_EQ(FontCellHeight(14, 1.0, nullptr), 14);
    QImage tall(10, 10, QImage::Format_RGB32);
    tall.setDotsPerMeterX(3780);      // 96 dpi across
    tall.setDotsPerMeterY(2 * 3780);  // 192 dpi down
    // The ratio of vertical to horizontal resolution scales the height: 14 x 7560 / 3780 = 28.
    EXPECT_EQ(FontCellHeight(14, 1.0, &tall), 28);
    tall.setDotsPerMeterY(5670);      // 144 dpi down: 14 x 1.5 = 21
    EXPECT_EQ(FontCellHeight(14, 1.0, &tall), 21);
}

TEST(BoardFontTest, FontCellComesNearestTheWantedHeight)
{
    for (bool bold : {false, true}) {
        for (int cell = 6; cell <= 40; ++cell) {
            const CellFont f("Arial", cell, bold, false);
            const QFontMetricsF fm(f.font());
            // The cell spans ascent plus descent, without leading. The tolerance is needed because
            // a font cannot hit every height exactly.
            EXPECT_NEAR(fm.ascent() + fm.descent(), cell, 0.6) << cell << (bold ? " bold" : "");
            EXPECT_EQ(f.cell(), cell);
            EXPECT_FALSE(f.font().kerning());
        }
    }
}

TEST(BoardFontTest, LayoutWidthMatchesTheFontsOwnMeasure)
{
    const CellFont f("Arial", 14, false, false);
    const QFontMetrics fm(f.font());
    // The samples include accented, right-to-left and East Asian text, which must yield glyphs
    // even if Arial lacks them.
    for (const QString &text : {QString("Element number 12"), QString("AVATAR WAVE"), QString("Ünïcödé ñ"),
                                QString("\u05E9\u05DC\u05D5\u05DD"), QString("\u6771\u4EAC"), QString("x")}) {
        EXPECT_NEAR(f.layout(text).width, fm.horizontalAdvance(text), 1) << text.toStdString();
        EXPECT_FALSE(f.layout(text).glyphs.isEmpty()) << text.toStdString();
    }
    EXPECT_EQ(f.layout(QString()).width, 0);
    EXPECT_TRUE(f.layout(QString()).glyphs.isEmpty());
}

TEST(BoardFontTest, ShortenKeepsTheLongestStartThatFits)
{
    const CellFont f("Arial", 14, false, false);
    const QString latin = "THE BIG OLD HOUSE ON THE HILL BY THE RIVER";
    const QString shaped = QString("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ").repeated(4);
    for (const QString &text : {latin, shaped}) {
        // Limit 0 leaves room for the empty string only, while 2000 is wide enough for either text
        // whole.
        for (int limit : {0, 5, 40, 100, 171, 2000}) {
            const QString cut = f.shorten(text, limit);
            EXPECT_TRUE(text.startsWith(cut));
            EXPECT_LE(f.width(cut), limit) << limit;
            // One more character must overflow, which proves the cut is the longest possible. The
            // guard skips texts that fit whole, as they have no next character.
            if (cut.size() < text.size()) {
                EXPECT_GT(f.width(text.left(cut.size() + 1)), limit) << limit;
            }
        }
        EXPECT_EQ(f.shorten(text, 100000), text);
    }
    EXPECT_EQ(f.shorten(QString(), 10), QString());
}

TEST(BoardFontTest, HugeTextsAreCutBeforeMeasuring)
{
    const CellFont f("Arial", 14, false, false);
    const QString huge(1000000, QLatin1Char('W'));
    const int width = f.width(huge);
    EXPECT_EQ(width, f.width(huge.left(MaxBoardTextLength)));
    // Exceeding 30 letters within 171 would need a W narrower than about 5.5, far below its width
    // at this cell height.
    EXPECT_LE(f.shorten(huge, 171).size(), 30);
}

} // namespace
