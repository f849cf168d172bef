/*
 * Pins down the conversions between schedule values and text: page counts in eighths, general
 * number format, number parsing, comma text and day numbers. Expected strings are written out in
 * full, so a changed digit, quote or separator shows as a failure. The comma-text tests run split
 * over join, because the two must stay inverse. Two tests change the process-wide default QLocale
 * and put the old one back, since other expectations here rely on English names and a decimal
 * point.
 */
#include "core/document/textutil.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace kv;

TEST(PagesToText, EighthsAreNeverReduced)
{
    // Values are rounded to whole eighths: 3.375 is 27 eighths, so 3 and 3/8. The ties fix the
    // rounding: 0.0625 is half an eighth and prints nothing, 0.1875 is 1.5 and becomes 2, 4.9375
    // is 39.5 and becomes 40, a plain 5. In these rows a tie goes to the even eighth.
    const struct {
        double pages;
        const char *text;
    } cases[] = {
        {3.375, "3 3/8"}, {0.5, "4/8"},  {2, "2"},     {0, ""},      {2.99, "3"},
        {0.125, "1/8"},   {1, "1"},      {0.875, "7/8"}, {4.9375, "5"}, {0.0625, ""},
        {0.1875, "2/8"},  {12.75, "12 6/8"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PagesToText(c.pages), QString::fromLatin1(c.text)) << c.pages;
}

TEST(FormatGeneral, FifteenSignificantDigitsNoTrailingZeros)
{
    // The rows sit on both sides of the switch to exponent form: 0.00001 and 1e15 use it, while
    // 0.0001 and the 15 digits of 123456789012345 stay plain. The float rows show that a float
    // widened to double keeps its error within 15 digits, where the double 0.1 does not.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1, "1"},
        {0.8, "0.8"},
        {1.25, "1.25"},
        {3.875, "3.875"},
        {0, "0"},
        {-2.5, "-2.5"},
        {double(1.3f), "1.29999995231628"},
        {double(0.1f), "0.100000001490116"},
        {0.00012, "0.00012"},
        {0.000012, "1.2E-5"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {37987, "37987"},
        {0.1, "0.1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatGeneral(c.value, QLatin1Char('.')), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(FormatGeneral(1.25, QLatin1Char(',')), QStringLiteral("1,25"));
}

TEST(FormatGeneral, UsesTheLocaleSeparator)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be restored.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // EXPECT rather than ASSERT: a failed ASSERT would leave the test before the default locale is
    // put back.
    EXPECT_EQ(FormatGeneral(3.375), QStringLiteral("3,375"));
    QLocale::setDefault(before);
    EXPECT_EQ(FormatGeneral(3.375), QStringLiteral("3.375"));
}

TEST(ParseNumber, AcceptsPointOrCommaAndRejectsJunk)
{
    EXPECT_EQ(ParseNumber("3.375"), 3.375);
    EXPECT_EQ(ParseNumber("3,375"), 3.375);
    EXPECT_EQ(ParseNumber(" 2 "), 2.0);
    EXPECT_EQ(ParseNumber("-0.5"), -0.5);
    EXPECT_EQ(ParseNumber("1E3"), 1000.0);
    // The list holds forms that a C library parser may accept, such as 0x10, inf and nan, and the
    // 1/8 that PagesToText writes: page text does not read back as a number.
    for (const char *junk : {"", " ", "abc", "1.2.3", "1/8", "0x10", "inf", "nan", "1e", "--1", "."})
        EXPECT_FALSE(ParseNumber(QString::fromLatin1(junk)).has_value()) << junk;
}

TEST(ParseInt, LeadingBlanksSignAndDigitsOnly)
{
    EXPECT_EQ(ParseInt("12"), 12);
    EXPECT_EQ(ParseInt("  7"), 7);
    EXPECT_EQ(ParseInt("-3"), -3);
    EXPECT_EQ(ParseInt("+4"), 4);
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    // Unlike ParseNumber, a trailing blank is refused. 99999999999 does not fit an int and gives
    // no value instead of a wrapped one.
    for (const char *junk : {"", "  ", "1.5", "7 ", "abc", "-", "99999999999", "1e3"})
        EXPECT_FALSE(ParseInt(QString::fromLatin1(junk)).has_value()) << junk;
    EXPECT_EQ(ParseIntOr("x", 10), 10);
}

TEST(CommaText, JoinQuotesWhatNeedsQuoting)
{
    EXPECT_EQ(JoinCommaText({}), QString());
    // One empty item is written as a quoted pair, because the empty text already stands for the
    // empty list.
    EXPECT_EQ(JoinCommaText({QString()}), QStringLiteral("\"\""));
    EXPECT_EQ(JoinCommaText({"1 High Street", "Bristol"}), QStringLiteral("\"1 High Street\",Bristol"));
    // A quote inside an item is doubled and the item then quoted; a comma alone also forces
    // quotes.
    EXPECT_EQ(JoinCommaText({"say \"hi\"", "a,b", "", "x"}),
              QStringLiteral("\"say \"\"hi\"\"\",\"a,b\",,x"));
    EXPECT_EQ(JoinCommaText({"3", "12", "7"}), QStringLiteral("3,12,7"));
}

TEST(CommaText, SplitUndoesJoin)
{
    const QList<QStringList> lists = {
        {"1 High Street", "Bristol"},
        {"say \"hi\"", "a,b", "", "x"},
        {"one"},
        {"tab\there", "line"},
    };
    for (const QStringList &l : lists)
        EXPECT_EQ(SplitCommaText(JoinCommaText(l)), l) << JoinCommaText(l).toStdString();
    EXPECT_EQ(SplitCommaText(QString()), QStringList());
    EXPECT_EQ(SplitCommaText("\"\""), QStringList{QString()});
}

TEST(CommaText, NulIsTextAndEmptyLastItemsSurvive)
{
    const QChar nul(0);
    // Each of these once looped for ever or lost an item.
    EXPECT_EQ(SplitCommaText(QString(nul)), QStringList{QString(nul)});
    EXPECT_EQ(SplitCommaText(QStringLiteral("a") + nul + QStringLiteral("b,c")),
              (QStringList{QStringLiteral("a") + nul + QStringLiteral("b"), "c"}));
    EXPECT_EQ(SplitCommaText(QStringLiteral("x, ") + nul), (QStringList{"x", QString(nul)}));
    EXPECT_EQ(SplitCommaText(QStringLiteral("\"") + nul + QStringLiteral("\"")), QStringList{QString(nul)});

    // An empty last item must be quoted, because SplitCommaText takes a trailing comma as the end
    // of the list: "Unit," would come back as one item.
    const QList<QStringList> lists = {
        {"Unit", ""},
        {"", ""},
        {"a", "", ""},
        {QStringLiteral("note") + nul, "two"},
    };
    for (const QStringList &l : lists)
        EXPECT_EQ(SplitCommaText(JoinCommaText(l)), l) << JoinCommaText(l).toStdString();
    EXPECT_EQ(JoinCommaText({"Unit", ""}), QStringLiteral("Unit,\"\""));
    // Empty items before the last stay bare, as files have always had them.
    EXPECT_EQ(JoinCommaText({"a", "", "b"}), QStringLiteral("a,,b"));
}

TEST(CommaText, SplitSkipsBlanksBetweenEntriesAndSplitsUnquotedBlanks)
{
    EXPECT_EQ(SplitCommaText("a, b ,c"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SplitCommaText("a b"), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitCommaText("a,"), (QStringList{"a"}));
    // A quote that is not closed runs to the end of the text.
    EXPECT_EQ(SplitCommaText("\"open quote"), (QStringList{"open quote"}));
}

TEST(Dates, NumbersAndLongForm)
{
    EXPECT_EQ(NumberFromDate(QDate(2004, 1, 1)), 37987);
    EXPECT_EQ(DateFromNumber(37991), QDate(2004, 1, 5));
    // The fraction of a day is dropped, not rounded, so .75 stays on the same date.
    EXPECT_EQ(DateFromNumber(37991.75), QDate(2004, 1, 5));
    EXPECT_EQ(FormatBoardDate(37991), QStringLiteral("Mon, January 5, 2004"));
    EXPECT_EQ(FormatBoardDate(37996), QStringLiteral("Sat, January 10, 2004"));
    // A number beyond the range of dates gives empty text.
    EXPECT_EQ(FormatBoardDate(1e12), QString());
    EXPECT_EQ(WeekdayOfNumber(37991), 1);
    EXPECT_EQ(WeekdayOfNumber(37997), 7);
    EXPECT_EQ(WeekdayOfNumber(0), 6);   // 30 December 1899, a Saturday
    // Weekdays run from 1 for Monday to 7 for Sunday, also below zero, where a plain C++ remainder
    // would turn negative.
    EXPECT_EQ(WeekdayOfNumber(-1), 5);
    // 1e300 fits no integer type, so a direct cast would be undefined; the result must still stay
    // within bounds.
    EXPECT_GE(WeekdayOfNumber(1e300), 1);
    EXPECT_LE(WeekdayOfNumber(-1e300), 7);
}


// The board's pattern and the locale's long format are two dates: a locale's long format is
// its own, never the board's day-name pattern.
TEST(Dates, TheLocalesLongFormatIsNotTheBoardsPattern)
{
    const QLocale before;
    const double monday = NumberFromDate(QDate(2032, 8, 30));
    struct Case {
        QLocale locale;
        QString board, longDate;
    };
    // The board keeps the English order of month, day and year and takes only the names from the
    // locale; the long format changes its order too.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Mon, August 30, 2032", "Monday, August 30, 2032"},
        {QLocale(QLocale::German, QLocale::Germany), "Mo., August 30, 2032", "Montag, 30. August 2032"},
        {QLocale(QLocale::French, QLocale::France), "lun., août 30, 2032", "lundi 30 août 2032"},
    };
    for (const Case &c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(FormatBoardDate(monday), c.board) << c.locale.name().toStdString();
        EXPECT_EQ(FormatLocaleLongDate(monday), c.longDate) << c.locale.name().toStdString();
        EXPECT_EQ(FormatLocaleLongDate(monday), c.locale.toString(QDate(2032, 8, 30), QLocale::LongFormat));
    }
    QLocale::setDefault(before);
    EXPECT_EQ(FormatLocaleLongDate(1e12), QString());
}
