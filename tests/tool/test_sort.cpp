#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/sortstrips.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

class SortToolTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so nothing is written when the
    // directory could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A board of scenes, dividers, a banner and automatic rest days, with elements assigned.
    QString writeBoard()
    {
        Schedule s;
        s.InitAll();
        s.StartDate = "37991";  // Monday 5 January 2004
        s.RestDayRule = "D67";
        kvtest::addElement(s, "Anna", 1, "1");
        kvtest::addElement(s, "Car", 4, "V1");
        // Locations repeat and differ in case, and scene numbers have letters before or after the
        // digits, so the key tests have ties, collation and number order to show.
        const struct {
            const char *sceneNo, *location, *dn, *ie, *synopsis;
        } scenes[] = {
            {"12", "Park", "N", "E", "Chase"},   {"3", "attic", "D", "I", "Ghost"},
            {"12A", "Park", "D", "E", "Picnic"}, {"7", "Beach", "DWN", "E", "Waves"},
            {"1", "Beach", "DSK", "I/E", "Hut"}, {"A2", "Attic", "N", "I", "Boxes"},
        };
        // Counts scenes, not days: a divider follows the second, fourth and sixth scene.
        int day = 0;
        for (const auto &c : scenes) {
            const int n = kvtest::addScene(s, "1.375", c.dn, c.ie, c.sceneNo);
            s.strip(n, StripField::Location) = c.location;
            s.strip(n, StripField::Synopsis) = c.synopsis;
            // Gives element 2 to odd strips and 1 to even ones, so the byte comparison also
            // notices an assignment that does not move with its scene.
            s.AssignElement(n, (n % 2) + 1);
            if (++day % 2 == 0)
                kvtest::addDivider(s);
        }
        kvtest::addBanner(s, "TRAVEL", "1");
        // Has no location, so it sorts first under a location key, and it ties with scene 3 on "I"
        // and "D".
        kvtest::addScene(s, "2", "D", "I", "20");
        s.SetModified();
        const QString file = path("in.kvf");
        // Not ASSERT_TRUE, which needs a function returning void.
        EXPECT_TRUE(DoSaveFile(s, file).ok);
        return file;
    }

    // What the dialog leaves: "&Sort" with these keys, OK answered Yes, then Save.
    static QByteArray Sorted(const QString &file, SortColumn high, std::optional<SortColumn> mid,
                             std::optional<SortColumn> low)
    {
        Schedule s;
        EXPECT_TRUE(DoOpenFile(s, file).ok);
        SortPreview preview = BuildSortPreview(s);
        EXPECT_TRUE(preview.HasDividers);
        // Sorts the preview only; the schedule takes the new order from it in ApplySortedOrder(),
        // so that call has to come last.
        SortPreviewByKeys(preview, high, mid, low);
        ApplySortedOrder(s, preview);
        return ScheduleFileBytes(s);
    }

    QTemporaryDir m_dir;
};

// Pairs the arguments with the columns they must stand for. A key left out of --keys stays unset;
// the location, day/night, int/ext default applies only when the option is absent.
struct KeysCase {
    QStringList keyArgs;  // empty: no --keys
    SortColumn high;
    std::optional<SortColumn> mid, low;
};

TEST_F(SortToolTest, WritesWhatTheDialogLeaves)
{
    const QString in = writeBoard();
    const KeysCase cases[] = {
        {{}, SortColumn::Location, SortColumn::DayNight, SortColumn::IntExt},
        {{"--keys", "scene"}, SortColumn::Scene, std::nullopt, std::nullopt},
        {{"--keys", "location,scene"}, SortColumn::Location, SortColumn::Scene, std::nullopt},
        {{"--keys", "synopsis,scene,intext"}, SortColumn::Synopsis, SortColumn::Scene, SortColumn::IntExt},
        {{"--keys", "daynight,intext,location"}, SortColumn::DayNight, SortColumn::IntExt, SortColumn::Location},
        {{"--keys", "strip"}, SortColumn::Strip, std::nullopt, std::nullopt},
        {{"--keys", "scene,scene"}, SortColumn::Scene, SortColumn::Scene, std::nullopt},
    };
    for (const KeysCase &c : cases) {
        SCOPED_TRACE(c.keyArgs.join(' ').toStdString());
        const QString out = path("out.kvf");
        // The cases share one output path, so a file left by the case before could otherwise pass
        // for this one's.
        QFile::remove(out);
        // The test's own collation is English; so is the tool's here.
        const ToolRun r = RunKvtool(QStringList{"sort", in} + c.keyArgs + QStringList{"-o", out},
                                    "en_US.UTF-8");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, "");
        const QByteArray written = kvtest::readFile(out);
        EXPECT_EQ(written, Sorted(in, c.high, c.mid, c.low));

        Schedule s;
        ASSERT_TRUE(DoOpenFile(s, out).ok);
        // Only the seven scenes remain: the three dividers, the banner and any rest days are gone,
        // whatever the keys.
        EXPECT_EQ(s.StripCount, 7);
        EXPECT_EQ(kvtest::stripTypes(s), QStringList(7, "1"));
    }
}

TEST_F(SortToolTest, ScenesComeOutInKeyOrder)
{
    const QString in = writeBoard();
    // With "location,scene", scene 3 comes before A2 although "scene" alone puts A2 first: "attic"
    // and "Attic" are different locations, so the second key is not reached. With
    // "intext,daynight", 3 and 20 tie and stay in board order.
    const struct {
        const char *keys;
        QStringList scenes;
    } cases[] = {
        {"scene", {"A2", "1", "3", "7", "12", "12A", "20"}},
        {"location,scene", {"20", "3", "A2", "1", "7", "12", "12A"}},
        {"intext,daynight", {"12A", "7", "12", "3", "20", "A2", "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        const ToolRun r = RunKvtool({"sort", in, "--keys", c.keys, "-o", path("out.kvf")}, "en_US.UTF-8");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        Schedule s;
        ASSERT_TRUE(DoOpenFile(s, path("out.kvf")).ok);
        QStringList scenes;
        for (int i = 1; i <= s.StripCount; ++i)
            scenes << s.strip(i, StripField::SceneNo);
        EXPECT_EQ(scenes, c.scenes);
    }
}

// Text keys follow the user's collation: in English "attic" and "Attic" sort beside each other
// before "Beach"; in the C locale capitals come first.
TEST_F(SortToolTest, TextKeysFollowTheLocale)
{
    const QString in = writeBoard();
    const struct {
        const char *locale;
        QStringList locations;
    } cases[] = {
        {"en_US.UTF-8", {"attic", "Attic", "Beach", "Beach", "Park", "Park"}},
        {"C.UTF-8", {"Attic", "Beach", "Beach", "Park", "Park", "attic"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const ToolRun r = RunKvtool({"sort", in, "--keys", "location", "-o", path("out.kvf")}, c.locale);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        Schedule s;
        ASSERT_TRUE(DoOpenFile(s, path("out.kvf")).ok);
        QStringList locations;
        for (int i = 1; i <= s.StripCount; ++i) {
            // Scene 20 has no location and is left out, which leaves six names to compare.
            if (!s.strip(i, StripField::Location).isEmpty())
                locations << s.strip(i, StripField::Location);
        }
        EXPECT_EQ(locations, c.locations);
    }
}

TEST_F(SortToolTest, RefusedInputGivesTheProgramsMessage)
{
    const ToolRun r = RunKvtool({"sort", path("missing.kvf"), "-o", path("out.kvf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), NotFoundMessage(path("missing.kvf")) + "\n");
    EXPECT_FALSE(QFileInfo::exists(path("out.kvf")));
}

TEST_F(SortToolTest, UsageErrors)
{
    const QString in = writeBoard();
    const QString out = path("out.kvf");
    // Key names are case-sensitive, at most three are taken, and none may be empty. Naming a key
    // twice in one list is accepted in the test above, but giving --keys itself twice is refused.
    const QStringList cases[] = {
        {},
        {in},
        {"-o", out},
        {in, "-o"},
        {in, "--keys", "-o", out},
        {in, "--keys", "bogus", "-o", out},
        {in, "--keys", "Scene", "-o", out},
        {in, "--keys", "", "-o", out},
        {in, "--keys", "location,,scene", "-o", out},
        {in, "--keys", "scene,location,intext,synopsis", "-o", out},
        {in, "--keys", "scene", "--keys", "scene", "-o", out},
        {in, "-o", out, "-o", out},
        {in, in, "-o", out},
        {in, "--order", "x", "-o", out},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunKvtool(QStringList{"sort"} + args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

} // namespace
