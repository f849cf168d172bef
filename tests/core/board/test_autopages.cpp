/*
 * Tests the division of a board into shooting days by page count. Boards are written as short
 * texts: Build turns such a text into strips, AutoPagesPerDay cuts the board, and Board turns the
 * result back into text for the comparison. ReferenceAutoPages is a plain second form of the same
 * rule that inserts into the table as it goes; random boards are run through both. The other tests
 * fix the selection, scroll position and undo step left behind, the questions of the Ask mode, and
 * the count of dividers that a full board has no room for.
 */
#include "core/board/autopages.h"

#include "support/testsupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kv;

namespace {

// The board as letters: the pages of each scene, D for dividers, R rest days, B banners.
QString Board(const Schedule &s)
{
    // A scene shows its Pages text unchanged, so unreadable lengths such as "x" survive the round
    // trip. Any type other than scene, divider or rest day comes out as B.
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, StripField::StripType);
        if (type == StripKind::Scene)
            out << s.strip(i, StripField::Pages);
        else
            out << (type == StripKind::Divider ? "D" : type == StripKind::RestDay ? "R" : "B");
    }
    return out.join(' ');
}

// Builds a board from the same letters.
void Build(Schedule &s, const QString &board)
{
    // Skipping empty parts makes "" build a board without strips instead of one scene with empty
    // pages. Rest days have no letter here: an "R" would become a scene with that text as its
    // pages.
    for (const QString &item : board.split(' ', Qt::SkipEmptyParts)) {
        if (item == "D")
            kvtest::addDivider(s);
        else if (item == "B")
            kvtest::addBanner(s, "BANNER");
        else
            kvtest::addScene(s, item);
    }
}

// The loop as defined, each divider inserted into the table in place.
void ReferenceAutoPages(Schedule &s, int max, AutoPagesMode mode, bool remove,
                        const std::function<bool(int)> &ask, QStringList &boardsAsked)
{
    if (remove) {
        s.RemoveStripsOfType(StripKind::Divider);
        s.RemoveStripsOfType(StripKind::RestDay);
    }
    // Kept apart because an answer overwrites mode below; without it only the first long scene
    // would be asked about.
    const bool askMode = mode == AutoPagesMode::Ask;
    float t = 0;
    int c = 0;
    for (int i = 1; i <= s.StripCount; ++i) {
        const bool scene = s.isStripType(i, StripKind::Scene);
        if (scene) {
            // t is the page total of the running day and c the number of scenes counted in it.
            // Unreadable pages change neither, while a readable 0 still raises c, so a long scene
            // after it is no longer alone.
            bool ok = false;
            const double pages = s.strip(i, StripField::Pages).toDouble(&ok);
            if (ok)
                t += float(pages), ++c;
        }
        // The comparison is strict: a day of exactly max pages stays open until the next scene
        // with pages overflows it.
        if (!scene || !(t > float(max)))
            continue;
        // A lone scene that is too long stays in its day and the divider goes after it, hence the
        // step of i. With more scenes in the day, the divider goes before the overflowing one,
        // which moves to i + 1 and is counted again by the next round as the start of a new day.
        if (c == 1) {
            if (askMode) {
                boardsAsked << QString::number(i) + ": " + Board(s);
                mode = ask(i) ? AutoPagesMode::Split : AutoPagesMode::Keep;
            }
            ++i;
        }
        const bool split = c == 1 && mode == AutoPagesMode::Split;
        // 12 pages at a maximum of 5 give trunc(2.4) = 2 dividers. Without a split there is one,
        // whatever the length.
        const int d = split ? int(std::trunc(t / float(max))) : 1;
        for (int k = 0; k < d; ++k) {
            s.InsertStrip(i);
            s.strip(i, StripField::StripType) = StripKind::Divider;
        }
        // Only one day is taken off, however many dividers went in: 12 at a maximum of 5 carries 7
        // into the next day.
        t = split ? t - float(max) : 0.0f;
        c = 0;
    }
    // Closes the last day. A total of 0 needs no divider, and a carry still above max gets none
    // either, so a lone 12 split at 5 ends as "12 D D".
    if (t > 0 && t <= float(max)) {
        // The insertion raises StripCount, so the next line already addresses the new last strip.
        s.InsertStrip(s.StripCount + 1);
        s.strip(s.StripCount, StripField::StripType) = StripKind::Divider;
    }
}

class AutoPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        startBoard();
    }

    // An empty board, as each test and each case of a table starts with.
    void startBoard() { s.InitAll(); }

    Schedule s;
    kvtest::RecordingListener listener;
};

struct AutoCase {
    const char *name;
    const char *board;
    int max;
    AutoPagesMode mode;
    bool remove;
    const char *result;
};

TEST_F(AutoPagesTest, CutsTheBoardIntoDays)
{
    // The split of "12 1 1" runs so: 12 gives two dividers and carries 7; the first 1 makes 8,
    // again a lone long scene, so one divider follows it and 3 are carried; the last 1 makes 4,
    // which the closing divider ends.
    const AutoCase cases[] = {
        {"2 2 2 keep", "2 2 2", 5, AutoPagesMode::Keep, true, "2 2 D 2 D"},
        {"12 1 1 keep", "12 1 1", 5, AutoPagesMode::Keep, true, "12 D 1 1 D"},
        {"12 1 1 split", "12 1 1", 5, AutoPagesMode::Split, true, "12 D D 1 D 1 D"},
        {"ends on a full day", "2 3", 5, AutoPagesMode::Keep, true, "2 3 D"},
        {"last day without pages", "6", 5, AutoPagesMode::Keep, true, "6 D"},
        {"only empty scenes", "0 0", 5, AutoPagesMode::Keep, true, "0 0"},
        {"no strips", "", 5, AutoPagesMode::Keep, true, ""},
        {"carry larger than a day", "12", 5, AutoPagesMode::Split, true, "12 D D"},
        {"exactly two days split", "10", 5, AutoPagesMode::Split, true, "10 D D D"},
        {"split only for a lone scene", "3 4", 5, AutoPagesMode::Split, true, "3 D 4 D"},
        {"unreadable pages count nothing", "3 x 3", 5, AutoPagesMode::Keep, true, "3 x D 3 D"},
        {"existing dividers removed", "1 D 1 D 1", 5, AutoPagesMode::Keep, true, "1 1 1 D"},
        {"existing dividers kept and not counted", "1 D 1", 5, AutoPagesMode::Keep, false, "1 D 1 D"},
        {"banners stay", "3 B 3", 5, AutoPagesMode::Keep, true, "3 B D 3 D"},
        {"quarter pages", "2.5 2.5 0.125", 5, AutoPagesMode::Keep, true, "2.5 2.5 D 0.125 D"},
        // Single precision: ten scenes of 0.1 pass 1 page, which a double sum would not.
        {"single precision", "0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1", 1, AutoPagesMode::Keep, true,
         "0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 D 0.1 D"},
    };
    for (const AutoCase &c : cases) {
        startBoard();
        Build(s, c.board);
        // No case uses the Ask mode, so there is no callback to pass.
        const AutoPagesResult r = AutoPagesPerDay(s, c.max, c.mode, c.remove, nullptr);
        EXPECT_EQ(Board(s), c.result) << c.name;
        EXPECT_EQ(r.DividersMissed, 0) << c.name;
        EXPECT_TRUE(r.Message.isEmpty()) << c.name;
        // The undo step is expected even where no divider was added, as for "0 0" and the empty
        // board.
        EXPECT_EQ(s.UndoCaption(), "auto day dividers") << c.name;
    }
}

TEST_F(AutoPagesTest, RemovesRestDaysAndLetsTheDayCalculationMakeThemAgain)
{
    Build(s, "3 D 3 D 3");
    s.RestDayRule = "S1";
    s.RecalcDays();
    // The rule puts a rest day after the first divider. The command must drop it along with the
    // dividers, cut "3 3 3" afresh, and end with the day calculation that brings it back.
    ASSERT_EQ(Board(s), "3 D R 3 D 3");
    AutoPagesPerDay(s, 5, AutoPagesMode::Keep, true, nullptr);
    EXPECT_EQ(Board(s), "3 D R 3 D 3 D");
}

TEST_F(AutoPagesTest, EndsWithNoSelectionAtTheStartOfTheBoard)
{
    Build(s, "2 2 2 2 2 2 2 2");
    s.SelectedStrip = 3, s.SelectionEnd = 5;
    s.SetHScroll(6);
    AutoPagesPerDay(s, 5, AutoPagesMode::Keep, true, nullptr);
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_TRUE(s.Modified);
    // Eight scenes of 2 pages make four days of 4 pages: three dividers from overflow and the
    // closing one. One Undo takes all of them back.
    EXPECT_EQ(s.DividerCount, 4);
    s.Undo();
    EXPECT_EQ(Board(s), "2 2 2 2 2 2 2 2");
}

TEST_F(AutoPagesTest, AskModeAsksForEveryLoneLongScene)
{
    Build(s, "12 12 1 1 1 1 1 12");
    std::vector<int> asked;
    std::vector<int> selectedWhenAsked, scrollWhenAsked;
    std::vector<bool> answers = {true, false, true};
    // The callback looks at the schedule while the command is still running: by then the scene in
    // question must be the whole selection and the first strip in view. A wrong selection is
    // recorded as -1.
    const auto ask = [&](int strip) {
        asked.push_back(strip);
        selectedWhenAsked.push_back(s.SelectedStrip == strip && s.SelectionEnd == strip ? strip : -1);
        scrollWhenAsked.push_back(s.HScrollPos);
        return answers[asked.size() - 1];
    };
    AutoPagesPerDay(s, 5, AutoPagesMode::Ask, true, ask);
    // 12: split (2 dividers, 7 carried); 12 + 7 = 19 alone: asked again, keep (1 divider);
    // five 1s fill a day; the last 12 overflows it, so a divider goes before it and, counted
    // again alone, it is asked about: split, and the 7 carried end the board without a divider.
    EXPECT_EQ(Board(s), "12 D D 12 D 1 1 1 1 1 D 12 D D");
    // Strip numbers include the dividers inserted so far: the second 12 has become strip 4 and the
    // last one strip 12.
    ASSERT_EQ(asked, std::vector<int>({1, 4, 12}));
    EXPECT_EQ(selectedWhenAsked, asked);
    EXPECT_EQ(scrollWhenAsked, asked);
}

TEST_F(AutoPagesTest, CarriedPagesCanMakeTheNextSceneAskAgain)
{
    Build(s, "12 1 1");
    int questions = 0;
    AutoPagesPerDay(s, 5, AutoPagesMode::Ask, true, [&](int) { return ++questions == 1; });
    // Yes on the 12 makes the carried 7 + 1 a lone long scene: asked again, answered No.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(Board(s), "12 D D 1 D 1 D");
}

// Random boards against the in-place definition, including what the board looks like each
// time the question is asked.
TEST_F(AutoPagesTest, MatchesTheInPlaceDefinition)
{
    // The fixed seed gives the same boards on each run, so a failure can be repeated.
    QRandomGenerator rng(11);
    int compared = 0;
    // The readable lengths are multiples of an eighth, which single precision holds exactly;
    // rounding is left to the table of cases above.
    const char *lengths[] = {"0", "0.125", "0.5", "1", "2.375", "3", "4.5", "5", "6", "8", "12", "17", "x"};
    for (int round = 0; round < 300; ++round) {
        QStringList items;
        const int n = 1 + rng.bounded(40);
        for (int k = 0; k < n; ++k) {
            const int pick = rng.bounded(20);
            items << (pick == 0 ? "D" : pick == 1 ? "B" : lengths[rng.bounded(13)]);
        }
        const int max = 1 + rng.bounded(8);
        const auto mode = AutoPagesMode(rng.bounded(3));
        const bool remove = rng.bounded(2);
        // Both runs draw their answers from a generator with this seed, so the nth question gets
        // the same reply in each as long as they ask alike.
        const quint32 answersSeed = rng.generate();

        Schedule ref;
        Build(ref, items.join(' '));
        QStringList refAsked;
        QRandomGenerator refAnswers(answersSeed);
        ReferenceAutoPages(ref, max, mode, remove, [&](int) { return refAnswers.bounded(2) == 1; }, refAsked);
        if (ref.StripCount >= MaxStrips)
            continue;  // carried pages ran the board full; the reference knows no limit
        ++compared;

        startBoard();
        Build(s, items.join(' '));
        QStringList asked;
        QRandomGenerator answers(answersSeed);
        AutoPagesPerDay(s, max, mode, remove, [&](int i) {
            asked << QString::number(i) + ": " + Board(s);
            return answers.bounded(2) == 1;
        });
        const std::string what = (items.join(' ') + " max " + QString::number(max) + " mode "
                                  + QString::number(int(mode)) + (remove ? " remove" : "")).toStdString();
        ASSERT_EQ(Board(s).toStdString(), Board(ref).toStdString()) << what;
        ASSERT_EQ(asked.join(" | ").toStdString(), refAsked.join(" | ").toStdString()) << what;
    }
    // Keeps the skipped rounds from quietly emptying the test.
    EXPECT_GT(compared, 250);
}

TEST(AutoPagesText, QuestionNamesSceneAndMaximum)
{
    EXPECT_EQ(AutoPagesQuestion("12A", 5),
              "Scene 12A is longer than 5 pages. \n\nWould you like Kelvandrossa to add dividers and / or "
              "allow for the additional pages in the next day?\n\n");
}

TEST_F(AutoPagesTest, FullBoardGetsTheDividersThatFitAndSaysSo)
{
    while (s.StripCount < MaxStrips - 2)
        kvtest::addScene(s, "6");
    const AutoPagesResult r = AutoPagesPerDay(s, 5, AutoPagesMode::Keep, true, nullptr);
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(r.DividersAdded, 2);
    // Each of the MaxStrips - 2 scenes is longer than a day and due one divider; two found room.
    EXPECT_EQ(r.DividersMissed, MaxStrips - 2 - 2);
    EXPECT_TRUE(r.Message.startsWith("The board is full: ")) << r.Message.toStdString();
    EXPECT_EQ(r.Message, AutoPagesBoardFullText(r.DividersMissed));
    // The two dividers follow the first two scenes; no record is lost or damaged.
    const QStringList types = kvtest::stripTypes(s);
    EXPECT_EQ(types.mid(0, 5), QStringList({"1", "2", "1", "2", "1"}));
    EXPECT_EQ(types.count("1"), MaxStrips - 2);
    EXPECT_EQ(types.count("2"), 2);
}

TEST_F(AutoPagesTest, FullBoardCountsOnWithoutSkippingScenes)
{
    while (s.StripCount < MaxStrips)
        kvtest::addScene(s, "2");
    const AutoPagesResult r = AutoPagesPerDay(s, 5, AutoPagesMode::Keep, true, nullptr);
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(r.DividersAdded, 0);
    // Days of two scenes: the overflowing scene (3, 5, ... 999) starts the next day, so 499
    // dividers are due before them and one after the last day.
    EXPECT_EQ(r.DividersMissed, 500);
}

} // namespace
