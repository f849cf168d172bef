// The shooting days as an iCalendar file, read back through a strict reader of RFC 5545's
// lines, folding, escapes and components.

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/exchange/icalendar.h"
#include "support/testsupport.h"

#include <QDate>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kv;

namespace {

// ---------------------------------------------------------------- the strict reader

using Properties = std::map<QString, QString>;  // "NAME;PARAMS" -> value as written

// The properties directly under VCALENDAR are kept apart from those of the events, which stay in
// file order so that tests can match them to days by index.
struct Ics {
    Properties Calendar;
    std::vector<Properties> Events;
};

bool ValidUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error. A decoder with state would wait for
    // the rest of it in the next call, and a split character would go unnoticed.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

// The content lines of the file: every physical line ends in CR LF, holds at most 75 octets
// and is UTF-8 on its own (no character split by a fold); a line starting with a blank
// continues the one before.
QStringList ContentLines(const QByteArray &bytes)
{
    QStringList lines;
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    qsizetype from = 0;
    while (from < bytes.size()) {
        // The search is for the pair, so a lone CR or LF stays inside the line, where the check
        // below finds it.
        const qsizetype end = bytes.indexOf("\r\n", from);
        if (end < 0) {
            ADD_FAILURE() << "a line without CR LF at byte " << from;
            // Without an end there is no next position to go on from, so reading stops with what
            // was collected.
            break;
        }
        const QByteArray line = bytes.mid(from, end - from);
        from = end + 2;
        EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << "a lone CR or LF: " << line.toStdString();
        // This counts bytes, not characters, and leaves out the CR LF: "é" counts as two.
        EXPECT_LE(line.size(), 75) << line.toStdString();
        EXPECT_TRUE(ValidUtf8(line)) << "a fold splits a character: " << line.toHex().toStdString();
        // Just the one blank that the fold put in is dropped, so a space of the text's own at the
        // start of a continuation survives. A tab is not taken as a fold here.
        if (line.startsWith(' ')) {
            EXPECT_FALSE(lines.isEmpty()) << "the file starts with a continuation";
            // last() must not be called on an empty list, and the expectation above does not stop
            // the function.
            if (!lines.isEmpty())
                lines.last() += QString::fromUtf8(line.mid(1));
            continue;
        }
        EXPECT_FALSE(line.isEmpty()) << "an empty line";
        lines << QString::fromUtf8(line);
    }
    return lines;
}

// Keeps the open components as a stack: BEGIN pushes, END pops and must name the same component.
// At depth one a property belongs to the calendar, at depth two to the event being read. Problems
// are reported as test failures and reading goes on, so the caller still gets a result.
Ics ReadIcs(const QByteArray &bytes)
{
    Ics ics;
    QStringList open;
    Properties event;
    for (const QString &line : ContentLines(bytes)) {
        // The first colon ends the name, and parameters stay part of it, so a date is looked up as
        // "DTSTART;VALUE=DATE".
        const qsizetype colon = line.indexOf(':');
        EXPECT_GT(colon, 0) << line.toStdString();
        const QString name = line.left(colon), value = line.mid(colon + 1);
        if (name == "BEGIN") {
            // A calendar may open only at the top and an event only directly inside it, which
            // rules out nested events.
            EXPECT_EQ(open.size(), value == "VCALENDAR" ? 0 : 1) << line.toStdString();
            EXPECT_TRUE(value == "VCALENDAR" || value == "VEVENT") << line.toStdString();
            open << value;
            // Starts each event empty, so that nothing of the event before it carries over.
            event.clear();
            continue;
        }
        if (name == "END") {
            EXPECT_FALSE(open.isEmpty());
            EXPECT_EQ(open.isEmpty() ? QString() : open.takeLast(), value);
            if (value == "VEVENT")
                ics.Events.push_back(event);
            continue;
        }
        EXPECT_FALSE(open.isEmpty()) << "a property outside the calendar: " << line.toStdString();
        Properties &target = open.size() == 2 ? event : ics.Calendar;
        // Checked before storing, as the map would silently keep only the later of two values.
        EXPECT_EQ(target.count(name), 0u) << "twice: " << name.toStdString();
        target[name] = value;
    }
    EXPECT_TRUE(open.isEmpty()) << "BEGIN without END";
    return ics;
}

// A TEXT value: only the four escapes, and no bare comma or semicolon (which would make a list).
QString Unescaped(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // An escaped comma does not get here: the backslash branch below moves the index past the
        // character after it, so only a bare one fails.
        EXPECT_TRUE(c != ',' && c != ';') << "unescaped in " << value.toStdString();
        EXPECT_TRUE(c.unicode() >= 0x20 || c == '\t') << "a control character in " << value.toStdString();
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end gives a null character, which matches none of the escapes
        // and is reported as a bad one.
        const QChar next = i + 1 < value.size() ? value[++i] : QChar();
        if (next == 'n' || next == 'N')
            out += '\n';
        else if (next == '\\' || next == ',' || next == ';')
            out += next;
        else
            ADD_FAILURE() << "a bad escape in " << value.toStdString();
    }
    return out;
}

// ---------------------------------------------------------------- the schedule

const QDateTime Stamp(QDate(2027, 1, 4), QTime(5, 6, 7), Qt::UTC);
const QDate Start(2027, 4, 5);  // a Monday

// Appends a scene and returns its strip index, which AssignElement takes. Pages are given as a
// decimal text: "1.375" is shown as 1 3/8.
int Scene(Schedule &s, const QString &no, const QString &ie, const QString &location, const QString &dn,
          const QString &pages)
{
    const int n = kvtest::addScene(s, pages, dn, ie, no);
    s.strip(n, StripField::Location) = location;
    return n;
}

// Day 1: scenes 1 to 3; day 2: scene 4 (with a prop); a banner moving two days on; day 3:
// scene 5; day 4 shoots nothing; day 5: scene 6. Ada (cast 1) works on days 1 and 3.
void MakeSchedule(Schedule &s)
{
    // The title holds the characters that need an escape (semicolon, comma, backslash), quotes
    // that need none, and a letter of two octets. It appears in the summary of each event.
    s.ProdTitle = QStringLiteral("The Bär; a \"tale\", of \\ woe");
    s.Company = "Harbour Films";
    // The schedule keeps its start date as the text of a day number, not as a written date.
    s.StartDate = FormatGeneral(NumberFromDate(Start));
    const int ada = kvtest::addElement(s, "Ada", 1, "1");
    const int lamp = kvtest::addElement(s, "Brass lamp", 5, "Prp");
    s.AssignElement(Scene(s, "1", "I", "KITCHEN", "D", "1.375"), ada);
    Scene(s, "2A", "E", "CAFÉ, UPSTAIRS", "N", "0.5");
    Scene(s, "3", "I", "KITCHEN", "D", "1");
    kvtest::addDivider(s);
    s.AssignElement(Scene(s, "4", "I/E", "LIGHTHOUSE; LAMP ROOM", "N", "0.125"), lamp);
    // From day 2 on 6 April the banner leads on by two, so day 3 falls on 8 April instead of the
    // 7th.
    kvtest::addBanner(s, "TRAVEL", "2");
    // The empty location is deliberate: this day's event must have no LOCATION at all.
    s.AssignElement(Scene(s, "5", "E", "", "D", "2"), ada);
    // The first divider ends day 3 and the second ends day 4 with nothing in it. Day 4 still takes
    // a date, so scene 6 falls on 10 April.
    kvtest::addDivider(s);
    kvtest::addDivider(s);
    Scene(s, "6", "I", "KITCHEN", "DSK", "0");
    // Called once the strips are in place. Tests that later change the strips or the start date
    // call it again before exporting.
    s.RecalcDays();
}

// An empty id asks for the whole schedule. The fixed stamp takes the clock out of the output, so
// two exports can be compared byte for byte.
CalendarOptions ForElement(const QString &id)
{
    CalendarOptions o;
    o.ElementID = id;
    o.Stamp = Stamp;
    return o;
}

// Exports and reads back in one step, so each test using it also checks the file's form and that
// the reported number of events matches the events in the file.
Ics Exported(const Schedule &s, const CalendarOptions &options = ForElement(QString()))
{
    const CalendarResult r = ShootingCalendar(s, options);
    EXPECT_EQ(r.Error, CalendarError::None);
    const Ics ics = ReadIcs(r.Bytes);
    EXPECT_EQ(int(ics.Events.size()), r.Events);
    return ics;
}

// at() throws when an event has no UID, so a missing one cannot pass as an empty text.
QStringList Uids(const Ics &ics)
{
    QStringList uids;
    for (const Properties &e : ics.Events)
        uids << e.at("UID");
    return uids;
}

// ---------------------------------------------------------------- the tests

TEST(ICalendar, OneAllDayEventPerShootingDayWithItsScenes)
{
    Schedule s;
    MakeSchedule(s);
    const Ics ics = Exported(s);
    EXPECT_EQ(ics.Calendar.at("VERSION"), "2.0");
    EXPECT_EQ(ics.Calendar.at("PRODID"), "-//Kelvandrossa//Kelvandrossa//EN");
    EXPECT_EQ(ics.Calendar.at("CALSCALE"), "GREGORIAN");
    // Fatal, because the loop below indexes the table of four days by the number of events.
    ASSERT_EQ(ics.Events.size(), 4u);  // day 4 shoots nothing
    // DTEND is the first day no longer covered, so a single day ends on the next date. KITCHEN is
    // shot twice on day 1 but listed once as a location. Scene 5 leaves out its empty location and
    // scene 6 its zero pages, and half a page stays 4/8.
    const struct {
        int day;
        const char *start, *end, *location, *description;
    } days[] = {
        {1, "20270405", "20270406", "KITCHEN, CAFÉ, UPSTAIRS",
         "Scene 1: I, KITCHEN, D, 1 3/8 pgs\nScene 2A: E, CAFÉ, UPSTAIRS, N, 4/8 pgs\nScene 3: I, KITCHEN, D, 1 pgs"},
        {2, "20270406", "20270407", "LIGHTHOUSE; LAMP ROOM", "Scene 4: I/E, LIGHTHOUSE; LAMP ROOM, N, 1/8 pgs"},
        {3, "20270408", "20270409", nullptr, "Scene 5: E, D, 2 pgs"},
        {5, "20270410", "20270411", "KITCHEN", "Scene 6: I, KITCHEN, DSK"},
    };
    for (size_t i = 0; i < ics.Events.size(); ++i) {
        SCOPED_TRACE(days[i].day);
        const Properties &e = ics.Events[i];
        EXPECT_EQ(e.at("DTSTART;VALUE=DATE"), days[i].start);
        EXPECT_EQ(e.at("DTEND;VALUE=DATE"), days[i].end);
        EXPECT_EQ(e.at("DTSTAMP"), "20270104T050607Z");
        EXPECT_EQ(Unescaped(e.at("SUMMARY")),
                  QStringLiteral("Shooting day %1 - The Bär; a \"tale\", of \\ woe").arg(days[i].day));
        if (days[i].location)
            EXPECT_EQ(Unescaped(e.at("LOCATION")), days[i].location);
        else
            EXPECT_EQ(e.count("LOCATION"), 0u);
        EXPECT_EQ(Unescaped(e.at("DESCRIPTION")), days[i].description);
        EXPECT_TRUE(e.at("UID").endsWith("@kelvandrossa")) << e.at("UID").toStdString();
        // DTSTART, DTEND, DTSTAMP, SUMMARY, DESCRIPTION and UID make six, and LOCATION is the
        // seventh. The exact count also catches a property nobody asked for.
        EXPECT_EQ(e.size(), days[i].location ? 7u : 6u);
    }
    // removeDuplicates returns how many entries it took out, so 0 means that all the UIDs differ.
    EXPECT_EQ(Uids(ics).removeDuplicates(), 0);
}

TEST(ICalendar, LongLinesFoldAt75OctetsAndNeverSplitACharacter)
{
    // Two- three- and four-octet characters, starting at every offset, across several folds.
    for (const QString &character : {QStringLiteral("é"), QStringLiteral("€"), QStringLiteral("\U0001F3AC")}) {
        // Four paddings are enough: a character has at most four octets, so each of its octets
        // falls on the fold in one of the rounds.
        for (int pad = 0; pad < 4; ++pad) {
            SCOPED_TRACE(QString(character + " after %1").arg(pad).toStdString());
            Schedule s;
            MakeSchedule(s);
            // Even at two octets each, 90 characters take 180 octets, which is more than two lines
            // can hold.
            s.ProdTitle = QString(pad, 'x') + character.repeated(90);
            const CalendarResult r = ShootingCalendar(s, ForElement(QString()));
            // The reader itself checks the length of each line and that no character is split; the
            // comparison below adds that nothing was lost on the way.
            const Ics ics = ReadIcs(r.Bytes);
            ASSERT_FALSE(ics.Events.empty());
            EXPECT_EQ(Unescaped(ics.Events[0].at("SUMMARY")), "Shooting day 1 - " + s.ProdTitle);
        }
    }
    // A line of exactly 75 octets stays whole; one more folds.
    for (int length : {75, 76, 149, 150}) {
        SCOPED_TRACE(length);
        const QByteArray line(length, 'a');
        const QByteArray folded = FoldCalendarLine(line);
        // A continuation spends one octet on its blank and so carries 74: 75 + 74 = 149 fits on
        // two lines and 150 needs a third. The count includes the CR LF that closes the line, so
        // an unfolded line gives 1.
        EXPECT_EQ(folded.count("\r\n"), length <= 75 ? 1 : length <= 149 ? 2 : 3);
        // Taking out each CR LF with its blank must give back the line. The copy is there because
        // replace() changes the array it is called on.
        EXPECT_EQ(QByteArray(folded).replace("\r\n ", ""), line + "\r\n");
    }
}

TEST(ICalendar, TextEscapesAndControlCharacters)
{
    // CR LF, a lone CR and a lone LF each become one \n escape. A tab is kept, while other control
    // characters, DEL included, are dropped. The literal "a\x7f" "b" is in two pieces because the
    // b would otherwise be read as another hex digit.
    const struct {
        QString text, escaped;
    } cases[] = {
        {"a\\b", "a\\\\b"},   {"a;b", "a\\;b"},          {"a,b", "a\\,b"},     {"a\nb", "a\\nb"},
        {"a\r\nb", "a\\nb"}, {"a\rb", "a\\nb"},          {"a\tb", "a\tb"},     {QString("a") + QChar(1) + "b", "ab"},
        {"a\x7f" "b", "ab"}, {"é:\"x\"", "é:\"x\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CalendarText(c.text), c.escaped);
    }
}

TEST(ICalendar, UidsStayWhenTheScheduleIsEditedAndExportedAgain)
{
    Schedule s;
    MakeSchedule(s);
    const QStringList first = Uids(Exported(s));
    ASSERT_EQ(first.size(), 4);
    // Another time of export gives the same file but for DTSTAMP.
    const CalendarResult now = ShootingCalendar(s);
    const CalendarResult again = ShootingCalendar(s, ForElement(QString()));
    // With the same stamp the export depends on the schedule alone, so two runs give identical
    // bytes.
    EXPECT_EQ(again.Bytes, ShootingCalendar(s, ForElement(QString())).Bytes);
    EXPECT_EQ(Uids(ReadIcs(now.Bytes)), first);

    // Edits that leave the days as they are: another length, another order within a day,
    // another start date, a scene more on the last day.
    s.strip(1, StripField::Pages) = "3";
    // Both strips lie within day 1, so the scenes change places but no day gains or loses one.
    std::swap(s.Strips[1], s.Strips[2]);
    s.StartDate = FormatGeneral(NumberFromDate(Start.addDays(7)));
    // No divider follows scene 6, so the new scene joins day 5 instead of opening a sixth day.
    Scene(s, "7", "E", "PIER", "N", "1");
    s.RecalcDays();
    const Ics edited = Exported(s);
    EXPECT_EQ(Uids(edited), first);
    // 5 April moved on by seven days is 12 April, and yet the UIDs stayed: they cannot be built
    // from the date.
    EXPECT_EQ(edited.Events[0].at("DTSTART;VALUE=DATE"), "20270412");

    // Another production is another set of events.
    s.ProdTitle = "Another film";
    const QStringList other = Uids(Exported(s));
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(other[i], first[i]);
}

TEST(ICalendar, AnElementsCalendarHoldsOnlyTheDaysItWorks)
{
    Schedule s;
    MakeSchedule(s);
    const QStringList all = Uids(Exported(s));
    const struct {
        const char *id;
        // Ada works days 1 and 3, which are 5 and 8 April. Blanks around an id are ignored, so " 1
        // " finds her too. The lamp is in scene 4 only, on day 2.
        QStringList starts;
    } cases[] = {
        {"1", {"20270405", "20270408"}},
        {" 1 ", {"20270405", "20270408"}},
        {"Prp", {"20270406"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const Ics ics = Exported(s, ForElement(c.id));
        QStringList starts;
        for (const Properties &e : ics.Events) {
            starts << e.at("DTSTART;VALUE=DATE");
            EXPECT_TRUE(all.contains(e.at("UID")));  // the same events as the whole calendar's
        }
        EXPECT_EQ(starts, c.starts);
    }
    // An unknown id is an error with no bytes, not a valid calendar without events.
    const CalendarResult none = ShootingCalendar(s, ForElement("99"));
    EXPECT_EQ(none.Error, CalendarError::NoSuchElement);
    EXPECT_TRUE(none.Bytes.isEmpty());
}

TEST(ICalendar, WithoutAStartDateThereIsNoCalendar)
{
    Schedule s;
    MakeSchedule(s);
    // The scenes and days stay in place, so the missing date is the only cause the export can have
    // for refusing.
    s.StartDate.clear();
    s.RecalcDays();
    const CalendarResult r = ShootingCalendar(s, ForElement(QString()));
    EXPECT_EQ(r.Error, CalendarError::NeedsStartDate);
    EXPECT_TRUE(r.Bytes.isEmpty());
}

TEST(ICalendar, WritesThroughATemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("days.ics");
    // An empty text means the file was written; a failure returns the message to show.
    EXPECT_EQ(WriteCalendarFile(path, "BEGIN:VCALENDAR\r\n"), QString());
    EXPECT_EQ(kvtest::readFile(path), "BEGIN:VCALENDAR\r\n");
    // Missing folders are not created. The failure is worded by the same function as that of a CSV
    // export to this path.
    const QString missing = dir.filePath("no/such/folder/days.ics");
    EXPECT_EQ(WriteCalendarFile(missing, "x"), CsvWriteErrorMessage(missing));
}

} // namespace
