// The update of a scheduled board from a revised script: matching, what a matched strip keeps
// and takes, new and omitted scenes with their banners, a second run, capacity and bad input.

#include "core/import/revise.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/import/revisionscripts.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace kv;
using kvtest::Format;
using kvtest::SceneSpec;

namespace {

class ReviseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        kvtest::writeFile(path, bytes);
        return path;
    }
    QString script(Format format, bool numbered, const std::vector<SceneSpec> &scenes)
    {
        return write(QStringLiteral("script%1%2").arg(++m_files).arg(kvtest::Extension(format)),
                     kvtest::WriteScript(format, numbered, scenes));
    }
    void import(Schedule &s, const QString &path)
    {
        PlainTextImportOptions options;
        options.FileName = path;
        const ScriptImportResult r = ImportScriptFile(s, options);
        ASSERT_EQ(r.Outcome, ImportOutcome::Done) << r.Message.toStdString();
    }
    static RevisionPlan Plan(const Schedule &s, const QString &path)
    {
        PlainTextImportOptions options;
        options.FileName = path;
        return PlanRevision(s, LoadScriptFile(path), options);
    }
    // Plans and applies; the plan.
    static RevisionPlan Revise(Schedule &s, const QString &path)
    {
        RevisionPlan plan = Plan(s, path);
        EXPECT_TRUE(plan.Ok) << plan.Message.toStdString();
        if (plan.Ok) {
            EXPECT_TRUE(ApplyRevision(s, plan));
        }
        return plan;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

int StripOfScene(const Schedule &s, const QString &number)
{
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene) && s.strip(i, StripField::SceneNo) == number)
            return i;
    return 0;
}

int ElementNamed(const Schedule &s, const QString &description)
{
    for (int e = 1; e <= s.ElementCount; ++e)
        if (s.element(e, ElementField::Description) == description)
            return e;
    return 0;
}

const RevisionRow *Row(const RevisionPlan &plan, const QString &scene)
{
    for (const RevisionRow &r : plan.Rows)
        if (r.Scene == scene)
            return &r;
    return nullptr;
}

// The board as a line of strips: scene numbers, D for a divider, B:TEXT for a banner.
QString BoardLine(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, StripField::StripType);
        if (type == StripKind::Scene)
            out << s.strip(i, StripField::SceneNo);
        else if (type == StripKind::Divider)
            out << QStringLiteral("D");
        else if (type == StripKind::Banner)
            out << QStringLiteral("B:") + s.strip(i, StripField::Synopsis);
        else
            out << QStringLiteral("R");
    }
    return out.join(QLatin1Char(','));
}

void ExpectSameTables(const Schedule &a, const Schedule &b)
{
    ASSERT_EQ(a.StripCount, b.StripCount);
    ASSERT_EQ(a.ElementCount, b.ElementCount);
    for (int i = 1; i <= a.StripCount; ++i)
        EXPECT_EQ(a.Strips[size_t(i)], b.Strips[size_t(i)]) << "strip " << i;
    for (int e = 1; e <= a.ElementCount; ++e)
        EXPECT_EQ(a.ElementTable[size_t(e)], b.ElementTable[size_t(e)]) << "element " << e;
}

const std::vector<SceneSpec> FirstDraft = {
    {"1", "INT. KITCHEN - DAY", {"TOBY", "ANN"}},
    {"2", "EXT. GARDEN - DAY", {"ANN", "TOBY"}},
    {"3", "INT. STREET CAFE - NIGHT", {"TOBY"}},
    {"4", "INT. ATTIC - NIGHT", {"ANN"}},
    {"5", "EXT. DINER - DAY", {"TOBY"}},
};

// Scene 2 grows and NELL speaks in it instead of TOBY; a scene comes after it; 3 is marked
// OMITTED; 4 is gone.
const std::vector<SceneSpec> SecondDraft = {
    {"1", "INT. KITCHEN - DAY", {"TOBY", "ANN"}},
    {"2", "EXT. GARDEN - DAY", {"ANN", "NELL"}, 30},
    {"2A", "INT. CELLAR - NIGHT", {"NELL"}},
    {"3", "", {}, 0, true},
    {"5", "EXT. DINER - DAY", {"TOBY"}},
};

struct FormatCase {
    Format format;
    bool numbered;
};

class ReviseFormats : public ReviseTest, public ::testing::WithParamInterface<FormatCase> {};

// Every format, numbered and not: the breakdown and the scheduling of the board survive, the
// revision's changes arrive, and a second run changes nothing.
TEST_P(ReviseFormats, MergesTheRevisionIntoTheScheduledBoard)
{
    const FormatCase c = GetParam();
    Schedule s;
    const QString first = script(c.format, c.numbered, FirstDraft);
    import(s, first);
    ASSERT_EQ(BoardLine(s), "1,2,3,4,5");
    // The script the board was imported from changes nothing.
    const RevisionPlan same = Plan(s, first);
    ASSERT_TRUE(same.Ok);
    EXPECT_FALSE(same.ChangesSomething());
    ASSERT_EQ(same.Rows.size(), 5);
    for (const RevisionRow &row : same.Rows)
        EXPECT_EQ(row.Change, RevisionChange::Unchanged) << row.Scene.toStdString() << ": " << row.Details.toStdString();
    // The user's work: shooting order and days, a prop, notes, a sequence.
    const Record second = s.Strips[2];
    s.DeleteStrips(2, 2);
    s.InsertStrip(5, second);  // 1,3,4,5,2
    s.InsertStrip(3, Record{});
    s.Strips[3][StripField::StripType] = StripKind::Divider;  // 1,3,D,4,5,2
    const int prop = kvtest::addElement(s, "Garden hose", 5, "1");
    s.AssignElement(StripOfScene(s, "2"), prop);
    s.strip(StripOfScene(s, "2"), StripField::Notes) = "Water truck";
    s.strip(StripOfScene(s, "4"), StripField::Notes) = "Dusty";
    s.strip(StripOfScene(s, "1"), StripField::Sequence) = "SEQ A";
    s.SetModified();
    ASSERT_EQ(BoardLine(s), "1,3,D,4,5,2");
    const QString pagesBefore = s.strip(StripOfScene(s, "2"), StripField::Pages);

    const RevisionPlan plan = Revise(s, script(c.format, c.numbered, SecondDraft));
    ASSERT_TRUE(plan.Ok);

    EXPECT_EQ(BoardLine(s), "1,D,5,2,B:NEW SCENES,2A,B:OMITTED,3,4");
    for (const char *banner : {"NEW SCENES", "OMITTED"}) {
        for (int i = 1; i <= s.StripCount; ++i)
            if (s.strip(i, StripField::Synopsis) == banner) {
                EXPECT_EQ(s.strip(i, StripField::BannerDays), "0") << banner;
            }
    }
    const int two = StripOfScene(s, "2");
    EXPECT_NE(s.strip(two, StripField::Pages), pagesBefore);
    EXPECT_TRUE(s.IsAssigned(two, prop));
    EXPECT_EQ(s.strip(two, StripField::Notes), "Water truck");
    EXPECT_EQ(s.strip(StripOfScene(s, "1"), StripField::Sequence), "SEQ A");
    EXPECT_EQ(s.strip(StripOfScene(s, "4"), StripField::Notes), "Dusty");
    const int nell = ElementNamed(s, "Nell");
    ASSERT_GT(nell, 0);
    EXPECT_EQ(s.element(nell, ElementField::Category), "1");
    EXPECT_TRUE(s.IsAssigned(two, nell));
    EXPECT_TRUE(s.IsAssigned(StripOfScene(s, "2A"), nell));
    // TOBY no longer speaks in 2 but stays assigned.
    EXPECT_TRUE(s.IsAssigned(two, ElementNamed(s, "Toby")));
    EXPECT_EQ(s.strip(StripOfScene(s, "2A"), StripField::Location), "CELLAR");

    const RevisionRow *row2 = Row(plan, "2");
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->Change, RevisionChange::Changed);
    const QString pagesWords = "pages " + PagesToText(ParseNumber(pagesBefore).value_or(0)) + " -> "
        + PagesToText(ParseNumber(s.strip(two, StripField::Pages)).value_or(0));
    EXPECT_TRUE(row2->Details.contains(pagesWords)) << row2->Details.toStdString();
    EXPECT_TRUE(row2->Details.contains("cast + NELL")) << row2->Details.toStdString();
    EXPECT_TRUE(row2->Details.contains("TOBY no longer speaks")) << row2->Details.toStdString();
    // Scene 5 now starts on the second page; plain text gives no pages.
    const RevisionChange five = c.format == Format::PlainText ? RevisionChange::Unchanged : RevisionChange::Changed;
    const std::vector<std::pair<QString, RevisionChange>> kinds = {
        {"1", RevisionChange::Unchanged}, {"2A", RevisionChange::Added}, {"3", RevisionChange::Omitted},
        {"4", RevisionChange::Omitted},   {"5", five}};
    for (const auto &[scene, kind] : kinds) {
        const RevisionRow *row = Row(plan, scene);
        ASSERT_NE(row, nullptr) << scene.toStdString();
        EXPECT_EQ(row->Change, kind) << scene.toStdString() << ": " << row->Details.toStdString();
    }
    // One row a scene, in script order.
    QStringList order;
    for (const RevisionRow &row : plan.Rows)
        order << row.Scene;
    EXPECT_EQ(order.join(','), "1,2,2A,3,4,5");
    if (five == RevisionChange::Changed) {
        EXPECT_EQ(Row(plan, "5")->Details, "script page 1 -> 2");
    }

    // Again with the same script: nothing changes.
    Schedule before;
    before.CopyTablesFrom(s);
    const RevisionPlan again = Plan(s, m_dir.filePath(QStringLiteral("script%1%2").arg(m_files).arg(kvtest::Extension(c.format))));
    ASSERT_TRUE(again.Ok);
    EXPECT_FALSE(again.ChangesSomething());
    for (const RevisionRow &row : again.Rows) {
        EXPECT_TRUE(row.Change == RevisionChange::Unchanged || row.Change == RevisionChange::Omitted)
            << row.Scene.toStdString() << " " << RevisionChangeName(row.Change).toStdString();
        if (row.Change == RevisionChange::Omitted) {
            EXPECT_EQ(row.Details, "already omitted");
        }
    }
    ASSERT_TRUE(ApplyRevision(s, again));
    ExpectSameTables(s, before);
}

INSTANTIATE_TEST_SUITE_P(Table, ReviseFormats,
                         ::testing::Values(FormatCase{Format::PlainText, false}, FormatCase{Format::PlainText, true},
                                           FormatCase{Format::Fountain, false}, FormatCase{Format::Fountain, true},
                                           FormatCase{Format::FinalDraft, false},
                                           FormatCase{Format::FinalDraft, true}),
                         [](const ::testing::TestParamInfo<FormatCase> &info) {
                             return (kvtest::FormatName(info.param.format)
                                     + (info.param.numbered ? "Numbered" : "Unnumbered"))
                                 .toStdString();
                         });

// The real scripts of the import tests, revised with themselves: nothing changes.
TEST_F(ReviseTest, TheScriptABoardCameFromChangesNothing)
{
    for (const char *name : {"cyber-bob-fake-lincoln-debate.txt", "garden.txt", "garden.fountain", "garden.fdx",
                             "numbered.fdx", "tagged.fdx"}) {
        const QString path = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/") + name;
        Schedule s;
        import(s, path);
        ASSERT_GT(s.StripCount, 0) << name;
        Schedule before;
        before.CopyTablesFrom(s);
        const RevisionPlan plan = Plan(s, path);
        ASSERT_TRUE(plan.Ok) << name << ": " << plan.Message.toStdString();
        EXPECT_FALSE(plan.ChangesSomething()) << name;
        EXPECT_EQ(plan.Rows.size(), s.StripCount) << name;
        for (const RevisionRow &row : plan.Rows)
            EXPECT_EQ(row.Change, RevisionChange::Unchanged) << name << " " << row.Scene.toStdString() << ": "
                                                             << row.Details.toStdString();
        ASSERT_TRUE(ApplyRevision(s, plan));
        ExpectSameTables(s, before);
    }
}

// Scenes the script does not number: the number of the scene before plus the next free letter,
// a letter before the number for a scene that comes first.
TEST_F(ReviseTest, UnnumberedNewScenesTakeTheNextFreeLetter)
{
    Schedule s;
    import(s, script(Format::Fountain, false,
                     {{"", "INT. KITCHEN - DAY", {"TOBY"}}, {"", "EXT. GARDEN - DAY", {"ANN"}},
                      {"", "INT. STREET - NIGHT", {"ANN"}}}));
    // A scene numbered 2A by hand is already on the board.
    const int hand = kvtest::addScene(s, "1", "N", "I", "2A");
    s.strip(hand, StripField::Location) = "BARN";
    const RevisionPlan plan = Revise(
        s, script(Format::Fountain, false,
                  {{"", "EXT. FIELD - DAY", {"TOBY"}}, {"", "INT. KITCHEN - DAY", {"TOBY"}},
                   {"", "EXT. GARDEN - DAY", {"ANN"}}, {"", "INT. SHED - DAY", {"ANN"}},
                   {"", "INT. LOFT - DAY", {"ANN"}}, {"", "INT. STREET - NIGHT", {"ANN"}}}));
    QStringList added;
    for (const RevisionRow &row : plan.Rows)
        if (row.Change == RevisionChange::Added)
            added << row.Scene;
    EXPECT_EQ(added, QStringList({"A1", "2B", "2C"}));
    EXPECT_EQ(s.strip(StripOfScene(s, "2B"), StripField::Location), "SHED");
    EXPECT_EQ(s.strip(StripOfScene(s, "2C"), StripField::Location), "LOFT");
    // The hand-made 2A matched nothing.
    EXPECT_EQ(Row(plan, "2A")->Change, RevisionChange::Omitted);
}

// Without numbers, two scenes of the same heading are told apart by who speaks in them: the one
// that stays matches, whichever comes first.
TEST_F(ReviseTest, SameHeadingsAreMatchedByTheirCast)
{
    for (int removed : {0, 1}) {
        Schedule s;
        import(s, script(Format::PlainText, false,
                         {{"", "INT. KITCHEN - DAY", {"TOBY"}}, {"", "INT. KITCHEN - DAY", {"ANN"}},
                          {"", "EXT. GARDEN - DAY", {"ANN"}}}));
        const QString kept = removed == 0 ? "ANN" : "TOBY";
        const RevisionPlan plan = Revise(
            s, script(Format::PlainText, false, {{"", "INT. KITCHEN - DAY", {kept}}, {"", "EXT. GARDEN - DAY", {"ANN"}}}));
        const QString gone = QString::number(removed + 1);
        const QString stays = QString::number(2 - removed);
        EXPECT_EQ(Row(plan, gone)->Change, RevisionChange::Omitted) << removed;
        EXPECT_EQ(Row(plan, stays)->Change, RevisionChange::Unchanged) << removed << Row(plan, stays)->Details.toStdString();
        EXPECT_EQ(BoardLine(s), stays + ",3,B:OMITTED," + gone);
    }
}

// Without numbers, a scene that moved to another location is still found by its characters
// (two or more, at least half of its cast, the same kind of heading); one character alone, or
// another time of day, is a different scene.
TEST_F(ReviseTest, AMovedSceneIsFoundByItsCharacters)
{
    struct Case {
        const char *name;
        SceneSpec before, after;
        bool matched;
    };
    const std::vector<Case> cases = {
        {"same cast", {"", "EXT. GARDEN - DAY", {"TOBY", "ANN"}}, {"", "EXT. PARK - DAY", {"ANN", "TOBY"}}, true},
        {"most of the cast", {"", "EXT. GARDEN - DAY", {"TOBY", "ANN", "PIP"}}, {"", "EXT. PARK - DAY", {"ANN", "TOBY"}}, true},
        {"one character", {"", "EXT. GARDEN - DAY", {"TOBY"}}, {"", "EXT. PARK - DAY", {"TOBY"}}, false},
        {"other time of day", {"", "EXT. GARDEN - DAY", {"TOBY", "ANN"}}, {"", "EXT. PARK - NIGHT", {"ANN", "TOBY"}}, false},
    };
    const SceneSpec first{"", "INT. KITCHEN - DAY", {"NELL"}};
    for (const Case &c : cases) {
        Schedule s;
        import(s, script(Format::Fountain, false, {first, c.before}));
        const RevisionPlan plan = Revise(s, script(Format::Fountain, false, {first, c.after}));
        const RevisionRow *row = Row(plan, "2");
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->Change, c.matched ? RevisionChange::Changed : RevisionChange::Omitted) << c.name;
        if (c.matched) {
            EXPECT_TRUE(row->Details.startsWith("location GARDEN -> PARK")) << row->Details.toStdString();
            EXPECT_EQ(BoardLine(s), "1,2") << c.name;
        } else {
            EXPECT_EQ(BoardLine(s), "1,B:NEW SCENES,1A,B:OMITTED,2") << c.name;
        }
    }
}

// A numbered script with a heading of no number: the import numbered that scene by its count,
// so the strip is found by it again; a new scene of no number after it takes its number and a
// letter.
TEST_F(ReviseTest, AnUnnumberedHeadingInANumberedScript)
{
    for (Format format : {Format::PlainText, Format::Fountain, Format::FinalDraft}) {
        Schedule s;
        const std::vector<SceneSpec> first = {{"1", "INT. KITCHEN - DAY", {"TOBY"}},
                                              {"12A", "EXT. GARDEN - DAY", {"ANN"}},
                                              {"", "INT. CAR - NIGHT", {"ANN", "TOBY"}}};
        import(s, script(format, true, first));
        // Plain text leaves the numbers in the locations and counts the strips.
        ASSERT_EQ(BoardLine(s), format == Format::PlainText ? "1,2,3" : "1,12A,3");
        std::vector<SceneSpec> second = first;
        second.push_back({"", "EXT. ROAD - NIGHT", {"ANN"}});
        const RevisionPlan plan = Revise(s, script(format, true, second));
        QStringList rows;
        for (const RevisionRow &row : plan.Rows)
            rows << row.Scene + " " + RevisionChangeName(row.Change);
        // (In plain text the last scene ran to the end of the text, unrounded.)
        EXPECT_EQ(rows.join(", "), format == Format::PlainText ? "1 unchanged, 2 unchanged, 3 changed, 3A added"
                                                               : "1 unchanged, 12A unchanged, 3 unchanged, 3A added")
            << kvtest::FormatName(format).toStdString();
        EXPECT_FALSE(Plan(s, m_dir.filePath(QStringLiteral("script%1%2").arg(m_files).arg(kvtest::Extension(format))))
                         .ChangesSomething());
    }
}

// Duplicate numbers: the first matches, the others are added once and found again after.
TEST_F(ReviseTest, DuplicateNumbersMatchTheFirstAndAddTheOthers)
{
    Schedule s;
    import(s, script(Format::Fountain, true, {{"1", "INT. KITCHEN - DAY", {"TOBY"}}, {"2", "EXT. GARDEN - DAY", {"ANN"}}}));
    const QString path = script(Format::Fountain, true,
                                {{"1", "INT. KITCHEN - DAY", {"TOBY"}},
                                 {"2", "EXT. GARDEN - DAY", {"ANN"}},
                                 {"2", "INT. GARAGE - NIGHT", {"ANN"}}});
    const RevisionPlan plan = Revise(s, path);
    ASSERT_EQ(plan.Rows.size(), 3);
    EXPECT_EQ(plan.Rows[1].Change, RevisionChange::Unchanged);
    EXPECT_EQ(plan.Rows[2].Scene, "2");
    EXPECT_EQ(plan.Rows[2].Change, RevisionChange::Added);
    EXPECT_EQ(BoardLine(s), "1,2,B:NEW SCENES,2");
    EXPECT_EQ(s.strip(4, StripField::Location), "GARAGE");
    EXPECT_FALSE(Plan(s, path).ChangesSomething());
}

// A strip already behind the OMITTED banner stays there; newly omitted strips follow it, under
// the one banner; a scene that is back in the script keeps its place there too, as every
// matched strip does, and says so.
TEST_F(ReviseTest, TheOmittedScenesKeepOneBanner)
{
    Schedule s;
    const std::vector<SceneSpec> all = {{"1", "INT. KITCHEN - DAY", {"TOBY"}},
                                        {"2", "EXT. GARDEN - DAY", {"ANN"}},
                                        {"3", "INT. ATTIC - NIGHT", {"ANN"}},
                                        {"4", "EXT. DINER - DAY", {"TOBY"}}};
    import(s, script(Format::FinalDraft, true, all));
    Revise(s, script(Format::FinalDraft, true, {all[0], all[1], all[3]}));
    ASSERT_EQ(BoardLine(s), "1,2,4,B:OMITTED,3");
    const RevisionPlan plan = Revise(s, script(Format::FinalDraft, true, {all[0], all[3]}));
    EXPECT_EQ(BoardLine(s), "1,4,B:OMITTED,3,2");
    EXPECT_EQ(Row(plan, "3")->Details, "already omitted");
    EXPECT_EQ(Row(plan, "2")->Details, "not in the revised script");

    s.strip(StripOfScene(s, "2"), StripField::Notes) = "Kept";
    const RevisionPlan back = Revise(s, script(Format::FinalDraft, true, {all[0], all[1], all[3]}));
    EXPECT_EQ(Row(back, "2")->Change, RevisionChange::Unchanged);
    EXPECT_EQ(Row(back, "2")->Details, "in the script again, after the OMITTED banner");
    EXPECT_EQ(BoardLine(s), "1,4,B:OMITTED,3,2");
    EXPECT_EQ(s.strip(StripOfScene(s, "2"), StripField::Notes), "Kept");
    // New scenes come before the OMITTED banner; more of them join those not yet scheduled,
    // under the same banner.
    Revise(s, script(Format::FinalDraft, true, {all[0], {"1A", "EXT. PIER - DAY", {"TOBY"}}, all[1], all[3]}));
    EXPECT_EQ(BoardLine(s), "1,4,B:NEW SCENES,1A,B:OMITTED,3,2");
    Revise(s, script(Format::FinalDraft, true,
                     {all[0], {"1A", "EXT. PIER - DAY", {"TOBY"}}, all[1], all[3], {"5", "INT. BARN - DAY", {"ANN"}}}));
    EXPECT_EQ(BoardLine(s), "1,4,B:NEW SCENES,1A,5,B:OMITTED,3,2");
}

// An update that would pass a table's capacity is refused whole.
TEST_F(ReviseTest, AnUpdatePastTheCapacityIsRefusedWhole)
{
    struct Case {
        const char *name;
        int scenes;    // scene strips on the board
        int elements;  // elements on the board
        std::vector<SceneSpec> revision;
    };
    const std::vector<Case> cases = {
        // 999 scenes, one new: 1000 strips and the NEW SCENES banner.
        {"strips", MaxStrips - 1, 0, {{"1", "INT. PLACE - DAY", {}}, {"1000", "INT. NEW - DAY", {}}}},
        // A new character on a full element table.
        {"elements", 1, MaxElements, {{"1", "INT. PLACE - DAY", {"NEWCOMER"}}}},
    };
    for (const Case &c : cases) {
        Schedule s;
        for (int i = 1; i <= c.scenes; ++i)
            s.strip(kvtest::addScene(s, "1", "D", "I", QString::number(i)), StripField::Location) = "PLACE";
        for (int e = 1; e <= c.elements; ++e)
            kvtest::addElement(s, QStringLiteral("Prop %1").arg(e), 5, QString::number(e));
        s.SetModified();
        Schedule before;
        before.CopyTablesFrom(s);
        std::vector<SceneSpec> revision = c.revision;
        if (c.scenes > 1) {
            revision.clear();
            for (int i = 1; i <= c.scenes + 1; ++i)
                revision.push_back({QString::number(i), "INT. PLACE - DAY", {}});
        }
        const RevisionPlan plan = Plan(s, script(Format::Fountain, true, revision));
        EXPECT_FALSE(plan.Ok) << c.name;
        EXPECT_TRUE(plan.Message.contains("Nothing has been changed")) << plan.Message.toStdString();
        EXPECT_TRUE(plan.Message.contains(QString::number(c.scenes > 1 ? MaxStrips : MaxElements)))
            << plan.Message.toStdString();
        EXPECT_FALSE(ApplyRevision(s, plan));
        ExpectSameTables(s, before);
    }
}

// Bad input: a damaged script gives the reader's message, a script of no scene would omit
// everything and is refused, and a plan made for another board is not applied.
TEST_F(ReviseTest, BadInputChangesNothing)
{
    Schedule s;
    import(s, script(Format::Fountain, true, {{"1", "INT. KITCHEN - DAY", {"TOBY"}}}));
    const QString damaged = write("damaged.fdx", "<?xml version=\"1.0\"?>\n<FinalDraft><Content><Paragraph>\n");
    const LoadedScript loaded = LoadScriptFile(damaged);
    ASSERT_FALSE(loaded.Ok);
    const RevisionPlan bad = Plan(s, damaged);
    EXPECT_FALSE(bad.Ok);
    EXPECT_EQ(bad.Message, loaded.Message);

    const RevisionPlan empty = Plan(s, write("empty.txt", "just some words in lower case\n"));
    EXPECT_FALSE(empty.Ok);
    EXPECT_TRUE(empty.Message.contains("no scene heading")) << empty.Message.toStdString();

    const RevisionPlan plan = Plan(s, script(Format::Fountain, true, {{"1", "INT. KITCHEN - NIGHT", {"TOBY"}}}));
    ASSERT_TRUE(plan.Ok);
    ASSERT_TRUE(plan.ChangesSomething());
    kvtest::addDivider(s);
    Schedule before;
    before.CopyTablesFrom(s);
    EXPECT_FALSE(ApplyRevision(s, plan));
    ExpectSameTables(s, before);
}

// The plain-text import numbers strips by count and keeps a heading's number in its location
// ("12 HOUSE"): the scenes are found by that number, keep their locations, and new scenes get
// the location without it.
TEST_F(ReviseTest, NumberedPlainTextHeadings)
{
    Schedule s;
    import(s, write("v1.txt", "12 INT. HOUSE - DAY 12\n\nBOB\nHello.\n\n13 EXT. YARD - NIGHT 13\n\nBOB\nBye.\n"));
    ASSERT_EQ(s.strip(1, StripField::Location), "12 HOUSE");
    const RevisionPlan plan = Revise(
        s, write("v2.txt", "12 INT. HOUSE - DAY 12\n\nBOB\nHello.\n\n12A INT. SHED - DAY 12A\n\nBOB\nHm.\n\n"
                           "13 OMITTED 13\n\n"));
    ASSERT_EQ(plan.Rows.size(), 3);
    EXPECT_EQ(plan.Rows[0].Scene, "1");
    EXPECT_EQ(plan.Rows[0].Change, RevisionChange::Unchanged) << plan.Rows[0].Details.toStdString();
    EXPECT_EQ(plan.Rows[2].Scene, "2");
    EXPECT_EQ(plan.Rows[1].Scene, "12A");
    EXPECT_EQ(plan.Rows[1].Change, RevisionChange::Added);
    EXPECT_EQ(plan.Rows[2].Details, "marked OMITTED");
    EXPECT_EQ(s.strip(StripOfScene(s, "12A"), StripField::Location), "SHED");
    // The OMITTED line is no character.
    EXPECT_EQ(ElementNamed(s, "13 omitted 13"), 0);
    EXPECT_EQ(s.strip(StripOfScene(s, "12A"), StripField::Elements), QString::number(ElementNamed(s, "Bob")));
}

// The list of changes as CSV: the header, one record a row, CR LF, quotes where needed.
TEST_F(ReviseTest, TheChangesAsCsv)
{
    RevisionPlan plan;
    plan.Rows = {{"2", RevisionChange::Changed, "pages 3/8 -> 1 2/8; cast + NELL, PIP"},
                 {"3", RevisionChange::Omitted, "marked \"OMITTED\""},
                 {"4", RevisionChange::Unchanged, ""}};
    EXPECT_EQ(RevisionCsv(plan), QByteArray("Scene,Change,Details\r\n"
                                            "2,changed,\"pages 3/8 -> 1 2/8; cast + NELL, PIP\"\r\n"
                                            "3,omitted,\"marked \"\"OMITTED\"\"\"\r\n"
                                            "4,unchanged,\r\n"));
    const QString path = m_dir.filePath("changes.csv");
    EXPECT_TRUE(WriteRevisionCsv(path, plan).isEmpty());
    EXPECT_EQ(kvtest::readFile(path), RevisionCsv(plan));
}

} // namespace
