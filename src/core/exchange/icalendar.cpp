/*
 * Turns a schedule into the bytes of an iCalendar file. ShootingCalendar checks the start date and
 * the optional element filter, has ShootingDays group the scene strips into days, and writes one
 * event for each day that passes. Free text goes through CalendarText before it reaches
 * CalendarWriter, which folds the finished line; escaping after folding would upset the line
 * lengths. Saving is a separate step, so the bytes can be made without touching the disk.
 */
#include "core/exchange/icalendar.h"

#include "core/document/csvexport.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <QCryptographicHash>
#include <QDate>
#include <QList>
#include <QStringList>

#include <cmath>
#include <optional>

namespace kv {

namespace {

// Counts the leading blank of a continuation line but not the CR LF.
constexpr int FoldOctets = 75;

// One shooting day: its number, its date and its scene strips in board order.
struct ShootingDay {
    int Number = 0;
    QDate Date;
    QList<int> Strips;
};

// The days that shoot a scene, in board order. A scene is shot on shoot day ShootDay + 1, on
// the start date plus its ProductionDay, as the call sheets count.
QList<ShootingDay> ShootingDays(const Schedule &s, double start)
{
    QList<ShootingDay> days;
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const int number = ParseIntOr(s.strip(i, StripField::ShootDay), 0) + 1;
        // Only the last day is compared, so this relies on a day's scenes standing together on the
        // board. Strips of other kinds between them are skipped above and do not split the day.
        if (days.isEmpty() || days.last().Number != number) {
            const double offset = ParseNumber(s.strip(i, StripField::ProductionDay)).value_or(0);
            ShootingDay day;
            day.Number = number;
            // The day's first scene strip sets the date: start 45000 and ProductionDay 3 give day
            // number 45003. A number that makes no date leaves an invalid QDate, and
            // ShootingCalendar then passes over the day.
            day.Date = DateFromNumber(std::floor(start + offset)).value_or(QDate());
            days << day;
        }
        days.last().Strips << i;
    }
    return days;
}

QString SceneLine(const Schedule &s, int strip)
{
    QStringList parts;
    // Blank parts are left out rather than leaving empty commas: INT, no location and DAY read
    // "INT, DAY".
    for (int field : {StripField::IntExt, StripField::Location, StripField::DayNight}) {
        const QString value = s.strip(strip, field).trimmed();
        if (!value.isEmpty())
            parts << value;
    }
    const QString pages = PagesToText(ParseNumber(s.strip(strip, StripField::Pages)).value_or(0));
    if (!pages.isEmpty())
        parts << pages + QStringLiteral(" pgs");
    const QString number = s.strip(strip, StripField::SceneNo).trimmed();
    return QStringLiteral("Scene") + (number.isEmpty() ? QString() : QLatin1Char(' ') + number)
           + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QStringList DayLocations(const Schedule &s, const ShootingDay &day)
{
    QStringList locations;
    for (int strip : day.Strips) {
        // Names are compared exactly after trimming, so "Kitchen" and "KITCHEN" are listed as two
        // locations.
        const QString location = s.strip(strip, StripField::Location).trimmed();
        if (!location.isEmpty() && !locations.contains(location))
            locations << location;
    }
    return locations;
}

bool WorksOn(const Schedule &s, const ShootingDay &day, const QList<int> &elements)
{
    for (int strip : day.Strips)
        for (int e : elements)
            if (s.IsAssigned(strip, e))
                return true;
    return false;
}

QString DateValue(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

class CalendarWriter {
public:
    // The value must already be escaped, and the name may carry parameters such as ";VALUE=DATE".
    // Conversion to UTF-8 comes before folding because the limit counts bytes, not characters.
    void line(const QString &name, const QString &value)
    {
        m_bytes += FoldCalendarLine((name + QLatin1Char(':') + value).toUtf8());
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

QString CalendarText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case ';': out += QLatin1String("\\;"); break;
        case ',': out += QLatin1String("\\,"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r':
            // CR LF and a lone CR are one line break.
            if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))
                out += QLatin1String("\\n");
            break;
        // Tab is the one control character that is kept.
        case '\t': out += c; break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
                out += c;
            break;
        }
    }
    return out;
}

QByteArray FoldCalendarLine(const QByteArray &line)
{
    QByteArray out;
    qsizetype from = 0;
    int room = FoldOctets;
    // A line of exactly 75 bytes stays whole. One of 160 ASCII bytes splits into 75, 74 and 11.
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        // Never inside a UTF-8 sequence: back up to the byte that starts one.
        while (cut > from && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        // Without this the loop would add empty pieces forever, as from would not advance.
        if (cut == from)
            cut = from + room;  // not UTF-8 at all; the file is ours, so this never happens
        out += line.mid(from, cut - from);
        out += "\r\n ";
        from = cut;
        room = FoldOctets - 1;  // the blank takes one octet
    }
    out += line.mid(from);
    out += "\r\n";
    return out;
}

QString ShootingDayUid(const Schedule &s, int day)
{
    // The line break keeps the two parts distinct: "AB" with "C" and "A" with "BC" give different
    // keys. Any change to the key or to the hash length changes the UIDs of calendars already
    // handed out.
    const QByteArray key = (s.ProdTitle.trimmed() + QLatin1Char('\n') + s.Company.trimmed()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(20);
    return QString::fromLatin1(hash) + QStringLiteral("-day-") + QString::number(day) + QStringLiteral("@kelvandrossa");
}

CalendarResult ShootingCalendar(const Schedule &s, const CalendarOptions &options)
{
    CalendarResult result;
    const std::optional<double> start = ParseNumber(s.StartDate);
    // Text that is no number, or a number outside the range of dates, is reported just like a
    // missing start date.
    if (!start || !DateFromNumber(*start)) {
        result.Error = CalendarError::NeedsStartDate;
        return result;
    }
    QList<int> elements;
    const QString id = options.ElementID.trimmed();
    if (!id.isEmpty()) {
        // Several elements may carry the same board ID; all are collected, and a day counts when
        // one of them works.
        for (int e = 1; e <= s.ElementCount; ++e)
            if (s.element(e, ElementField::ElementID).trimmed() == id)
                elements << e;
        // Must stop here, because further down an empty list means "no filter" and would export
        // every day.
        if (elements.isEmpty()) {
            result.Error = CalendarError::NoSuchElement;
            return result;
        }
    }
    // Taken once, so all events of one export carry the same stamp.
    const QDateTime stamp = options.Stamp.isValid() ? options.Stamp : QDateTime::currentDateTimeUtc();
    const QString stampValue = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));

    CalendarWriter out;
    out.line(QStringLiteral("BEGIN"), QStringLiteral("VCALENDAR"));
    out.line(QStringLiteral("VERSION"), QStringLiteral("2.0"));
    out.line(QStringLiteral("PRODID"), QStringLiteral("-//Kelvandrossa//Kelvandrossa//EN"));
    out.line(QStringLiteral("CALSCALE"), QStringLiteral("GREGORIAN"));
    for (const ShootingDay &day : ShootingDays(s, *start)) {
        // A skipped day does not renumber the others, so a filtered export uses the same UIDs as a
        // full one.
        if (!day.Date.isValid() || (!elements.isEmpty() && !WorksOn(s, day, elements)))
            continue;
        QStringList scenes;
        for (int strip : day.Strips)
            scenes << SceneLine(s, strip);
        out.line(QStringLiteral("BEGIN"), QStringLiteral("VEVENT"));
        out.line(QStringLiteral("UID"), CalendarText(ShootingDayUid(s, day.Number)));
        out.line(QStringLiteral("DTSTAMP"), stampValue);
        out.line(QStringLiteral("DTSTART;VALUE=DATE"), DateValue(day.Date));
        // The end date is exclusive: a day on 20270104 ends on 20270105.
        out.line(QStringLiteral("DTEND;VALUE=DATE"), DateValue(day.Date.addDays(1)));
        out.line(QStringLiteral("SUMMARY"),
                 CalendarText(QStringLiteral("Shooting day %1 - ").arg(day.Number) + s.ProdTitle));
        const QStringList locations = DayLocations(s, day);
        if (!locations.isEmpty())
            out.line(QStringLiteral("LOCATION"), CalendarText(locations.join(QStringLiteral(", "))));
        // Joined with real line breaks first, which CalendarText then turns into the escaped form;
        // joining afterwards would break the content line.
        out.line(QStringLiteral("DESCRIPTION"), CalendarText(scenes.join(QLatin1Char('\n'))));
        out.line(QStringLiteral("END"), QStringLiteral("VEVENT"));
        ++result.Events;
    }
    out.line(QStringLiteral("END"), QStringLiteral("VCALENDAR"));
    result.Bytes = out.bytes();
    return result;
}

QString WriteCalendarFile(const QString &path, const QByteArray &bytes)
{
    return SaveBytesSafely(path, bytes) ? QString() : CsvWriteErrorMessage(path);
}

} // namespace kv
