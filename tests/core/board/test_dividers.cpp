/*
 * Drives the commands that add, insert, remove and convert day dividers and banners, and the
 * functions that prepare the banner dialog. Commands that can be refused return a BoardResult, and
 * a refusal must leave the strips and the undo stack as they were. After a successful command the
 * tests look at the strip records, the selection, the scroll position, the undo caption and the
 * counts left by the day calculation. Strip types are compared as text: 1 is a scene, 2 a divider,
 * 3 a rest day and 4 a banner. Boards are filled through the kvtest helpers, which take no undo
 * step, so the undo depth shows what the commands did.
 */
#include "core/board/dividers.h"

#include "core/board/boardclipboard.h"
#include "core/board/palettecolours.h"

#include "core/document/colournames.h"

#include "support/testsupport.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kvtest::addBanner;
using kvtest::addDivider;
using kvtest::addScene;

namespace {

class DividersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered once, ahead of InitAll. The undo test still hears its captions through it
        // afterwards, so starting a new board does not drop the listener.
        s.setListener(&listener);
        startBoard();
    }

    // An empty board with yellow on red for banners, as each test and each case of a table
    // starts with.
    void startBoard()
    {
        s.InitAll();
        // Slot 9 holds the banner colours: StripBack is the fill and StripText the text. They come
        // back as the dialog's defaults and as clYellow,clRed on converted rest days, so changing
        // them here changes those expectations.
        s.Prefs.StripBack[9] = ToColourValue(Qt::yellow);
        s.Prefs.StripText[9] = ToColourValue(Qt::red);
    }

    void addScenes(int n)
    {
        for (int i = 0; i < n; ++i)
            addScene(s, "1");
    }

    void select(int first, int last)
    {
        s.ClearSelection();
        s.SelectedStrip = first;
        s.SelectionEnd = last;
    }

    // Fills up from whatever count the board has, and leaves the undo depth at 0, which the
    // refusal checks rely on.
    void fillBoard()
    {
        while (s.StripCount < MaxStrips)
            addScene(s, "1");
    }

    Schedule s;
    kvtest::RecordingListener listener;
};

// Going through rgb() drops the alpha and leaves a plain RGB colour of 8 bits a channel. QColor
// compares the colour model and the alpha as well, so a raw palette colour might not equal one
// read from a banner.
QColor PaletteRoleColour(QPalette::ColorRole role)
{
    return QColor(QGuiApplication::palette().color(QPalette::Active, role).rgb());
}

// Walks over the whole record, so a value left in a field that a divider does not use fails the
// check. It fits a divider both before and after the day calculation, because the fields that
// calculation writes are skipped.
void ExpectDivider(const Record &r)
{
    for (int f = 0; f < FieldCount; ++f) {
        switch (f) {
        case StripField::StripType: EXPECT_EQ(r[f], "2"); break;
        case StripField::Pages: break;  // the day calculation writes the day's total here
        case StripField::BannerDays: EXPECT_EQ(r[f], "1"); break;
        case StripField::BannerColours: EXPECT_EQ(r[f], "clBlack"); break;
        case StripField::ProductionDay:
        case StripField::ShootDay:
        case StripField::SceneNo: break;  // computed fields
        default: EXPECT_TRUE(r[f].isEmpty()) << "field " << f;
        }
    }
}

TEST(DayDividerRecord, HoldsTheDividerFields)
{
    const Record r = DayDividerRecord();
    ExpectDivider(r);
    // ExpectDivider skips Pages, so its starting value is checked here, before a day calculation
    // can replace it.
    EXPECT_EQ(r[StripField::Pages], "0");
}

TEST_F(DividersTest, AddDayDividerAtEndScrollsItIntoView)
{
    const struct {
        int scenes;
        // With 10 scenes the divider is strip 11 and the view scrolls to 8, three strips before
        // it. With 3 scenes it is strip 4, which gives 1, and shorter boards stay at 1, the lowest
        // position.
        int hscroll;
    } cases[] = {{0, 1}, {2, 1}, {3, 1}, {10, 8}};
    for (const auto &c : cases) {
        startBoard();
        addScenes(c.scenes);
        ASSERT_TRUE(AddDayDividerAtEnd(s).done()) << c.scenes;
        ASSERT_EQ(s.StripCount, c.scenes + 1);
        ExpectDivider(s.Strips[s.StripCount]);
        EXPECT_EQ(s.HScrollPos, c.hscroll) << c.scenes;
        EXPECT_EQ(s.UndoCaption(), "Add day divider");
        EXPECT_TRUE(s.Modified);
        EXPECT_EQ(s.DividerCount, 1);  // the day calculation has run
    }
}

TEST_F(DividersTest, AddThenDeleteDividerUndoesStepByStep)
{
    addScenes(2);
    ASSERT_TRUE(AddDayDividerAtEnd(s).done());
    // The new divider is strip 3, after the two scenes.
    select(3, 3);
    ASSERT_TRUE(DeleteCommand(s).done());
    EXPECT_EQ(listener.undoCaption, "Delete strip(s)");
    EXPECT_EQ(s.StripCount, 2);
    // Undoing the deletion brings the divider back and makes the earlier step the next one to
    // undo, so the listener must hear the first caption again.
    s.Undo();
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "1", "2"}));
    EXPECT_EQ(listener.undoCaption, "Add day divider");
    EXPECT_TRUE(listener.undoAvailable);
    // The scenes took no undo step, so this second undo empties the stack.
    s.Undo();
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "1"}));
    EXPECT_FALSE(listener.undoAvailable);
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(DividersTest, InsertDayDividerNeedsASelection)
{
    addScenes(3);
    s.ClearSelection();
    const BoardResult r = InsertDayDivider(s);
    EXPECT_EQ(r.Outcome, BoardOutcome::Refused);
    EXPECT_EQ(r.Kind, MessageKind::Error);
    EXPECT_EQ(r.Message, "Ooops! You need to first select a position to insert the day divider. Please try again.");
    EXPECT_EQ(s.StripCount, 3);
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(DividersTest, InsertDayDividerGoesBeforeSelectionWhichThenStartsAtIt)
{
    addScenes(4);
    // The selection keeps its numbers, not its strips. The divider takes place 2 and the old
    // strips 2 and 3 become 3 and 4, so the range 2 to 3 now covers the divider and the old strip
    // 2.
    select(2, 3);
    ASSERT_TRUE(InsertDayDivider(s).done());
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "1", "1"}));
    ExpectDivider(s.Strips[2]);
    EXPECT_EQ(s.strip(2, StripField::Pages), "1");  // one page in the day it ends
    EXPECT_EQ(s.SelectedStrip, 2);
    EXPECT_EQ(s.SelectionEnd, 3);
    EXPECT_EQ(s.UndoCaption(), "Insert day divider");
}

TEST_F(DividersTest, FullBoardRefusesNewDividersAndBanners)
{
    fillBoard();
    select(5, 5);
    // Scene 5 must still be at strip 5 after a refusal; an insertion that had begun would have
    // shifted it.
    const QString before = s.strip(5, StripField::SceneNo);
    // The calls run one after another on the same full board, which is not rebuilt between them,
    // so a case also depends on the earlier refusals having changed nothing.
    const struct {
        const char *name;
        std::function<BoardResult()> run;
    } cases[] = {
        {"add divider", [&] { return AddDayDividerAtEnd(s); }},
        {"insert divider", [&] { return InsertDayDivider(s); }},
        {"add banner", [&] { return ApplyBanner(s, BannerModes::Add, "X", Qt::white, Qt::black, false, 1); }},
        {"insert banner",
         [&] { return ApplyBanner(s, BannerModes::Insert, "X", Qt::white, Qt::black, false, 1); }},
    };
    for (const auto &c : cases) {
        const BoardResult r = c.run();
        EXPECT_EQ(r.Outcome, BoardOutcome::Refused) << c.name;
        EXPECT_EQ(r.Message, BoardFullText()) << c.name;
        EXPECT_EQ(s.StripCount, MaxStrips) << c.name;
        EXPECT_EQ(s.strip(5, StripField::SceneNo), before) << c.name;
        EXPECT_EQ(s.UndoDepth(), 0) << c.name;
    }
    // The same limit is reported before the dialog opens, not only when its values are applied.
    EXPECT_EQ(BannerDialogRefusal(s, BannerModes::Add), BoardFullText());
    EXPECT_EQ(BannerDialogRefusal(s, BannerModes::Insert), BoardFullText());
}

TEST_F(DividersTest, RemoveAllDayDividersClearsSelectionAndScrollsHome)
{
    addScenes(2);
    addDivider(s);
    addScenes(2);
    addDivider(s);
    addBanner(s, "TRAVEL");
    addScenes(10);
    // Scroll position and selection are moved away from their home values first, so the checks
    // below show that the command resets them.
    s.SetHScroll(9);
    select(4, 4);
    RemoveAllDayDividers(s);
    // The board had 2 + 1 + 2 + 1 + 1 + 10 = 17 strips. Only the two dividers go, and the banner
    // stays.
    EXPECT_EQ(s.StripCount, 15);
    EXPECT_FALSE(kvtest::stripTypes(s).contains("2"));
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.DividerCount, 0);
    EXPECT_EQ(s.UndoCaption(), "Remove all day dividers");
    // Both dividers come back with a single undo.
    s.Undo();
    EXPECT_EQ(s.StripCount, 17);
}

TEST_F(DividersTest, RemoveAllBannersAlsoRemovesConvertedRestDays)
{
    addScene(s, "1");
    addDivider(s);
    addScene(s, "1");
    addBanner(s, "TRAVEL", "1");
    addScene(s, "1");
    addDivider(s);
    s.RestDayRule = "S1";
    // Rest days are not added by hand: the day calculation puts one in after the first divider, as
    // strip 3.
    s.RecalcDays();
    ASSERT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "3", "1", "4", "1", "2"}));
    ConvertRestDaysToBanners(s);
    ASSERT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "4", "1", "4", "1", "2"}));
    // Strip 3 is the converted rest day, so the selection sits on a strip that is about to be
    // removed.
    select(3, 3);
    RemoveAllBanners(s);
    // Once converted, a rest day is a banner like the others, so both strips of type 4 go and 7
    // strips become 5.
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "1", "2"}));
    EXPECT_EQ(s.UndoCaption(), "Remove all banners");
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_EQ(s.BannerCount, 0);
}

TEST_F(DividersTest, ConvertRestDaysMakesOneDayBannersWithoutUndoStep)
{
    addScene(s, "1");
    addDivider(s);
    addScene(s, "1");
    addDivider(s);
    addScene(s, "1");
    s.RestDayRule = "S1";
    s.RecalcDays();
    ASSERT_EQ(s.strip(3, StripField::StripType), "3");
    // Read before the conversion, so that the banner can be compared with the rest day it
    // replaces.
    const QString day = s.strip(3, StripField::ProductionDay);
    ConvertRestDaysToBanners(s);
    EXPECT_EQ(s.UndoDepth(), 0);
    // The rule has to go with the conversion. If it stayed, the next day calculation could add
    // rest days beside the banners that already stand for them.
    EXPECT_TRUE(s.RestDayRule.isEmpty());
    EXPECT_TRUE(s.Modified);
    const Record &r = s.Strips[3];
    EXPECT_EQ(r[StripField::StripType], "4");
    EXPECT_EQ(r[StripField::BannerDays], "1");
    EXPECT_EQ(r[StripField::Synopsis], "REST DAY");
    EXPECT_EQ(r[StripField::BannerColours], "clYellow,clRed");
    EXPECT_EQ(r[StripField::ProductionDay], day);  // still the day it stood for
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "4", "1", "2", "1"}));  // no new rest days
}

TEST_F(DividersTest, BannerDialogRefusesWithoutFittingSelection)
{
    addScene(s, "1");
    addBanner(s, "TRAVEL");
    // Strip 1 is a scene and strip 2 a banner. An empty text means that the dialog may open.
    const struct {
        int mode;
        int selected;
        const char *text;
    } cases[] = {
        {BannerModes::Add, 0, ""},
        {BannerModes::Insert, 0, "You need to select a strip before inserting a banner."},
        {BannerModes::Insert, 1, ""},
        {BannerModes::Edit, 0, "You need to select a banner before you can edit it."},
        {BannerModes::Edit, 1, "You need to select a banner before you can edit it."},
        {BannerModes::Edit, 2, ""},
    };
    for (const auto &c : cases) {
        select(c.selected, c.selected);
        EXPECT_EQ(BannerDialogRefusal(s, c.mode), c.text) << c.mode << " " << c.selected;
        // ApplyBanner is tried only where a refusal is expected. It must give the same text as the
        // dialog check, and the board stays the same for the cases that follow.
        if (*c.text) {
            const BoardResult r = ApplyBanner(s, c.mode, "X", Qt::white, Qt::black, false, 1);
            EXPECT_EQ(r.Outcome, BoardOutcome::Refused);
            EXPECT_EQ(r.Message, c.text);
            EXPECT_EQ(s.UndoDepth(), 0);
        }
    }
}

TEST_F(DividersTest, BannerDialogOpensWithDefaultsForAddAndInsert)
{
    addScene(s, "1");
    select(1, 1);
    // Adding and inserting start from the same values, even with a strip selected: the preference
    // colours, no text, and a day count of 1 with its box unticked.
    for (int mode : {BannerModes::Add, BannerModes::Insert}) {
        const BannerDialogValues v = BannerDialogInit(s, mode);
        EXPECT_TRUE(v.Text.isEmpty());
        EXPECT_EQ(v.FillColour, QColor(Qt::yellow));
        EXPECT_EQ(v.TextColour, QColor(Qt::red));
        EXPECT_FALSE(v.DayCheck);
        EXPECT_EQ(v.Days, 1);
    }
}

TEST_F(DividersTest, BannerDialogReadsTheBannerForEdit)
{
    // The fill is the part before the first comma and the text colour is what follows it; a part
    // that cannot be read takes its default while the other is kept. Hex values have red in the
    // lowest byte, so $000000FF is red and $00FF0000 is blue. A day count of 0, empty or not a
    // number leaves the box unticked and the spin value at 1, while 3 ticks the box and gives 3.
    const struct {
        const char *colours;
        const char *days;
        QColor fill, text;
        bool dayCheck;
        int spin;
    } cases[] = {
        {"clBlue,clWhite", "0", Qt::blue, Qt::white, false, 1},
        {"clBlue,clWhite", "", Qt::blue, Qt::white, false, 1},
        {"clBlue,clWhite", "3", Qt::blue, Qt::white, true, 3},
        {"clBlue", "2", Qt::yellow, Qt::red, true, 2},                    // no comma: defaults
        {"nonsense,clLime", "1", Qt::yellow, Qt::green, true, 1},         // unreadable fill
        {"$000000FF,$00FF0000", "1", Qt::red, Qt::blue, true, 1},         // hex forms
        {"clBlue,clWhite,clRed", "1", Qt::blue, Qt::red, true, 1},        // rest is unreadable
        {"clBlue,clWhite", "abc", Qt::blue, Qt::white, false, 1},
        // System colours are the palette's.
        {"clBtnFace,clHighlight", "1", PaletteRoleColour(QPalette::Button),
         PaletteRoleColour(QPalette::Highlight), true, 1},
    };
    for (const auto &c : cases) {
        startBoard();
        addBanner(s, "WRAP PARTY", c.days);
        // Written straight into the record, so that malformed colour texts reach the dialog as
        // they are.
        s.strip(1, StripField::BannerColours) = c.colours;
        select(1, 1);
        const BannerDialogValues v = BannerDialogInit(s, BannerModes::Edit);
        EXPECT_EQ(v.Text, "WRAP PARTY");
        EXPECT_EQ(v.FillColour, c.fill) << c.colours;
        EXPECT_EQ(v.TextColour, c.text) << c.colours;
        EXPECT_EQ(v.DayCheck, c.dayCheck) << c.days;
        EXPECT_EQ(v.Days, c.spin) << c.days;
    }
}

TEST_F(DividersTest, AddBannerWritesRecordAndScrolls)
{
    addScenes(10);
    ASSERT_TRUE(ApplyBanner(s, BannerModes::Add, "TRAVEL DAY", Qt::yellow, Qt::black, true, 3).done());
    ASSERT_EQ(s.StripCount, 11);
    const Record &r = s.Strips[11];
    EXPECT_EQ(r[StripField::StripType], "4");
    EXPECT_EQ(r[StripField::Synopsis], "TRAVEL DAY");
    EXPECT_EQ(r[StripField::BannerColours], "clYellow,clBlack");
    EXPECT_EQ(r[StripField::BannerDays], "3");
    // The banner is strip 11 and the view stops at 7, one position earlier than for a divider
    // added at the same place.
    EXPECT_EQ(s.HScrollPos, 7);
    EXPECT_EQ(s.UndoCaption(), "Add banner");
    // The count comes from the day calculation, so this also shows that the command ran it.
    EXPECT_EQ(s.BannerCount, 1);
}

TEST_F(DividersTest, InsertBannerGoesBeforeSelection)
{
    addScenes(3);
    select(2, 2);
    s.SetHScroll(3);
    ASSERT_TRUE(ApplyBanner(s, BannerModes::Insert, "MOVE", QColor(0x12, 0x34, 0x56), Qt::white, false, 7).done());
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "4", "1", "1"}));
    // This colour has no name, so it is written in hex with blue first and red last: 12, 34, 56
    // becomes 563412. White has a name and keeps it.
    EXPECT_EQ(s.strip(2, StripField::BannerColours), "$00563412,clWhite");
    // With the day check off the count of 7 is dropped and 0 is stored, which the dialog later
    // reads as an unticked box.
    EXPECT_EQ(s.strip(2, StripField::BannerDays), "0");
    EXPECT_EQ(s.HScrollPos, 3);  // only adding scrolls
    EXPECT_EQ(s.UndoCaption(), "Insert banner");
}

TEST_F(DividersTest, EditBannerRewritesAllFields)
{
    addScene(s, "1");
    addBanner(s, "OLD", "2");
    // These fields are not among the dialog's values. They are filled here to show that editing
    // builds a new record instead of changing the old one in place.
    s.strip(2, StripField::Notes) = "left over";
    s.strip(2, StripField::Location) = "somewhere";
    select(2, 2);
    ASSERT_TRUE(ApplyBanner(s, BannerModes::Edit, "NEW", Qt::white, Qt::blue, false, 5).done());
    EXPECT_EQ(s.StripCount, 2);
    const Record &r = s.Strips[2];
    EXPECT_EQ(r[StripField::Synopsis], "NEW");
    EXPECT_EQ(r[StripField::BannerColours], "clWhite,clBlue");
    EXPECT_EQ(r[StripField::BannerDays], "0");
    EXPECT_TRUE(r[StripField::Notes].isEmpty());
    EXPECT_TRUE(r[StripField::Location].isEmpty());
    EXPECT_EQ(s.UndoCaption(), "Edit banner");
}

} // namespace
