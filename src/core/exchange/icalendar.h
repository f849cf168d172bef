#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kv {

class Schedule;

// The shooting days of a schedule as an iCalendar file (RFC 5545) for the crew's calendar
// programs: one all-day event per shooting day that shoots a scene, on the day's date, with
// "Shooting day N - " and the production title as its summary, the day's locations (distinct,
// in board order) and one line per scene (number, I/E, location, D/N, pages) as its
// description. Lines end in CR LF and are folded at 75 octets, never inside a UTF-8 sequence.
//
// Each event's UID is made from the production title and company and the shooting day's
// number, so exporting the schedule again, after moving strips, changing dates or adding
// scenes, gives the same UIDs and calendar programs update those days' events instead of adding
// copies. A new title or company starts a new set of events.

struct CalendarOptions {
    // Only the days on which an element with this board ID (ElementID, such as a cast number)
    // works, that is, one of its scenes is shot; empty: every shooting day.
    QString ElementID;
    // DTSTAMP of every event; an invalid one stands for the time of the export.
    QDateTime Stamp;
};

enum class CalendarError {
    None,
    NeedsStartDate,  // the schedule has no production start date, so its days have no dates
    NoSuchElement,   // no element has the board ID asked for
};

struct CalendarResult {
    CalendarError Error = CalendarError::None;
    QByteArray Bytes;  // the file, when there is no error
    int Events = 0;
};

CalendarResult ShootingCalendar(const Schedule &s, const CalendarOptions &options = {});

// A TEXT value: backslash, semicolon, comma and line breaks escaped; control characters,
// which a TEXT value may not hold, left out.
QString CalendarText(const QString &text);

// One content line (without its line end) folded at 75 octets: CR LF and a blank before each
// continuation, every physical line ending in CR LF.
QByteArray FoldCalendarLine(const QByteArray &line);

// The UID of shooting day `day` of the schedule (see above).
QString ShootingDayUid(const Schedule &s, int day);

// Writes the file through a temporary file beside path (SaveBytesSafely), so a failure leaves
// any old file whole. Empty when done, else the message for the user.
QString WriteCalendarFile(const QString &path, const QByteArray &bytes);

} // namespace kv
