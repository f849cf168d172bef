/*
 * Checks how a comma-separated list of element numbers is read. ForEachAssignmentEntry cuts the
 * list into raw entries, AssignmentEntryElement turns one entry into a number or nothing, and
 * AssignmentListHas answers whether some entry stands for a given element. The tables fix the edge
 * cases of each, and a run over random entries compares the number reading with a plain trimmed
 * toInt.
 */
#include "core/document/assignmentlist.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using kv::AssignmentEntryElement;
using kv::AssignmentListHas;
using kv::ForEachAssignmentEntry;

namespace {

QStringList Entries(const QString &list)
{
    QStringList out;
    // The callback returns nothing, so it never asks the walk to stop and the complete list is
    // collected. Each view is copied into a string of its own.
    ForEachAssignmentEntry(list, [&out](QStringView e) { out << e.toString(); });
    return out;
}

// The plain reading every list reader used to spell out: a trimmed base-10 integer.
std::optional<int> LiteralReading(const QString &entry)
{
    bool ok = false;
    // toInt reads base 10 here, so "0x10" fails, and it clears ok for a value outside the int
    // range, such as 2147483648.
    const int v = entry.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

TEST(AssignmentList, EntriesReadAsElementNumbersOrNothing)
{
    // Blanks around a number are dropped but blanks inside it make it unreadable: "12 " is 12,
    // while "1 2" is nothing. An unreadable entry gives nullopt and not 0, since "0" is itself a
    // valid reading.
    const struct {
        const char *entry;
        std::optional<int> element;
    } cases[] = {
        {"7", 7},
        {"0", 0},
        {"007", 7},
        {"123456789", 123456789},    // nine digits, the longest read directly
        {"1234567890", 1234567890},  // ten are read as an integer
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},  // past the integer range
        {"99999999999", std::nullopt},
        {" 12", 12},
        {"12 ", 12},
        {"\t4\r\n", 4},
        {"+5", 5},
        {"-3", -3},
        {" -0 ", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"a", std::nullopt},
        {"1a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(AssignmentEntryElement(QString::fromLatin1(c.entry)), c.element);
    }
}

TEST(AssignmentList, DirectReadingOfDigitsAgreesWithTheIntegerReading)
{
    // The fixed seed gives the same entries on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    // The ten digits must stay in front: odd rounds draw only from the first ten characters, even
    // rounds from all 15. The terminating null is left out by the sizeof - 1. The comma is here
    // because an entry is read whole and a comma inside it must make it unreadable.
    const char alphabet[] = "0123456789 +-a,";
    for (int i = 0; i < 20000; ++i) {
        QString entry;
        // Lengths run from 0 to 11, which takes in the empty entry and digit runs too long for an
        // int.
        const int length = int(random.bounded(12));
        // Mostly digits, so the direct path is taken often and its edges (nine, ten digits) too.
        for (int k = 0; k < length; ++k)
            entry += QLatin1Char(alphabet[random.bounded(i % 2 ? 10 : int(sizeof alphabet - 1))]);
        ASSERT_EQ(AssignmentEntryElement(entry), LiteralReading(entry)) << entry.toStdString();
    }
}

TEST(AssignmentList, WalksEveryEntryEmptyOnesIncluded)
{
    // A list with n commas has n + 1 entries, so the empty list still has one, an empty one.
    // Entries come out as written: blanks and quotes stay, and trimming is left to the reading of
    // the number.
    const struct {
        const char *list;
        QStringList entries;
    } cases[] = {
        {"", {""}},
        {"1", {"1"}},
        {"1,2,30", {"1", "2", "30"}},
        {"1,,2", {"1", "", "2"}},
        {",1,", {"", "1", ""}},
        {",", {"", ""}},
        {" 3 , 4", {" 3 ", " 4"}},
        {"a,\"5\",6", {"a", "\"5\"", "6"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Entries(QString::fromLatin1(c.list)), c.entries);
    }
}

TEST(AssignmentList, WalkStopsWhenTheCallSaysSo)
{
    const QString list = QStringLiteral("4,8,15,16");
    QStringList seen;
    // Returning true ends the walk and becomes its result. The entry that stopped it has already
    // been seen, so "8" is in the list and "15" is not.
    EXPECT_TRUE(ForEachAssignmentEntry(list, [&seen](QStringView e) {
        seen << e.toString();
        return e == u"8";
    }));
    EXPECT_EQ(seen, QStringList({"4", "8"}));
    seen.clear();
    // A walk that reaches the end without a true returns false, so the result tells whether some
    // entry was accepted.
    EXPECT_FALSE(ForEachAssignmentEntry(list, [&seen](QStringView e) {
        seen << e.toString();
        return false;
    }));
    EXPECT_EQ(seen, QStringList({"4", "8", "15", "16"}));
}

TEST(AssignmentList, HasAnEntryStandingForTheElement)
{
    // Numbers are compared, not text: "33" does not hold 3, "12,3" does not hold 1, but "010"
    // holds 10. An unreadable entry is passed over and does not end the search, so "x,5" still
    // holds 5.
    const struct {
        const char *list;
        int element;
        bool has;
    } cases[] = {
        {"", 0, false},
        {"3", 3, true},
        {"3", 33, false},
        {"33", 3, false},
        {"1,2,3", 3, true},
        {"1,2,3", 4, false},
        {"12,3", 1, false},
        {" 7 ,8", 7, true},
        {"+9", 9, true},
        {"0", 0, true},
        {",,", 0, false},  // empty entries stand for no element
        {"x,5", 5, true},
        {"-2", -2, true},
        {"010", 10, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + std::to_string(c.element));
        EXPECT_EQ(AssignmentListHas(QString::fromLatin1(c.list), c.element), c.has);
    }
}
