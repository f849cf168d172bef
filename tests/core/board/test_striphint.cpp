/*
 * Checks the hint text StripHintText gives for each kind of strip on a board. Each test builds a
 * small Schedule with the kvtest helpers, writes the fields it needs through the strip number a
 * helper returned, and compares the complete text, line breaks included. Scenes and dividers run
 * from tables of cases; rest days, banners, an unknown strip type and strip numbers off the board
 * share one test.
 */
#include "core/board/striphint.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The first two members are the codes as stored in the strip; expected is the whole hint, so a
// missing or extra line break fails too.
struct SceneCase {
    const char *intExt;
    const char *dayNight;
    const char *location;
    const char *synopsis;
    const char *expected;
};

class SceneHintTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneHintTest, HeadingPartsFollowTheFields)
{
    const SceneCase &c = GetParam();
    Schedule s;
    // The helper takes the day/night code before the interior/exterior one, the reverse of the
    // order in SceneCase. Both are const char pointers, so swapping them would still compile.
    const int n = kvtest::addScene(s, "1.5", c.dayNight, c.intExt, "12A");
    s.strip(n, StripField::Location) = c.location;
    s.strip(n, StripField::Synopsis) = c.synopsis;
    EXPECT_EQ(StripHintText(s, n), QString::fromUtf8(c.expected));
}

// The hint has three parts: scene number, heading and synopsis. "I", "D" and "Kitchen" give "INT.
// KITCHEN - DAY", with the location in upper case. Codes match by exact case, so "i" and "Day"
// count as unknown. The line breaks stay even when heading and synopsis are empty, which gives
// "Scene: 12A\n\n".
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneHintTest,
    ::testing::Values(
        SceneCase{"I", "D", "Kitchen", "Tea is made", "Scene: 12A\nINT. KITCHEN - DAY\nTea is made"},
        SceneCase{"E", "N", "street", "", "Scene: 12A\nEXT. STREET - NIGHT\n"},
        SceneCase{"I/E", "DWN", "car", "Drive", "Scene: 12A\nINT/EXT. CAR - DAWN\nDrive"},
        SceneCase{"E", "DSK", "Pier", "x", "Scene: 12A\nEXT. PIER - DUSK\nx"},
        // Values that are none of the known ones leave their part out.
        SceneCase{"i", "Day", "Hall", "y", "Scene: 12A\nHALL\ny"},
        SceneCase{"", "", "", "", "Scene: 12A\n\n"},
        SceneCase{"E", "", "Roof", "z", "Scene: 12A\nEXT. ROOF\nz"},
        SceneCase{"", "N", "Roof", "z", "Scene: 12A\nROOF - NIGHT\nz"}));

struct DividerCase {
    const char *pages;
    const char *expected;
};

class DividerHintTest : public ::testing::TestWithParam<DividerCase> {};

TEST_P(DividerHintTest, DayNumbersAndPages)
{
    Schedule s;
    kvtest::addScene(s, "1");
    const int n = kvtest::addDivider(s);
    // The day numbers are set by hand and RecalcDays is not called afterwards, so 3 and 4 in the
    // hint can only come from the strip's own fields, as a single scene stands before the divider.
    s.strip(n, StripField::ShootDay) = "3";
    s.strip(n, StripField::ProductionDay) = "4";
    s.strip(n, StripField::Pages) = GetParam().pages;
    EXPECT_EQ(StripHintText(s, n), QString::fromUtf8(GetParam().expected));
}

// Pages are shown in eighths: 5.375 is 5 and 0.375 * 8 = 3, so "5 3/8". The fraction is not
// reduced, 0.5 being "4/8", and a zero whole part or a zero fraction is left out.
INSTANTIATE_TEST_SUITE_P(
    Dividers, DividerHintTest,
    ::testing::Values(
        DividerCase{"5.375", "END SHOOTING DAY 3\nEND PRODUCTION DAY 4\nTotal pages: 5 3/8"},
        DividerCase{"0.5", "END SHOOTING DAY 3\nEND PRODUCTION DAY 4\nTotal pages: 4/8"},
        DividerCase{"2", "END SHOOTING DAY 3\nEND PRODUCTION DAY 4\nTotal pages: 2"},
        // Not a number: the pages line is left out.
        DividerCase{"abc", "END SHOOTING DAY 3\nEND PRODUCTION DAY 4"},
        DividerCase{"", "END SHOOTING DAY 3\nEND PRODUCTION DAY 4"}));

TEST(StripHint, RestDayBannerOtherAndOutOfRange)
{
    Schedule s;
    kvtest::addScene(s, "1");
    const int rest = kvtest::addScene(s, "");
    // The strip is added as a scene and becomes a rest day only by this change of type, so the
    // type alone decides which text it gets.
    s.strip(rest, StripField::StripType) = StripKind::RestDay;
    const int banner = kvtest::addBanner(s, "Travel day", "1");
    const int other = kvtest::addScene(s, "1");
    s.strip(other, StripField::StripType) = "7";

    EXPECT_EQ(StripHintText(s, rest), "REST DAY");
    EXPECT_EQ(StripHintText(s, banner), "");
    EXPECT_EQ(StripHintText(s, other), "");
    // Strips are numbered from 1 to StripCount. Numbers on either side give an empty text, so a
    // caller may pass a position that hits no strip.
    EXPECT_EQ(StripHintText(s, 0), "");
    EXPECT_EQ(StripHintText(s, s.StripCount + 1), "");
    EXPECT_EQ(StripHintText(s, -3), "");
}

} // namespace
