// The holidays list of the rest days dialog: adding and removing dates, one undo step for OK,
// Cancel, and a stored text that is no list of dates.
#include "ui/scheduling/restdaysdialog.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "datepicking.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class Holidays : public ::testing::Test {
protected:
    // The listener is attached in the constructor body, when all members already exist; the dialog
    // itself is built from the schedule alone.
    Holidays() : dialog(s) { s.setListener(&listener); }
    // The test bodies leave the dialog in whatever state they reached, so it is hidden here while
    // the schedule and the listener still exist.
    ~Holidays() override { dialog.hide(); }

    // Looks the widget up by object name and type. EXPECT_NE is used because an ASSERT macro
    // returns void and would not compile in a function with a result, so after a failed lookup the
    // caller still receives null.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QListWidget *list() { return control<QListWidget>("HolidayList"); }
    QPushButton *add() { return control<QPushButton>("HolidayAddBut"); }
    QPushButton *remove() { return control<QPushButton>("HolidayRemoveBut"); }
    QLabel *error() { return control<QLabel>("HolidayError"); }
    QStringList shown()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    // Needs exactly one item with this text, so a duplicate fails as well as a missing one. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void select(const QString &text)
    {
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list()->setCurrentItem(found.front());
    }
    void clickOK() { control<QPushButton>("OKBut")->click(); }
    // Writes the field directly rather than through an edit, so the tests can still expect an
    // unmodified schedule and count undo steps from zero.
    void setStart(const QDate &d) { s.StartDate = FormatGeneral(NumberFromDate(d)); }

    // The order of these members matters: they are constructed top to bottom and destroyed in
    // reverse, so the schedule the dialog works on exists before it and outlives it.
    Schedule s;
    kvtest::RecordingListener listener;
    RestDaysDialog dialog;
};

TEST_F(Holidays, AddAndRemoveThenOKStoresTheSortedDatesInOneUndoStep)
{
    setStart(QDate(2027, 4, 1));
    s.RestDayRule = "D67";
    // Stored out of order on purpose: the list must sort it, and Undo must bring back this very
    // text, not a sorted copy.
    s.Holidays = "2027-12-25,2027-04-05";
    dialog.show();
    QStringList captions;
    // The caption is found through its buddy link, so the check also covers that the label belongs
    // to the list.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == list())
            captions << label->text();
    EXPECT_EQ(captions, QStringList({"Holidays"}));
    EXPECT_EQ(shown(), QStringList({"2027-04-05", "2027-12-25"})) << "in date order";
    EXPECT_FALSE(error()->isVisible());
    EXPECT_FALSE(remove()->isEnabled()) << "nothing selected";

    kvtest::pickDates(add(), QDate(2027, 5, 3));
    EXPECT_EQ(shown(), QStringList({"2027-04-05", "2027-05-03", "2027-12-25"}));
    EXPECT_EQ(list()->currentItem()->text(), "2027-05-03") << "the new date is selected";
    // This date is already in the list, so the count stays at three.
    kvtest::pickDates(add(), QDate(2027, 4, 5));
    EXPECT_EQ(shown().size(), 3) << "a date is listed once";

    select("2027-12-25");
    ASSERT_TRUE(remove()->isEnabled());
    remove()->click();
    EXPECT_EQ(shown(), QStringList({"2027-04-05", "2027-05-03"}));
    EXPECT_FALSE(s.Modified) << "nothing is stored before OK";

    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.Holidays, "2027-04-05,2027-05-03");
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoDepth(), 1) << "the rule and the holidays are one step";
    EXPECT_EQ(s.UndoCaption(), "rest days");

    s.Undo();
    EXPECT_EQ(s.Holidays, "2027-12-25,2027-04-05");
    EXPECT_EQ(s.RestDayRule, "D67");
}

// The first scene and the divider fill 1 April, so the second scene falls on 2 April. Making that
// date a holiday puts a rest day between the divider and the second scene, and one Undo takes it
// out again.
TEST_F(Holidays, OKPutsARestDayOnTheBoardForANewHoliday)
{
    s.InitAll();
    setStart(QDate(2027, 4, 1));  // a Thursday
    kvtest::addScene(s, "1");
    kvtest::addDivider(s);
    kvtest::addScene(s, "1");
    s.RecalcDays();
    const QStringList before = kvtest::stripTypes(s);
    // Without this the final comparison could pass on a rest day that was there before OK.
    ASSERT_FALSE(before.contains(StripKind::RestDay));
    dialog.show();
    kvtest::pickDates(add(), QDate(2027, 4, 2));
    clickOK();
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({StripKind::Scene, StripKind::Divider, StripKind::RestDay, StripKind::Scene}))
        << "the day after the divider is the holiday";
    s.Undo();
    EXPECT_EQ(kvtest::stripTypes(s), before);
}

TEST_F(Holidays, AddStartsOnTheSelectedDateElseOnTheStartDate)
{
    setStart(QDate(2027, 4, 1));
    s.Holidays = "2027-06-14";
    dialog.show();
    // The last argument false leaves the picker by Cancel, so only its opening date is looked at.
    // Nothing is selected yet, hence the start date.
    EXPECT_EQ(kvtest::pickDates(add(), std::nullopt, {}, false).shownFrom, QDate(2027, 4, 1));
    select("2027-06-14");
    EXPECT_EQ(kvtest::pickDates(add(), std::nullopt, {}, false).shownFrom, QDate(2027, 6, 14));
    EXPECT_EQ(shown(), QStringList({"2027-06-14"})) << "the picker's Cancel adds nothing";
    EXPECT_TRUE(kvtest::pickDates(add(), QDate(2027, 4, 2), {}, true).shownTo.isNull())
        << "a holiday is one date, no range";
    EXPECT_EQ(shown(), QStringList({"2027-04-02", "2027-06-14"}));
}

TEST_F(Holidays, CancelChangesNothing)
{
    s.Holidays = "2027-04-05";
    dialog.show();
    kvtest::pickDates(add(), QDate(2027, 5, 3));
    select("2027-04-05");
    remove()->click();
    control<QPushButton>("CancelBut")->click();
    EXPECT_EQ(s.Holidays, "2027-04-05");
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(s.UndoDepth(), 0);

    // Shown again, the list is the stored one.
    dialog.show();
    // The same dialog object is shown again, so this proves that showing it reloads the list and
    // drops the edits given up by Cancel.
    EXPECT_EQ(shown(), QStringList({"2027-04-05"}));
}

TEST_F(Holidays, OKWithTheListUntouchedKeepsTheStoredText)
{
    s.Holidays = "2027-12-25,2027-04-05";
    dialog.show();
    // Changes the rule only, so OK has something to store while the list, which displays the dates
    // sorted, was never edited.
    control<QCheckBox>("Check6")->click();
    clickOK();
    EXPECT_EQ(s.Holidays, "2027-12-25,2027-04-05") << "the stored order stays";
    EXPECT_EQ(s.RestDayRule, "S6");
}

struct BadCase {
    const char *what;
    const char *stored;
    QStringList shown;     // the items, the bad pieces last
    QStringList badItems;  // those shown in red
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Failures then name the case in words.
void PrintTo(const BadCase &c, std::ostream *os) { *os << c.what; }

const BadCase BadCases[] = {
    {"a day that does not exist", "2027-02-30", {"2027-02-30"}, {"2027-02-30"}},
    {"a word among dates", "2027-04-05,soon,2027-01-01", {"2027-01-01", "2027-04-05", "soon"}, {"soon"}},
    {"a date in another form", "25/12/2027", {"25/12/2027"}, {"25/12/2027"}},
};

// Adds the parameter to the existing fixture, so the table cases use the same dialog and helpers.
class BadHolidays : public Holidays, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadHolidays, AreShownAsAnErrorAndKeptUntilTheListIsEdited)
{
    const BadCase &c = GetParam();
    s.Holidays = QString::fromLatin1(c.stored);
    dialog.show();
    EXPECT_EQ(shown(), c.shown) << c.what;
    for (int i = 0; i < list()->count(); ++i) {
        const bool red = list()->item(i)->foreground().color() == QColor(0xc0, 0, 0);
        // Compared in both directions: a bad piece must be red and a good date must not be.
        EXPECT_EQ(red, c.badItems.contains(list()->item(i)->text())) << c.what << " " << i;
    }
    EXPECT_TRUE(error()->isVisible()) << c.what;
    EXPECT_EQ(error()->text(), "The holidays are not a list of dates: " + QString::fromLatin1(c.stored)) << c.what;

    clickOK();
    EXPECT_EQ(s.Holidays, QString::fromLatin1(c.stored)) << c.what << ": untouched, kept as it stands";

    // Adding a date keeps the bad pieces, so the list is still no list of dates.
    dialog.show();
    kvtest::pickDates(add(), QDate(2027, 7, 1));
    EXPECT_TRUE(error()->isVisible()) << c.what;
    // Removing them leaves dates only.
    for (const QString &bad : c.badItems) {
        select(bad);
        remove()->click();
    }
    EXPECT_FALSE(error()->isVisible()) << c.what;
    clickOK();
    // Builds the expected text from the case: for the word among dates, "soon" is dropped and the
    // result is "2027-01-01,2027-04-05,2027-07-01". The other two cases leave just the added date.
    QStringList dates = c.shown;
    for (const QString &bad : c.badItems)
        dates.removeAll(bad);
    dates << "2027-07-01";
    // Year-month-day text with leading zeros sorts as text in date order.
    dates.sort();
    EXPECT_EQ(s.Holidays, dates.join(',')) << c.what;
    // Both OKs count, including the first one that left the text as it was. The single Undo below
    // therefore takes back just the second.
    EXPECT_EQ(s.UndoDepth(), 2) << c.what;
    s.Undo();
    EXPECT_EQ(s.Holidays, QString::fromLatin1(c.stored)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BadHolidays, ::testing::ValuesIn(BadCases));

TEST_F(Holidays, TabGoesFromTheBoxesThroughTheListToTheButtons)
{
    dialog.show();
    const QStringList expected = {"Check7", "HolidayList", "HolidayAddBut", "HolidayRemoveBut", "OKBut", "CancelBut"};
    QStringList order;
    QWidget *w = control<QCheckBox>("Check7");
    // The focus chain is a ring that also holds widgets outside the expected list, so those are
    // skipped and only the relative order is compared. The limit of 200 steps ends the walk if a
    // name never turns up.
    for (int i = 0; i < 200 && order.size() < expected.size(); ++i, w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !order.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, expected);
}

} // namespace
