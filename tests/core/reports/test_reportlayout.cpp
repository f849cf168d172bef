// The layout of filled reports: value lists, bands, stretching, pages, groups, columns, tags and
// system fields, on small templates of our own.
#include "core/reports/report.h"
#include "reporttemplatetext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv;
using namespace kvtest;

// Checks report layout by filling small text templates and reading back what was placed and where.
// A test loads a template with Loaded, gives its fields values by name or directly, and then calls
// Layout, so the values must be in before that call. The resulting document is asked for bands,
// texts and their rectangles in millimetres, or painted to an image whose pixels are counted.
// Unless a template sets its own paper, the numbers rest on an A5 sheet of 148 x 210 mm with 10 mm
// margins, which leaves 128 x 190 mm for bands. QString lives in the global namespace, so its
// printer for failed checks stands there too, where argument-dependent lookup finds it.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

TEST(ReportLayout, ADetailBandRepeatsWhileAnyFieldHasAFurtherValue)
{
    // The four fields get three, one, two and one values, so the longest list, A's, sets the
    // number of records. E differs from B only in switching off the repeating of a single value.
    Report r = Loaded(ReportText(Band("D", "Detail", 6,
                                      Field("A", 0, 0, 40, 5) + Field("B", 40, 0, 40, 5) + Field("C", 80, 0, 40, 5)
                                          + Field("E", 120, 0, 40, 5, "    RepeatSingleValue = False\n"))));
    for (const char *v : {"a1", "a2", "a3"})
        r.AddNamedValue("a", v);  // names ignore case
    r.AddNamedValue("B", "only");
    r.AddNamedValue("C", "c1");
    r.AddNamedValue("C", "c2");
    r.AddNamedValue("E", "e1");
    // A value for a name that no field bears must be dropped and must not add a record.
    r.AddNamedValue("Nobody", "ignored");
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 1);
    const std::vector<PlacedBand> records = BandsNamed(doc, 0, "D");
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].Record, i);
        // The first band starts at the 10 mm top margin and the others follow without a gap: tops
        // at 10, 16 and 22 mm.
        EXPECT_NEAR(records[i].Rect.top(), 10 + 6 * i, 1e-9);
    }
    EXPECT_EQ(TextsOf(doc, 0, "A"), QStringList({"a1", "a2", "a3"}));
    EXPECT_EQ(TextsOf(doc, 0, "B"), QStringList({"only", "only", "only"}));  // one value: every record
    EXPECT_EQ(TextsOf(doc, 0, "C"), QStringList({"c1", "c2"}));              // blank after its last
    EXPECT_EQ(TextsOf(doc, 0, "E"), QStringList({"e1"}));                    // not repeated
}

TEST(ReportLayout, DetailBandsFollowOneAnotherAndEmptyOnesAreSkipped)
{
    // A detail band runs through its own records before the next one starts. First has two records
    // and Second one; Empty and Blank have no values, and PrintIfEmpty alone makes Blank appear,
    // once, so that its label prints beside an empty field.
    Report r = Loaded(ReportText(Band("First", "Detail", 5, Field("F1", 0, 0, 50, 5))
                                 + Band("Empty", "Detail", 5, Field("F2", 0, 0, 50, 5))
                                 + Band("Blank", "Detail", 5, Field("F3", 0, 0, 50, 5) + Field("L3", 60, 0, 30, 5, "    Caption = 'Notes'\n", "TLabel"),
                                        "  PrintIfEmpty = True\n")
                                 + Band("Second", "Detail", 5, Field("F4", 0, 0, 50, 5))));
    r.AddNamedValue("F1", "x");
    r.AddNamedValue("F1", "y");
    r.AddNamedValue("F4", "z");
    const ReportDocument doc = r.Layout();
    QStringList order;
    for (const PlacedBand &b : doc.Bands(0))
        order << b.Band;
    EXPECT_EQ(order, QStringList({"First", "First", "Blank", "Second"}));
    EXPECT_EQ(doc.TextLines(0), QStringList({"x", "y", "Notes", "z"}));
}

TEST(ReportLayout, ValueLinesBreakOnEveryLineEnding)
{
    Report r = Loaded(ReportText(Band("D", "Detail", 5, Field("F", 0, 0, 100, 5, "    Stretch = True\n"), "  Stretch = True\n")));
    // The pair \r\n has to count as one break: taken as two, it would put a blank line between
    // "three" and "four" and make the band five lines high.
    r.AddNamedValue("F", "one\rtwo\nthree\r\nfour\r");
    r.AddNamedValue("F", "a\r\rb");
    const ReportDocument doc = r.Layout();
    // The blank line in "a\r\rb" yields no placed text, so this list cannot show whether it was
    // counted; the band heights below do that.
    EXPECT_EQ(TextsOf(doc, 0, "F"), QStringList({"one", "two", "three", "four", "a", "b"}));
    const std::vector<PlacedBand> bands = BandsNamed(doc, 0, "D");
    ASSERT_EQ(bands.size(), 2u);
    // Four lines, no empty fifth from the closing break; the empty middle line of the second counts.
    const double line4 = bands[0].Rect.height() / 4;
    // The height covers "a", the blank line and "b". Dividing the first band's height by four
    // gives the line height without tying the test to a font.
    EXPECT_NEAR(bands[1].Rect.height(), 3 * line4, 1e-6);
}

// A field with no area shows nothing and, unless it stretches, leaves its band as it is; one
// that stretches from no height grows with its lines like any other.
TEST(ReportLayout, AFieldWithNoAreaShowsNothingUnlessItStretches)
{
    struct Case {
        const char *name;
        double width, height;
        QByteArray extra;
        bool shows;
    };
    const Case cases[] = {
        {"no width", 0, 5, "    WordWrap = True\n", false},
        {"no height", 40, 0, "    WordWrap = True\n", false},
        {"no width or height", 0, 0, "", false},
        {"no height, stretching", 40, 0, "    Stretch = True\n", true},
    };
    // Shown is the ordinary neighbour in the band. It has one short line, so a change in band
    // height between the two layouts can come only from Hidden.
    const QByteArray shown = Field("Shown", 0, 1, 50, 4, "    Stretch = True\n");
    Report alone = Loaded(ReportText(Band("D", "Detail", 6, shown, "  Stretch = True\n")));
    alone.AddNamedValue("Shown", "x");
    // The bands are copied out of a document that lives only for this statement, so they stay
    // valid for the comparisons in the loop.
    const std::vector<PlacedBand> without = BandsNamed(alone.Layout(), 0, "D");
    ASSERT_EQ(without.size(), 1u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Report r = Loaded(ReportText(
            Band("D", "Detail", 6, Field("Hidden", 60, 1, c.width, c.height, c.extra) + shown, "  Stretch = True\n")));
        // Five lines are well more than the 6 mm band needs for Shown, so a field without area
        // that wrongly took part in stretching would show up in the height.
        r.AddNamedValue("Hidden", "one\rtwo\rthree\rfour\rfive\r");
        r.AddNamedValue("Shown", "x");
        const ReportDocument doc = r.Layout();
        const std::vector<PlacedBand> bands = BandsNamed(doc, 0, "D");
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(TextsOf(doc, 0, "Shown"), QStringList({"x"}));
        if (c.shows) {
            EXPECT_EQ(TextsOf(doc, 0, "Hidden"), QStringList({"one", "two", "three", "four", "five"}));
            // Five lines against one make the difference; the 10 mm is a threshold that leaves the
            // exact line height open.
            EXPECT_GT(bands[0].Rect.height(), without[0].Rect.height() + 10);
        } else {
            EXPECT_TRUE(TextsOf(doc, 0, "Hidden").isEmpty());
            EXPECT_NEAR(bands[0].Rect.height(), without[0].Rect.height(), 1e-9);
        }
    }
}

TEST(ReportLayout, WrappingTextStretchesItsBandAndTheStretchingRules)
{
    // Syn and Fixed have the same width and get the same long text, so they would wrap alike and
    // differ only in whether they may grow. The rule already spans the band from 0 to 6 mm; it
    // must not add to the height, which the checks below derive from Syn alone.
    const QByteArray items = Field("Syn", 10, 1, 30, 4, "    WordWrap = True\n    Stretch = True\n")
                             + Field("Fixed", 50, 1, 30, 4, "    WordWrap = True\n")
                             + Field("Rule", 45, 0, 0, 6, "    Stretch = True\n", "TLine")
                             + Field("Num", 0, 1, 10, 4);
    Report r = Loaded(ReportText(Band("D", "Detail", 6, items, "  Stretch = True\n")));
    const QString longText = "the quick brown fox jumps over the lazy dog and runs on and on across the field";
    r.AddNamedValue("Syn", longText);
    r.AddNamedValue("Fixed", longText);
    // The empty second value is needed: with a single value Fixed would repeat its long text in
    // the second record, and the check further down, which measures against the first band, would
    // fail.
    r.AddNamedValue("Fixed", QString());
    r.AddNamedValue("Num", "1");
    r.AddNamedValue("Num", "2");
    // Each field keeps its own list, so Syn's second value may arrive after those of the other
    // fields and still belongs to the second record.
    r.AddNamedValue("Syn", "short");
    const ReportDocument doc = r.Layout();
    const std::vector<PlacedBand> bands = BandsNamed(doc, 0, "D");
    ASSERT_EQ(bands.size(), 2u);
    const QStringList syn = TextsOf(doc, 0, "Syn");
    ASSERT_GT(syn.size(), 3);
    EXPECT_EQ(syn.last(), "short");
    EXPECT_EQ(syn.mid(0, syn.size() - 1).join(' '), longText);  // broken at blanks, nothing lost
    // The last entry is "short" from the second record; the rest are the wrapped lines of the
    // first.
    const int lines = static_cast<int>(syn.size()) - 1;
    double lineHeight = 0;
    for (const PlacedText &t : doc.Texts(0))
        if (t.Item == "Syn") {
            lineHeight = t.Rect.height();
            // A line must stay within the 30 mm of its field, or the wrapping was measured against
            // the wrong width.
            EXPECT_LE(t.Rect.width(), 30 + 1e-6) << t.Text.toStdString();
            break;
        }
    // 1 mm above, the lines, and the 1 mm the field left below it.
    EXPECT_NEAR(bands[0].Rect.height(), 1 + lines * lineHeight + 1, 1e-6);
    // One line needs 1 mm above, its own height and 1 mm below. Stretching only enlarges, so the
    // band never falls under the 6 mm of the template.
    EXPECT_NEAR(bands[1].Rect.height(), std::max(6.0, 2 + lineHeight), 1e-6);
    EXPECT_NEAR(bands[1].Rect.top(), bands[0].Rect.bottom(), 1e-6);
    // The field that does not stretch keeps its lines within its 4 mm.
    const QStringList fixed = TextsOf(doc, 0, "Fixed");
    // Unlimited, this text would take as many lines here as in Syn, so a smaller count means that
    // the lines beyond the field's height were left out.
    EXPECT_LT(fixed.size(), lines);
    for (const PlacedText &t : doc.Texts(0)) {
        if (t.Item == "Fixed") {
            // The field lies from 1 to 5 mm in the band, so no line of it may start at 5 mm or
            // lower.
            EXPECT_LT(t.Rect.top(), bands[0].Rect.top() + 5);
        }
    }
    EXPECT_EQ(TextsOf(doc, 0, "Num"), QStringList({"1", "2"}));
}

TEST(ReportLayout, AWordWiderThanItsFieldBreaksAnywhere)
{
    // The 12 mm field is far narrower than the word, which has no blank to break at, so wrapping
    // has to fall back to breaking between letters.
    Report r = Loaded(ReportText(Band("D", "Detail", 5, Field("F", 0, 0, 12, 5, "    WordWrap = True\n    Stretch = True\n"),
                                      "  Stretch = True\n")));
    const QString word = "Supercalifragilisticexpialidocious";
    r.AddNamedValue("F", word);
    const ReportDocument doc = r.Layout();
    const QStringList pieces = TextsOf(doc, 0, "F");
    ASSERT_GT(pieces.size(), 2);
    // Joined without a separator the pieces must give the word again: no letter lost and no hyphen
    // added.
    EXPECT_EQ(pieces.join(QString()), word);
    // Text keeps 0.5 mm clear of either side of its field, which leaves 11 of the 12 mm.
    for (const PlacedText &t : doc.Texts(0))
        EXPECT_LE(t.Rect.width(), 12 - 1 + 1e-6);
}

// Template with a page header, a page footer and one detail band, shared by the tests of page
// flow. Header and footer take 8 + 6 mm of the 190, so records have 176 mm a page. The first
// argument is property text for the detail band, indented and ending in a line break.
QByteArray Paged(const QByteArray &detailExtra = {}, double detailHeight = 10)
{
    return ReportText(Band("Head", "PageHeader", 8, Field("HeadLabel", 0, 0, 50, 5, "    Caption = 'Header'\n", "TLabel"))
                      + Band("Foot", "PageFooter", 6,
                             Field("PageNo", 0, 0, 60, 5, "    Caption = 'Page '\n    Data = PageOfPages\n", "TSysField"))
                      + Band("D", "Detail", detailHeight, Field("F", 0, 0, 60, 5), detailExtra));
}

TEST(ReportLayout, RecordsFlowOverPagesBetweenHeaderAndFooter)
{
    // The 40 records fall into pages of 17, 17 and 6, so the last page is only partly filled.
    Report r = Loaded(Paged());
    for (int i = 1; i <= 40; ++i)
        r.AddNamedValue("F", QString::number(i));
    const ReportDocument doc = r.Layout();
    // 190 mm less 8 of header and 6 of footer leaves room for 17 records of 10 mm a page.
    ASSERT_EQ(doc.PageCount(), 3);
    QStringList all;
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(TextsOf(doc, p, "HeadLabel"), QStringList({"Header"}));
        // The total must already be right on page 1, although it is known only after the last
        // record has been placed.
        EXPECT_EQ(TextsOf(doc, p, "PageNo"), QStringList({QStringLiteral("Page %1 of 3").arg(p + 1)}));
        const std::vector<PlacedBand> foot = BandsNamed(doc, p, "Foot");
        ASSERT_EQ(foot.size(), 1u);
        // The footer stands on the bottom margin, 210 - 10 = 200 mm, on the short last page as
        // well; it does not move up behind the last record.
        EXPECT_NEAR(foot[0].Rect.bottom(), 200, 1e-6);
        for (const PlacedBand &b : BandsNamed(doc, p, "D")) {
            // Records lie between the end of the header at 10 + 8 = 18 mm and the start of the
            // footer at 200 - 6 = 194 mm.
            EXPECT_GE(b.Rect.top(), 18 - 1e-6);
            EXPECT_LE(b.Rect.bottom(), 194 + 1e-6);
            EXPECT_FALSE(b.Continued);
        }
        all += TextsOf(doc, p, "F");
    }
    EXPECT_EQ(TextsOf(doc, 0, "F").size(), 17);
    EXPECT_EQ(all.size(), 40);
    EXPECT_EQ(all.first(), "1");
    EXPECT_EQ(all.last(), "40");
}

TEST(ReportLayout, ALongBandSplitsAtALineAndNeverCutsOne)
{
    // A single record of 150 lines is taller than a page, so the band itself has to be split; no
    // later record could cause the page breaks.
    Report r = Loaded(ReportText(Band("D", "Detail", 5, Field("F", 0, 0, 100, 5, "    Stretch = True\n"), "  Stretch = True\n")));
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    r.AddNamedValue("F", lines.join('\r'));
    const ReportDocument doc = r.Layout();
    ASSERT_GE(doc.PageCount(), 3);
    QStringList seen;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const std::vector<PlacedBand> parts = BandsNamed(doc, p, "D");
        ASSERT_EQ(parts.size(), 1u);
        // The first part is not marked as continued and the parts on later pages are, which tells
        // a split band from a new record.
        EXPECT_EQ(parts[0].Continued, p > 0);
        for (const PlacedText &t : doc.Texts(p)) {
            EXPECT_GE(t.Rect.top(), parts[0].Rect.top() - 1e-6);
            EXPECT_LE(t.Rect.bottom(), parts[0].Rect.bottom() + 1e-6) << "cut line on page " << p;
            EXPECT_LE(t.Rect.bottom(), 200 + 1e-6);
        }
        seen += TextsOf(doc, p, "F");
    }
    // Comparing the whole list in order shows that no line is lost, doubled or swapped where the
    // pages break.
    EXPECT_EQ(seen, lines);
}

TEST(ReportLayout, KeepTogetherMovesABandThatDoesNotFit)
{
    const QByteArray items = Field("F", 0, 0, 100, 5, "    Stretch = True\n");
    for (bool keep : {false, true}) {
        // The filler takes 150 of the 190 mm. The 40 mm left are too few for twenty lines, while
        // an empty page holds them, so the band may either split or move whole.
        Report r = Loaded(ReportText(Band("Filler", "Detail", 150, Field("G", 0, 0, 10, 5))
                                     + Band("D", "Detail", 5, items, keep ? "  Stretch = True\n  KeepTogether = True\n"
                                                                          : "  Stretch = True\n")));
        r.AddNamedValue("G", "x");
        r.AddNamedValue("F", "1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r13\r14\r15\r16\r17\r18\r19\r20");
        const ReportDocument doc = r.Layout();
        ASSERT_EQ(doc.PageCount(), 2) << keep;
        // Without KeepTogether the band's first part stays under the filler; with it, page 1 holds
        // no part of the band.
        EXPECT_EQ(BandsNamed(doc, 0, "D").size(), keep ? 0u : 1u) << keep;
        EXPECT_EQ(AllTexts(doc, "F").size(), 20);
        EXPECT_EQ(TextsOf(doc, keep ? 1 : 0, "F").first(), "1") << keep;
    }
}

TEST(ReportLayout, StartNewPageNeverLeavesTheFirstPageBlank)
{
    Report r = Loaded(Paged("  StartNewPage = True\n"));
    for (const char *v : {"a", "b", "c"})
        r.AddNamedValue("F", v);
    const ReportDocument doc = r.Layout();
    // The first record finds the page still empty and must not ask for another one: three records
    // give three pages, not four.
    ASSERT_EQ(doc.PageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(TextsOf(doc, p, "F"), QStringList({QString(QChar('a' + p))}));
}

// Template with a header and a footer around one detail band, both keyed on DayField: the key
// names the field whose change of value ends one group and opens the next. The height of a record
// is a parameter so that tests can choose how much room is left at the page foot.
QByteArray Grouped(double detailHeight = 6)
{
    return ReportText(Band("DayHead", "GroupHeader", 8, Field("DayField", 0, 0, 80, 5), "  GroupKey = 'DayField'\n")
                      + Band("Scenes", "Detail", detailHeight, Field("SceneField", 0, 0, 40, 5))
                      + Band("DayEnd", "GroupFooter", 6, Field("GroupEndField", 0, 0, 80, 5), "  GroupKey = 'DayField'\n"));
}

TEST(ReportLayout, GroupsOpenAndCloseWhenTheirKeyChanges)
{
    Report r = Loaded(Grouped());
    const std::pair<const char *, const char *> records[] = {
        {"Day 1", "1"}, {"Day 1", "2"}, {"Day 2", "3"}, {"Day 3", "4"}, {"Day 3", "5"}, {"Day 3", "6"}};
    for (const auto &[day, scene] : records) {
        r.AddNamedValue("DayField", day);
        r.AddNamedValue("SceneField", scene);
        // The footer's text has one value per record, like the other fields. A group is closed
        // once the next record shows another key, yet the footer must show the value of the last
        // record inside it: "End of Day 1", not "End of Day 2".
        r.AddNamedValue("GroupEndField", QStringLiteral("End of %1").arg(day));
    }
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.TextLines(0), QStringList({"Day 1", "1", "2", "End of Day 1", "Day 2", "3", "End of Day 2",
                                             "Day 3", "4", "5", "6", "End of Day 3"}));
}

TEST(ReportLayout, AGroupHeaderIsNeverLeftAloneAtThePageFoot)
{
    Report r = Loaded(Grouped(30));
    // Page room 190 mm: day 1 takes 8 + 5 x 30 + 6 = 164, leaving 26: the header and not one scene.
    for (int i = 0; i < 5; ++i) {
        r.AddNamedValue("DayField", "Day 1");
        r.AddNamedValue("SceneField", QString::number(i));
    }
    r.AddNamedValue("DayField", "Day 2");
    r.AddNamedValue("SceneField", "5");
    const ReportDocument doc = r.Layout();
    // Day 2 needs 8 mm for its header and 30 mm for its first record. These 38 mm do not fit in
    // the 26 left, so both go to page 2, although the header alone would have fitted.
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(TextsOf(doc, 0, "DayField"), QStringList({"Day 1"}));
    EXPECT_EQ(TextsOf(doc, 1, "DayField"), QStringList({"Day 2"}));
    EXPECT_EQ(TextsOf(doc, 1, "SceneField"), QStringList({"5"}));
}

TEST(ReportLayout, AGroupFooterGoesWithTheGroupsLastRecord)
{
    Report r = Loaded(Grouped(30));
    // Day 1: 8 + 6 x 30 = 188 of 190 mm: the 6 mm footer would be left alone on page 2.
    for (int i = 0; i < 6; ++i) {
        r.AddNamedValue("DayField", "Day 1");
        r.AddNamedValue("SceneField", QString::number(i));
        r.AddNamedValue("GroupEndField", "End of Day 1");
    }
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 2);
    // The sixth record would still fit, but it moves to page 2 with the footer, so page 1 ends
    // after 8 + 5 x 30 = 158 mm.
    EXPECT_EQ(TextsOf(doc, 0, "SceneField").size(), 5);
    EXPECT_EQ(doc.TextLines(1), QStringList({"5", "End of Day 1"}));
}

// Footers pair with the headers from the innermost out, and an inner group also ends where an
// outer one does, though its own key stays the same.
TEST(ReportLayout, NestedGroupsCloseInnermostFirst)
{
    // The footers carry no GroupKey, so only their order can tell which header they belong to:
    // SetEnd, the first after the detail band, closes SetHead, and DayEnd closes DayHead.
    Report r = Loaded(ReportText(
        Band("DayHead", "GroupHeader", 6, Field("DayField", 0, 0, 80, 5), "  GroupKey = 'DayField'\n")
        + Band("SetHead", "GroupHeader", 6, Field("SetField", 0, 0, 80, 5), "  GroupKey = 'SetField'\n")
        + Band("Scenes", "Detail", 6, Field("SceneField", 0, 0, 40, 5))
        + Band("SetEnd", "GroupFooter", 6, Field("SetEndField", 0, 0, 80, 5))
        + Band("DayEnd", "GroupFooter", 6, Field("DayEndField", 0, 0, 80, 5))));
    // Between the third and fourth record only the day changes. Set B must nevertheless close and
    // open again, because its outer group ends there.
    const struct {
        const char *day, *set, *scene;
    } records[] = {{"Day 1", "Set A", "1"}, {"Day 1", "Set A", "2"}, {"Day 1", "Set B", "3"}, {"Day 2", "Set B", "4"}};
    for (const auto &rec : records) {
        r.AddNamedValue("DayField", rec.day);
        r.AddNamedValue("SetField", rec.set);
        r.AddNamedValue("SceneField", rec.scene);
        r.AddNamedValue("SetEndField", QStringLiteral("end of %1").arg(rec.set));
        r.AddNamedValue("DayEndField", QStringLiteral("end of %1").arg(rec.day));
    }
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.TextLines(0), QStringList({"Day 1", "Set A", "1", "2", "end of Set A", "Set B", "3",
                                             "end of Set B", "end of Day 1", "Day 2", "Set B", "4",
                                             "end of Set B", "end of Day 2"}));
}

// A group would break across columns read down then across: records in columns print no
// group bands.
TEST(ReportLayout, RecordsInColumnsPrintNoGroupBands)
{
    Report r = Loaded(ReportText(
        Band("Head", "GroupHeader", 6, Field("KeyField", 0, 0, 40, 5), "  GroupKey = 'KeyField'\n")
        + Band("Crew", "Detail", 5, Field("CrewField", 0, 0, 40, 5), "  Columns = 2\n")
        + Band("End", "GroupFooter", 6, Field("EndField", 0, 0, 40, 5), "  GroupKey = 'KeyField'\n")));
    for (const char *v : {"a", "b", "c"}) {
        r.AddNamedValue("KeyField", v);
        r.AddNamedValue("CrewField", v);
        r.AddNamedValue("EndField", v);
    }
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 1);
    // Three records in two columns make two rows, and a row is placed as one band.
    EXPECT_EQ(BandsNamed(doc, 0, "Crew").size(), 2u);
    EXPECT_TRUE(BandsNamed(doc, 0, "Head").empty());
    EXPECT_TRUE(BandsNamed(doc, 0, "End").empty());
    // Texts come out row by row: "a" and "c" share the first row and "b" stands alone in the
    // second, since the columns fill downwards.
    EXPECT_EQ(AllTexts(doc, "CrewField"), QStringList({"a", "c", "b"}));
}

TEST(ReportLayout, ColumnsRunDownThenAcross)
{
    // The five records share one page, so the split into columns depends on the record count and
    // not on the page height.
    Report r = Loaded(ReportText(Band("Crew", "Detail", 5, Field("CrewField", 0, 0, 40, 5),
                                      "  Columns = 2\n  ColumnGap = 10\n")));
    for (const char *v : {"a", "b", "c", "d", "e"})
        r.AddNamedValue("CrewField", v);
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(BandsNamed(doc, 0, "Crew").size(), 3u);  // three rows: the first column holds the larger half
    std::vector<PlacedText> texts = doc.Texts(0);
    ASSERT_EQ(texts.size(), 5u);
    const double columnWidth = (128 - 10) / 2.0;  // A5 less margins, less the gap, halved
    const struct {
        const char *text;
        int column, row;
    } expected[] = {{"a", 0, 0}, {"b", 0, 1}, {"c", 0, 2}, {"d", 1, 0}, {"e", 1, 1}};
    for (const auto &e : expected) {
        // Texts are looked up by content because they are stored by row, not in the order of the
        // records.
        const auto t = std::find_if(texts.begin(), texts.end(), [&](const PlacedText &p) { return p.Text == e.text; });
        ASSERT_NE(t, texts.end()) << e.text;
        // A column is 59 mm wide, so the second starts 59 + 10 = 69 mm further right and its text
        // at 10 + 0.5 + 69 = 79.5 mm.
        EXPECT_NEAR(t->Rect.left(), 10 + 0.5 + e.column * (columnWidth + 10), 1e-6) << e.text;
        EXPECT_NEAR(t->Rect.top(), 10 + 5 * e.row, 1e-6) << e.text;
    }
}

TEST(ReportLayout, ColumnHeadersComeBeforeTheFirstRecordAndRepeatOnEveryPage)
{
    for (bool repeat : {false, true}) {
        Report r = Loaded(ReportText(Band("Heads", "ColumnHeader", 7, Field("HeadLabel", 0, 0, 50, 5, "    Caption = 'Scene'\n", "TLabel"),
                                          repeat ? "  RepeatOnEveryPage = True\n" : "")
                                     + Band("D", "Detail", 20, Field("F", 0, 0, 50, 5))
                                     + Band("After", "Detail", 5, Field("G", 0, 0, 50, 5))));
        // Under the 7 mm header nine records of 20 mm fit on page 1, and the other six fall on
        // page 2. The 50 values of G then carry the report to a page without a record of D.
        for (int i = 0; i < 15; ++i)
            r.AddNamedValue("F", QString::number(i));
        for (int i = 0; i < 50; ++i)
            r.AddNamedValue("G", QString::number(i));
        const ReportDocument doc = r.Layout();
        ASSERT_GE(doc.PageCount(), 3);
        EXPECT_EQ(doc.TextLines(0).first(), "Scene");
        // Page 2 still holds records of D; the last page only G's.
        EXPECT_EQ(TextsOf(doc, 1, "HeadLabel").size(), repeat ? 1 : 0) << repeat;
        // The header belongs to the detail band that follows it, D, so even a repeating one stops
        // when D's records are used up.
        EXPECT_TRUE(TextsOf(doc, doc.PageCount() - 1, "HeadLabel").isEmpty());
    }
}

TEST(ReportLayout, TitleOnceSummaryAfterTheLastRecord)
{
    // The title's 20 mm and 25 records of 10 mm come to 270 mm, more than one page and less than
    // two, so there is a second page for the header that is kept off the first.
    Report r = Loaded(ReportText(Band("Top", "Title", 20, Field("PictureField", 0, 0, 100, 8))
                                 + Band("Head", "PageHeader", 8, Field("HeadLabel", 0, 0, 50, 5, "    Caption = 'H'\n", "TLabel"),
                                        "  PrintOnFirstPage = False\n")
                                 + Band("D", "Detail", 10, Field("F", 0, 0, 50, 5))
                                 + Band("Sum", "Summary", 10, Field("GrandTotal", 0, 0, 50, 5))));
    r.AddNamedValue("PictureField", "\"Night Train\"");
    for (int i = 0; i < 25; ++i)
        r.AddNamedValue("F", QString::number(i));
    r.AddNamedValue("GrandTotal", "End");
    const ReportDocument doc = r.Layout();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(AllTexts(doc, "PictureField"), QStringList({"\"Night Train\""}));
    EXPECT_TRUE(TextsOf(doc, 0, "HeadLabel").isEmpty());
    EXPECT_EQ(TextsOf(doc, 1, "HeadLabel"), QStringList({"H"}));
    EXPECT_EQ(doc.TextLines(1).last(), "End");
    EXPECT_EQ(AllTexts(doc, "GrandTotal"), QStringList({"End"}));
}

TEST(ReportLayout, FieldsByTagAreOrdinaryFields)
{
    Report r = Loaded(ReportText(Band("D", "Detail", 10,
                                      Field("Head1", 0, 0, 30, 5, "    Tag = 1\n") + Field("List1", 0, 5, 30, 5, "    Tag = 101\n")
                                          + Field("Head2", 40, 0, 30, 5, "    Tag = 2\n") + Field("Other", 80, 0, 30, 5))));
    std::vector<int> tags;
    // Fields returns pointers to the report's own items, so values appended here are what Layout
    // prints, just as if they had been added by name.
    for (ReportItem *f : r.Fields()) {
        tags.push_back(f->Tag);
        if (f->Tag >= 1 && f->Tag <= 15)
            f->Values << QStringLiteral("CAT%1").arg(f->Tag);
        else if (f->Tag > 100)
            f->Values << QStringLiteral("item of %1").arg(f->Tag - 100);
    }
    // The fields come in template order, and a field without a Tag reads 0. That matches neither
    // branch above, so Other stays without a value.
    EXPECT_EQ(tags, (std::vector<int>{1, 101, 2, 0}));
    const ReportDocument doc = r.Layout();
    // Lines are read from the top down: CAT2 stands beside CAT1, ahead of "item of 1" 5 mm lower,
    // although List1 comes before Head2 in the template.
    EXPECT_EQ(doc.TextLines(0), QStringList({"CAT1", "CAT2", "item of 1"}));
}

TEST(ReportLayout, SystemFieldsShowPagesDateTimeAndTheTemplateName)
{
    const QByteArray sys = Field("No", 0, 0, 30, 5, "    Data = PageNumber\n    Caption = 'p'\n", "TSysField")
                           + Field("Count", 30, 0, 30, 5, "    Data = PageCount\n", "TSysField")
                           + Field("Day", 60, 0, 30, 5, "    Data = Date\n", "TSysField")
                           + Field("Clock", 90, 0, 30, 5, "    Data = Time\n", "TSysField")
                           + Field("Name", 0, 5, 60, 5, "    Data = FileName\n", "TSysField");
    // Two records of 100 mm and the 10 mm header exceed 190 mm, which puts the records on separate
    // pages and lets the page number vary.
    Report r = Loaded(ReportText(Band("Head", "PageHeader", 10, sys) + Band("D", "Detail", 100, Field("F", 0, 0, 10, 5))));
    r.AddNamedValue("F", "1");
    r.AddNamedValue("F", "2");
    // A fixed time is passed to Layout so that the result does not depend on when the test runs.
    const QDateTime when(QDate(2024, 3, 7), QTime(14, 5, 9));
    const ReportDocument doc = r.Layout({.Now = when});
    ASSERT_EQ(doc.PageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(TextsOf(doc, p, "No"), QStringList({QStringLiteral("p%1").arg(p + 1)}));
        EXPECT_EQ(TextsOf(doc, p, "Count"), QStringList({"2"}));
        // The short format varies with the system's locale, so the expected text is computed with
        // that locale and not written out.
        EXPECT_EQ(TextsOf(doc, p, "Day"), QStringList({QLocale::system().toString(when.date(), QLocale::ShortFormat)}));
        EXPECT_EQ(TextsOf(doc, p, "Clock"), QStringList({QLocale::system().toString(when.time(), QLocale::ShortFormat)}));
        EXPECT_EQ(TextsOf(doc, p, "Name"), QStringList({"Test.dfm"}));
    }
}

TEST(ReportLayout, TextIsAlignedInItsField)
{
    Report r = Loaded(ReportText(Band("D", "Detail", 15,
                                      Field("L", 10, 0, 60, 5) + Field("C", 10, 5, 60, 5, "    Alignment = Center\n")
                                          + Field("R", 10, 10, 60, 5, "    Alignment = Right\n"))));
    for (const char *n : {"L", "C", "R"})
        r.AddNamedValue(n, "Total");
    const ReportDocument doc = r.Layout();
    const std::vector<PlacedText> &t = doc.Texts(0);
    // The three fields are told apart by their place in this list, so the count has to be right
    // before it is indexed.
    ASSERT_EQ(t.size(), 3u);
    const double w = t[0].Rect.width();
    EXPECT_NEAR(t[0].Rect.left(), 20 + 0.5, 1e-6);
    // The fields span 20 to 80 mm on the page, so the centred text has its middle at 50 mm, while
    // the other two keep 0.5 mm from their edge.
    EXPECT_NEAR(t[1].Rect.center().x(), 20 + 30, 1e-6);
    EXPECT_NEAR(t[2].Rect.right(), 80 - 0.5, 1e-6);
    EXPECT_NEAR(t[2].Rect.width(), w, 1e-6);
}

// Text drawn where its field ends is cut at the field's edges: a line longer than a field that
// does not wrap, and a font taller than its field; the glyphs inside are drawn.
TEST(ReportLayout, TextIsCutAtTheEdgesOfItsField)
{
    struct Case {
        const char *name;
        double width, height;
        QByteArray extra;
        const char *text;
    };
    // In the last case 72 point equals 25.4 mm, slightly more than the 23.8 mm of the field: the
    // letters stand inside and the underline runs past the lower edge.
    const Case cases[] = {
        {"longer than its field", 30, 6, "", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
        {"taller than its field", 100, 3, "    Font.Size = 24\n", "Hg"},
        {"underlined below its field", 100, 23.8, "    Font.Size = 72\n    Font.Style = [Underline]\n", "HH"},
    };
    constexpr double Dpi = 200, PerMm = Dpi / 25.4;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Report r = Loaded(ReportText(Band("D", "Detail", 40, Field("F", 10, 2, c.width, c.height, c.extra))));
        r.AddNamedValue("F", c.text);
        const ReportDocument doc = r.Layout();
        // The image is the whole A5 sheet at 200 dpi, about 7.87 pixels per mm, so that ink
        // anywhere on the page is seen.
        QImage image(qRound(148 * PerMm), qRound(210 * PerMm), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter has its own block because it must have finished with the image before
            // the pixels are read.
            QPainter p(&image);
            doc.PaintPage(0, p, Dpi);
        }
        // The band begins at the 10 mm margins and the field lies 10 mm right and 2 mm down in it,
        // hence 20 and 12 mm on the page.
        const QRectF field(20 * PerMm, 12 * PerMm, c.width * PerMm, c.height * PerMm);
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Dark pixels count as ink; lighter shading from smoothed edges is passed over.
                if (qGray(image.pixel(x, y)) > 128)
                    continue;
                // A pixel the edge passes through may be shaded.
                if (field.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)))
                    ++inside;
                else
                    ++outside;
            }
        // Without this check a page that painted nothing at all would pass the next one.
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0);
    }
}

TEST(ReportLayout, PaperOrientationAndTitleComeFromTheTemplate)
{
    // The template has no bands, so paper, orientation and title must reach the document without
    // any record being laid out.
    Report r = Loaded("object R: TReport\n Title = 'Job'\n PaperSize = A4\n Orientation = Landscape\nend\n");
    const ReportDocument doc = r.Layout();
    EXPECT_EQ(doc.PageCount(), 1);  // an empty report is one blank page
    EXPECT_EQ(doc.JobTitle(), "Job");
    EXPECT_NEAR(doc.PageSizeMm().width(), 297, 0.5);
    EXPECT_NEAR(doc.PageSizeMm().height(), 210, 0.5);
    EXPECT_EQ(doc.PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(doc.PageLayout().pageSize().id(), QPageSize::A4);
}

// ---------------------------------------------------------------- odd templates

struct OddCase {
    const char *what;
    QByteArray text;
    // Number of values given to the field F, whichever band it stands in.
    int records;
};

class OddTemplates : public ::testing::TestWithParam<OddCase> {};

// Whatever the sizes, layout ends with a bounded number of pages, and the pages paint.
TEST_P(OddTemplates, LayOutWithoutHanging)
{
    const OddCase &c = GetParam();
    Report r = Loaded(c.text);
    for (int i = 0; i < c.records; ++i)
        r.AddNamedValue("F", QStringLiteral("v%1").arg(i));
    const ReportDocument doc = r.Layout();
    EXPECT_GE(doc.PageCount(), 1);
    // The upper bound is the page limit of the layout itself, which the test of 100000 records
    // below reaches exactly.
    EXPECT_LE(doc.PageCount(), 10000);
    QImage image(200, 280, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Painting stops after three pages to keep the cases with many pages quick; they are painted
    // over one another, since only completing matters here.
    for (int i = 0; i < std::min(doc.PageCount(), 3); ++i)
        doc.PaintPage(i, p, 30);
}

// The rows aim at loops that wait for a band to fit or for a page to fill. A band of 1900 mm fits
// on no page, even a fresh one, and 5000 bands of no height never use up the room. Fields named F
// take the values the test adds; other fields stay empty.
const OddCase OddCases[] = {
    {"band taller than the page", ReportText(Band("D", "Detail", 1900, Field("F", 0, 0, 50, 5))), 3},
    {"kept-together band taller than the page",
     ReportText(Band("D", "Detail", 1900, Field("F", 0, 0, 50, 5), "  KeepTogether = True\n")), 3},
    {"huge font in a stretching field",
     ReportText(Band("D", "Detail", 5, Field("F", 0, 0, 50, 5, "    Font.Size = 99999\n    Stretch = True\n    WordWrap = True\n"),
                     "  Stretch = True\n")), 3},
    {"header and footer filling the page",
     ReportText(Band("H", "PageHeader", 1500, Field("HL", 0, 0, 5, 5, "    Caption = 'x'\n", "TLabel"))
                + Band("Ft", "PageFooter", 1500, Field("FL", 0, 0, 5, 5, "    Caption = 'y'\n", "TLabel"))
                + Band("CH", "ColumnHeader", 1500, Field("CL", 0, 0, 5, 5, "    Caption = 'z'\n", "TLabel"), "  RepeatOnEveryPage = True\n")
                + Band("D", "Detail", 10, Field("F", 0, 0, 50, 5))), 20},
    {"margins wider than the paper",
     "object R: TReport\n Margins = (1900 1900 1900 1900)\n" + Band("D", "Detail", 10, Field("F", 0, 0, 50, 5)) + "end\n", 30},
    {"negative sizes",
     ReportText(Band("D", "Detail", -5, Field("F", -3, -4, -50, -5, "    Stretch = True\n    WordWrap = True\n"), "  Stretch = True\n")), 50},
    {"zero-height bands, many records", ReportText(Band("D", "Detail", 0, Field("F", 0, 0, 50, 0))), 5000},
    {"every record on a new page, kept together",
     ReportText(Band("D", "Detail", 2000, Field("F", 0, 0, 2000, 2000), "  StartNewPage = True\n  KeepTogether = True\n")), 30},
    {"a group header taller than the page",
     ReportText(Band("G", "GroupHeader", 1900, Field("F", 0, 0, 50, 5), "  GroupKey = 'F'\n")
                + Band("D", "Detail", 1900, Field("H", 0, 0, 50, 5), "  KeepTogether = True\n")), 10},
    {"many columns", ReportText(Band("D", "Detail", 5, Field("F", 0, 0, 1900, 5, "    WordWrap = True\n"), "  Columns = 20\n")), 300},
};

INSTANTIATE_TEST_SUITE_P(Table, OddTemplates, ::testing::ValuesIn(OddCases));

TEST(ReportLayout, AFieldLongerThanManyPagesIsCutAtThePageLimit)
{
    // Nine records of 20 mm fit on a page, so 100000 of them would need 11112 pages, more than the
    // limit of 10000.
    Report r = Loaded(ReportText(Band("D", "Detail", 20, Field("F", 0, 0, 100, 5))));
    for (int i = 0; i < 100000; ++i)
        r.AddNamedValue("F", "x");
    const ReportDocument doc = r.Layout();
    EXPECT_EQ(doc.PageCount(), 10000);
    // Records were left out: the document says so, where one that fits does not.
    EXPECT_TRUE(doc.Cut());
    Report small = Loaded(ReportText(Band("D", "Detail", 20, Field("F", 0, 0, 100, 5))));
    small.AddNamedValue("F", "x");
    EXPECT_FALSE(small.Layout().Cut());
}

// A template drawn on A4 stands in the middle of a Letter page, with even side margins.
TEST(ReportLayout, LetterPagesAreCentredLikeA4)
{
    const QByteArray body = ReportText(Band("D", "Detail", 20, Field("F", 0, 0, 190, 5)));
    QByteArray letter = body, a4 = body;
    // The replacement works on the text ReportText writes; if the paper line read otherwise it
    // would change nothing. The check of the page width below catches that for Letter.
    letter.replace("PaperSize = A5", "PaperSize = Letter");
    a4.replace("PaperSize = A5", "PaperSize = A4");
    Report onLetter = Loaded(letter), onA4 = Loaded(a4);
    onLetter.AddNamedValue("F", "x");
    onA4.AddNamedValue("F", "x");
    const ReportDocument l = onLetter.Layout(), f = onA4.Layout();
    ASSERT_EQ(l.PageSizeMm().width(), QPageSize(QPageSize::Letter).size(QPageSize::Millimeter).width());
    ASSERT_FALSE(l.Bands(0).empty());
    ASSERT_FALSE(f.Bands(0).empty());
    const QRectF band = l.Bands(0).front().Rect;
    // Letter is 215.9 mm wide and the band 190, so about 12.95 mm remain on either side, where the
    // template's own margin is 10.
    EXPECT_NEAR(band.left(), l.PageSizeMm().width() - band.right(), 0.01);
    EXPECT_NEAR(band.width(), f.Bands(0).front().Rect.width(), 0.01);
    // On A4 the band fits the margins exactly, 10 + 190 + 10 = 210 mm, so centring must leave it
    // where the template puts it.
    EXPECT_NEAR(f.Bands(0).front().Rect.left(), 10, 0.01);
}

} // namespace
