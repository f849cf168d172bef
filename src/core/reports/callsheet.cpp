/*
 * Builds one date's call sheet from the schedule, lets the user overwrite parts of it, prints it
 * into a report and keeps it in a line-based text file. A CallSheet carries the state between
 * these steps; the schedule is only read. The scene rows come first, since the cast, extras, other
 * elements and page total are worked out from the scene numbers in them. Printing and totals look
 * those numbers up in the schedule again, so a scene that is no longer there loses its looked-up
 * values. Strips, elements and contacts count from 1, which leaves 0 free to mean "not found";
 * grid rows count from 0.
 */
#include "core/reports/callsheet.h"

#include "core/document/assignmentlist.h"
#include "core/document/linereader.h"
#include "core/document/regularfile.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kv {

// ---------------------------------------------------------------- grids

QStringList CallSheetGrid::blankRow() const
{
    QStringList row;
    for (int c = 0; c < Columns; ++c)
        row << QString();
    return row;
}

// One row of empty cells is the empty state, so a grid whose single row the user has emptied
// counts as blank too.
bool CallSheetGrid::isBlank() const
{
    return Rows.size() == 1 && std::all_of(Rows[0].begin(), Rows[0].end(), [](const QString &t) { return t.isEmpty(); });
}

void CallSheetGrid::add(const QStringList &row)
{
    // Without this a cleared grid would keep an empty line above its first real row.
    if (isBlank())
        Rows[0] = row;
    else
        Rows.push_back(row);
}

void CallSheetGrid::deleteRows(int top, int bottom)
{
    // The range is cut to the rows there are: with four rows, deleting 2 to 9 removes rows 2 and
    // 3. A range wholly outside the grid changes nothing.
    top = std::max(0, top);
    bottom = std::min(rowCount() - 1, bottom);
    if (top > bottom)
        return;
    if (rowCount() == 1) {
        Rows[0] = blankRow();
        return;
    }
    // The erase end is exclusive, hence the + 1. Deleting the whole range of a longer grid leaves
    // no rows, so a blank one is put back to keep rowCount at 1 or more.
    Rows.erase(Rows.begin() + top, Rows.begin() + bottom + 1);
    if (Rows.empty())
        Rows.push_back(blankRow());
}

void CallSheetGrid::insertRow(int row)
{
    // The row count itself is a valid position and appends; larger values do the same, and
    // negative ones insert at the top.
    row = std::clamp(row, 0, rowCount());
    Rows.insert(Rows.begin() + row, blankRow());
}

// ---------------------------------------------------------------- the proposal

namespace {

double StartNumber(const Schedule &s)
{
    return ParseNumber(s.StartDate).value_or(0);
}

// Dates are compared by calendar day.
bool SameDay(double a, double b)
{
    // The floor drops any time of day: 45000.2 and 45000.9 are the same day. A value that is not
    // finite matches nothing, not even itself.
    return std::isfinite(a) && std::isfinite(b) && std::floor(a) == std::floor(b);
}

// ProductionDay is an offset from the start date: start 45000 and production day 2 give 45002. A
// production day that does not parse counts as 0, the start date itself.
double StripDate(const Schedule &s, int strip)
{
    return StartNumber(s) + ParseNumber(s.strip(strip, StripField::ProductionDay)).value_or(0);
}

QString PagesText(const QString &pages)
{
    return PagesToText(ParseNumber(pages).value_or(0));
}

// The order of these five cells is that of the scene grid's columns; AddScenes reads them back by
// position.
QStringList SceneRow(const Schedule &s, int strip)
{
    return {s.strip(strip, StripField::SceneNo), s.strip(strip, StripField::Location),
            PagesText(s.strip(strip, StripField::Pages)), s.strip(strip, StripField::DayNight),
            s.strip(strip, StripField::Synopsis)};
}

// Scene numbers are compared as exact text. When several strips share a number, the first in board
// order stands for it.
int FirstStripWithScene(const Schedule &s, const QString &sceneNo)
{
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene) && s.strip(i, StripField::SceneNo) == sceneNo)
            return i;
    return 0;
}

} // namespace

double DateNumberOf(const QDate &date)
{
    return NumberFromDate(date);
}

double NextShootingDate(const Schedule &s, double from)
{
    from = std::floor(from);
    if (!ParseNumber(s.StartDate))
        return from;
    // The earliest match is kept instead of the first found, so strips need not be in date order.
    // From 45001.7, with scenes on 45000, 45005 and 45003, the result is 45003.
    std::optional<double> next;
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const double date = std::floor(StripDate(s, i));
        if (std::isfinite(date) && date >= from && (!next || date < *next))
            next = date;
    }
    return next.value_or(from);
}

// The unit call and the grids are left alone here; ProposeCallSheet fills them and must run after
// this, as it picks scenes by the date set here.
void StartCallSheet(CallSheet &sheet, const Schedule &s, double date)
{
    sheet.CostumeCall = s.CostumeCall;
    sheet.MakeupCall = s.MakeupCall;
    sheet.Wrap = s.WrapTime;
    sheet.Notes.clear();
    sheet.Weather.clear();
    sheet.Date = std::floor(date);
    sheet.SheetDate = sheet.Date;
}

void UpdateSheet(CallSheet &sheet, const Schedule &s)
{
    sheet.ManualEdits = false;
    // The unit call is taken anew with each proposal, while the makeup, costume and wrap times and
    // the weather stay as the sheet has them.
    sheet.UnitCall = s.UnitCall;
    sheet.Notes.clear();
    sheet.Scenes.clear();
    for (int i = 1; i <= s.StripCount; ++i) {
        // A scene is on StartDate + ProductionDay.
        if (!s.isStripType(i, StripKind::Scene) || !SameDay(StripDate(s, i), sheet.Date))
            continue;
        sheet.Scenes.add(SceneRow(s, i));
        // Each strip's notes are split into separate entries and appended in board order, so the
        // sheet's notes follow its scene rows.
        if (!s.strip(i, StripField::Notes).isEmpty())
            sheet.Notes += SplitCommaText(s.strip(i, StripField::Notes));
    }
    DoTotalPages(sheet, s);
    sheet.ManualEdits = false;
}

// Works from the scene rows already in the sheet, not from its date, so the scenes must be filled
// in first.
void UpdateElementLists(CallSheet &sheet, const Schedule &s)
{
    sheet.Cast.clear();
    sheet.Extras.clear();
    sheet.Other.clear();
    sheet.Crew.clear();
    for (int r = 1; r <= ContactRows; ++r) {
        const QString &position = s.Contacts[r][0];
        const QString &name = s.Contacts[r][1];
        // A contact with either a position or a name is listed. CrewContact rebuilds this same
        // "position (name)" text to find the contact again, so the two must change together.
        if (!position.isEmpty() || !name.isEmpty())
            sheet.Crew.add({position + QStringLiteral(" (") + name + u')', s.UnitCall});
    }
    // Remembers elements across the scenes, so that one used in several is listed once, at its
    // first scene. The extra slot is there because elements count from 1.
    std::vector<bool> listed(s.ElementCount + 1, false);
    for (const QStringList &row : sheet.Scenes.Rows) {
        const int strip = FirstStripWithScene(s, row.value(0));
        if (strip == 0)
            break;
        // Collecting a strip's elements before listing them gives element order within a scene,
        // whatever the order of the entries. If the first scene has elements 5 and 2 and the next
        // 7 and 2, they are handled as 2, 5, 7.
        std::vector<bool> has(s.ElementCount + 1, false);
        ForEachAssignmentEntry(s.strip(strip, StripField::Elements), [&](QStringView entry) {
            const std::optional<int> e = AssignmentEntryElement(entry);
            // The range test guards the index into the vector, since an entry may name an element
            // the schedule does not have.
            if (e && *e >= 1 && *e <= s.ElementCount)
                has[*e] = true;
        });
        for (int e = 1; e <= s.ElementCount; ++e) {
            if (!has[e] || listed[e])
                continue;
            listed[e] = true;
            const QString &category = s.element(e, ElementField::Category);
            const QString &description = s.element(e, ElementField::Description);
            if (category == QLatin1String("1"))
                sheet.Cast.add({s.element(e, ElementField::ElementID) + QStringLiteral(" - ") + description,
                                s.element(e, ElementField::ActorName), s.MakeupCall, s.CostumeCall, s.UnitCall,
                                QString()});
            else if (category == QLatin1String("2"))
                sheet.Extras.add({description, s.UnitCall});
            else {
                const int c = ParseIntOr(category, 0);
                // A category that is no number from 1 to 15 still gets its row, with the type left
                // empty, rather than indexing outside CategoryNames.
                sheet.Other.add({c >= 1 && c <= 15 ? CategoryNames[c] : QString(), description});
            }
        }
    }
}

// Pages come from the schedule's strips and not from the row's own Pages cell, so typing over that
// cell does not change the total. A scene number the schedule lacks adds nothing.
void DoTotalPages(CallSheet &sheet, const Schedule &s)
{
    double sum = 0;
    for (const QStringList &row : sheet.Scenes.Rows) {
        const QString scene = row.value(0);
        if (scene.isEmpty())
            continue;
        // The loop goes on past the first match: a scene on two strips of 1 and 2 pages adds 3 for
        // its row, though SceneRow shows the pages of one strip.
        for (int i = 1; i <= s.StripCount; ++i)
            if (s.isStripType(i, StripKind::Scene) && s.strip(i, StripField::SceneNo) == scene)
                sum += ParseNumber(s.strip(i, StripField::Pages)).value_or(0);
    }
    sheet.PagesText = QStringLiteral("Total pages: ") + (sum == 0 ? QString() : PagesToText(sum));
}

void ProposeCallSheet(CallSheet &sheet, const Schedule &s)
{
    UpdateSheet(sheet, s);
    UpdateElementLists(sheet, s);
    DoTotalPages(sheet, s);
}

bool DateChangeAsks(const CallSheet &sheet, double newDate)
{
    // Picking the sheet's own day again asks nothing, even with edits, since SheetDate is the day
    // those edits belong to.
    return sheet.ManualEdits && !SameDay(newDate, sheet.SheetDate);
}

void ChangeCallSheetDate(CallSheet &sheet, const Schedule &s, double newDate, bool refill)
{
    sheet.Date = std::floor(newDate);
    sheet.SheetDate = sheet.Date;
    // The mark is dropped even when the contents are kept, so DateChangeAsks gives false until the
    // next manual change.
    sheet.ManualEdits = false;
    if (refill)
        ProposeCallSheet(sheet, s);
}

bool IsAutoRestDate(const Schedule &s, double date)
{
    // A rest strip marks the day before its own computed date: with start 45000 and production day
    // 4 the strip computes to 45004 and the rest date is 45003.
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::RestDay) && SameDay(StripDate(s, i) - 1, date))
            return true;
    return false;
}

namespace {

// The shooting day (1 up) of the first scene on the date; 0 when none is shot then.
int ShootingDayOn(const Schedule &s, double date)
{
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene) && SameDay(StripDate(s, i), date))
            return ParseIntOr(s.strip(i, StripField::ShootDay), 0) + 1;
    return 0;
}

// The count is the highest shooting day and not a tally of dates: ShootDay values 0, 0, 1 and 3
// give 4.
int ShootingDayCount(const Schedule &s)
{
    int days = 0;
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene))
            days = std::max(days, ParseIntOr(s.strip(i, StripField::ShootDay), 0) + 1);
    return days;
}

double LastShootingDate(const Schedule &s)
{
    // With no scene strips the result stays -1, below any date from 0 up, so IsRestDate finds no
    // range to call rest days.
    double last = -1;
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene))
            last = std::max(last, std::floor(StripDate(s, i)));
    return last;
}

} // namespace

bool IsRestDate(const Schedule &s, double date)
{
    // Without a start date the strips would be dated from 0, and comparing them with a real date
    // would mean nothing.
    if (!ParseNumber(s.StartDate))
        return false;
    // This test comes before any look at the scenes, so an automatic rest day counts as one even
    // if a scene falls on it.
    if (IsAutoRestDate(s, date))
        return true;
    date = std::floor(date);
    // Both ends count: with start 45000 and scenes on 45000 and 45003, the dates 45001 and 45002
    // are rest days and 45004 is not. If the first scene comes after the start date, the days
    // before it are rest days as well.
    return ShootingDayOn(s, date) == 0 && date >= std::floor(StartNumber(s)) && date <= LastShootingDate(s);
}

QString DayOfDaysText(const Schedule &s, double date)
{
    // The rest mark wins over a day number, and AddDayOfShoot recognises a rest day by comparing
    // with this very text.
    if (IsRestDate(s, date))
        return RestDayMark;
    const int day = ShootingDayOn(s, date);
    return day == 0 ? QString() : QStringLiteral("Day %1 of %2").arg(day).arg(ShootingDayCount(s));
}

// ---------------------------------------------------------------- pick lists

std::vector<QStringList> SceneListRows(const Schedule &s, bool unshotOnly)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        // ShotMarks is indexed by strip and may be shorter than the board; a strip past its end
        // counts as not shot.
        if (unshotOnly && i < static_cast<int>(s.ShotMarks.size()) && s.ShotMarks[i])
            continue;
        rows.push_back(SceneRow(s, i));
    }
    // The placeholder has five cells like a real row, so the list has at least one row and its
    // columns can be read without a special case.
    if (rows.empty())
        rows.push_back({NoScenesText, QString(), QString(), QString(), QString()});
    return rows;
}

// The ID and description given here are the pair PickCast searches by, so both must be handed back
// unchanged.
std::vector<QStringList> CastListRows(const Schedule &s)
{
    std::vector<QStringList> rows;
    for (int e = 1; e <= s.ElementCount; ++e)
        if (s.element(e, ElementField::Category) == QLatin1String("1"))
            rows.push_back({s.element(e, ElementField::ElementID), s.element(e, ElementField::Description),
                            s.element(e, ElementField::ActorName)});
    return rows;
}

QStringList OtherListNames()
{
    QStringList names;
    // Categories 1 and 2 are left out because cast and extras have grids of their own.
    for (int c = 3; c <= 15; ++c)
        names << CategoryNames[c];
    return names;
}

bool PickScene(CallSheet &sheet, const Schedule &s, int row, const QString &sceneNo, QString *error)
{
    const int strip = FirstStripWithScene(s, sceneNo);
    // Everything is tested before the first write, so a failed pick leaves the row, the total and
    // the edit mark as they were. The error pointer may be null.
    if (strip == 0 || row < 0 || row >= sheet.Scenes.rowCount()) {
        if (error)
            *error = SceneNotFoundText;
        return false;
    }
    sheet.Scenes.Rows[row] = SceneRow(s, strip);
    sheet.markManual();
    // The new scene changes the page total at once. The cast, extras and other grids are not
    // refilled, so rows the user has edited there stay.
    DoTotalPages(sheet, s);
    return true;
}

bool PickCast(CallSheet &sheet, const Schedule &s, int row, const QString &id, const QString &description,
              QString *error)
{
    int found = 0;
    // ID and description must both match, and the search ends at the first element that has them.
    for (int e = 1; e <= s.ElementCount && !found; ++e)
        if (s.element(e, ElementField::ElementID) == id && s.element(e, ElementField::Description) == description)
            found = e;
    if (found == 0 || row < 0 || row >= sheet.Cast.rowCount()) {
        if (error)
            *error = CastNotFoundText;
        return false;
    }
    QStringList &cells = sheet.Cast.Rows[row];
    cells[0] = id + QStringLiteral(" - ") + description;
    cells[1] = s.element(found, ElementField::ActorName);
    // Call times already in the row are kept and only empty ones get the production's defaults.
    // The on-set and transport cells are not touched.
    if (cells[2].isEmpty())
        cells[2] = s.MakeupCall;
    if (cells[3].isEmpty())
        cells[3] = s.CostumeCall;
    sheet.markManual();
    return true;
}

void PickCategory(CallSheet &sheet, int row, const QString &name)
{
    // A row outside the grid is ignored without a message, and the sheet is then not marked as
    // edited.
    if (row < 0 || row >= sheet.Other.rowCount())
        return;
    sheet.Other.Rows[row][0] = name;
    sheet.markManual();
}

// ---------------------------------------------------------------- the template

namespace {

// The element numbers of the cast a strip carries, in element order.
QString CastNumbers(const Schedule &s, int strip)
{
    QStringList numbers;
    // Strip 0 is what FirstStripWithScene gives for a scene the schedule does not have; such a row
    // prints no cast numbers.
    if (strip == 0)
        return QString();
    for (int e = 1; e <= s.ElementCount; ++e)
        if (s.element(e, ElementField::Category) == QLatin1String("1") && s.IsAssigned(strip, e))
            numbers << s.element(e, ElementField::ElementID);
    return numbers.join(QStringLiteral(", "));
}

// The stored contact of the crew member a crew row describes ("position (name)").
QString CrewContact(const Schedule &s, const QString &description)
{
    if (description.isEmpty())
        return QString();
    // The match is on the whole text, so a crew row retyped by the user prints without a contact.
    // Of two identical contacts the first is used.
    for (int r = 1; r <= ContactRows; ++r)
        if (s.Contacts[r][0] + QStringLiteral(" (") + s.Contacts[r][1] + u')' == description)
            return s.Contacts[r][2];
    return QString();
}

// The heading of every later page: the title, the date and the day.
void AddPageHeading(Report &report, const Schedule &s, const CallSheet &sheet, const QString &day)
{
    report.AddNamedValue(QStringLiteral("HeadTitleField"), s.ProdTitle);
    report.AddNamedValue(QStringLiteral("HeadDateField"), FormatLocaleLongDate(sheet.Date));
    report.AddNamedValue(QStringLiteral("HeadDayField"), day);
}

// The day of the shoot and its pages; a rest day's sheet without scenes is marked instead (a
// sheet given scenes by hand on a rest day is no rest day's sheet).
void AddDayOfShoot(Report &report, const Schedule &s, const CallSheet &sheet)
{
    const QString day = DayOfDaysText(s, sheet.Date);
    // A rest date whose sheet has scenes shows neither the mark nor a day number but does print
    // its pages; a rest date with a blank scene grid shows the mark and no pages.
    const bool rest = day == RestDayMark && sheet.Scenes.isBlank();
    const QString shown = rest || day != RestDayMark ? day : QString();
    report.AddNamedValue(QStringLiteral("DayOfField"), shown);
    report.AddNamedValue(QStringLiteral("DayPagesField"), rest ? QString() : sheet.PagesText);
    report.AddNamedValue(QStringLiteral("RestDayField"), rest ? RestDayMark : QString());
    AddPageHeading(report, s, sheet, shown);
}

void AddScenes(Report &report, const Schedule &s, const CallSheet &sheet)
{
    auto add = [&](const char *name, const QString &value) { report.AddNamedValue(QLatin1String(name), value); };
    for (const QStringList &row : sheet.Scenes.Rows) {
        // Interior/exterior, set and cast numbers are not held in the sheet and are looked up
        // here. The other values are the row's own cells, so the user's changes to them print.
        const int strip = FirstStripWithScene(s, row.value(0));
        add("SceneField", row.value(0));
        add("LocationField", row.value(1));
        add("PagesField", row.value(2));
        add("DNField", row.value(3));
        // An empty value is still added when the strip is missing: each row gives each field one
        // value, so the nth value of a field belongs to the nth row.
        add("IEField", strip ? s.strip(strip, StripField::IntExt) : QString());
        add("SetField", strip ? s.strip(strip, StripField::Set) : QString());
        add("SynopsisField", row.value(4));
        add("CastNosField", CastNumbers(s, strip));
    }
}

void AddCrew(Report &report, const Schedule &s, const CallSheet &sheet)
{
    auto add = [&](const char *name, const QString &value) { report.AddNamedValue(QLatin1String(name), value); };
    // Rounded up, so the left column takes the odd row: of five crew rows, 0 to 2 go left, 3 and 4
    // right.
    const int h = (sheet.Crew.rowCount() + 1) / 2;
    for (int r = 0; r < sheet.Crew.rowCount(); ++r) {
        const QStringList &row = sheet.Crew.Rows[r];
        add(r < h ? "CrewField1" : "CrewField2", row.value(0));
        add(r < h ? "CrewPhoneField1" : "CrewPhoneField2", CrewContact(s, row.value(0)));
        add(r < h ? "CrewCallField1" : "CrewCallField2", row.value(1));
    }
}

} // namespace

// Production names and the address are taken from the schedule as it is now, while call times,
// weather and notes are the sheet's own, edits included.
void FillCallSheet(Report &report, const Schedule &s, const CallSheet &sheet)
{
    auto add = [&](const char *name, const QString &value) { report.AddNamedValue(QLatin1String(name), value); };
    add("PictureField", s.ProdTitle);
    // The address is stored as comma text; each of its values prints as a line of its own.
    add("AddressField", SplitCommaText(s.Address).join(ReportLineBreak));
    add("CompanyField", s.Company);
    add("DateField", FormatLocaleLongDate(sheet.Date));
    AddDayOfShoot(report, s, sheet);
    add("DirField", s.Director);
    add("ProdField", s.Producer);
    add("ADField", s.FirstAD);
    add("UPMField", s.ProdManager);
    add("UnitField", sheet.UnitCall);
    add("MakeupField", sheet.MakeupCall);
    add("CostumeField", sheet.CostumeCall);
    add("WeatherField", sheet.Weather);
    add("WrapField", sheet.Wrap);
    AddScenes(report, s, sheet);
    for (const QStringList &row : sheet.Cast.Rows) {
        add("ACharacterField", row.value(0));
        add("ANameField", row.value(1));
        add("AMakeupField", row.value(2));
        add("ACostumeField", row.value(3));
        add("AOnsetField", row.value(4));
        add("ATransportField", row.value(5));
    }
    for (const QStringList &row : sheet.Extras.Rows) {
        add("ExtraField", row.value(0));
        add("ExtraCallField", row.value(1));
    }
    // The extras and other elements print side by side: the extras column is padded.
    for (int r = sheet.Extras.rowCount(); r < sheet.Other.rowCount(); ++r) {
        // With two extras and five other elements this runs three times, giving both sides five
        // rows. When the extras are the longer list it does not run.
        add("ExtraField", QString());
        add("ExtraCallField", QString());
    }
    for (const QStringList &row : sheet.Other.Rows) {
        add("OtherField", row.value(0));
        add("OtherDescriptionField", row.value(1));
    }
    AddCrew(report, s, sheet);
    add("NotesField", sheet.Notes.join(ReportLineBreak));
}

// ---------------------------------------------------------------- the file

namespace {

// One value a line: a line break inside a value would shift every line after it.
QString OneLine(const QString &value)
{
    QString out = value;
    // The pair goes first, so that a Windows line break becomes one space and not two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

QString FileName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The order of the lines is the format: header, date, five single values, grid cells row by row,
// row counts, notes. ReadCallSheetFile takes them back by position, so a change here needs the
// same change there. A blank sheet gives 7 + 17 + 2 = 26 lines.
QByteArray CallSheetFileBytes(const CallSheet &sheet)
{
    QStringList lines{CallSheetFileHeader, FormatGeneral(sheet.Date), sheet.Weather, sheet.UnitCall,
                      sheet.CostumeCall, sheet.MakeupCall, sheet.Wrap};
    QStringList counts;
    for (const CallSheetGrid *grid : sheet.grids()) {
        for (const QStringList &row : grid->Rows)
            for (int c = 0; c < grid->Columns; ++c)
                lines << row.value(c);
        counts << QString::number(grid->rowCount());
    }
    // The row counts stand just before the notes, the last line: a reader that fills the
    // grids it shows and takes the notes from the last line passes over them.
    lines << CallSheetRowsTag + counts.join(u' ');
    // Written even when there are no notes, because the reader takes the last line as the notes
    // whatever it holds.
    lines << JoinCommaText(sheet.Notes);
    QByteArray out;
    for (const QString &line : lines)
        out += OneLine(line).toUtf8() + "\r\n";
    return out;
}

QString CallSheetSaveError(const QString &path)
{
    return QStringLiteral("Error saving call sheet file %1.").arg(FileName(path));
}

QString CallSheetBadHeaderError(const QString &path)
{
    return QStringLiteral("Incorrect or bad call sheet file (%1).").arg(FileName(path));
}

QString CallSheetReadError(const QString &path)
{
    return QStringLiteral("Error reading call sheet file %1.").arg(FileName(path));
}

QString SaveCallSheetFile(const CallSheet &sheet, const QString &path)
{
    const QByteArray bytes = CallSheetFileBytes(sheet);
    return SaveBytesSafely(path, bytes) ? QString() : CallSheetSaveError(path);
}

namespace {

// Every line of a call sheet file after its header.
CallSheetFileError ReadCallSheetLines(const QString &path, QStringList &lines)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return CallSheetFileError::Unreadable;
    // A call sheet holds a few hundred short lines; anything far larger is no call sheet.
    constexpr qint64 MaxCallSheetBytes = qint64(4) << 20;
    // The limit for a single line, 65536; the whole file may have 4194304 bytes.
    constexpr qsizetype MaxCallSheetLine = qsizetype(64) << 10;
    LineReader reader(file, MaxCallSheetBytes, MaxCallSheetLine);
    const std::optional<QString> header = reader.next();
    // A file that passes a size limit before its first line is read counts as no call sheet; other
    // read failures at this point are reported as unreadable.
    if (!header || *header != CallSheetFileHeader)
        return reader.failed() && !reader.tooLarge() ? CallSheetFileError::Unreadable : CallSheetFileError::BadHeader;
    while (const std::optional<QString> line = reader.next())
        lines << *line;
    // The loop ends both at the end of the file and on a failure, so the reader is asked which it
    // was. Past a good header, a size limit exceeded is also unreadable.
    return reader.failed() ? CallSheetFileError::Unreadable : CallSheetFileError::None;
}

// The grid lines end with the row counts when the file has them and they fit its lines
// exactly; a file written without them gives nothing, and its grids keep their sizes.
std::optional<std::vector<int>> SavedRowCounts(const CallSheet &sheet, const QStringList &gridLines)
{
    if (gridLines.isEmpty() || !gridLines.last().startsWith(CallSheetRowsTag))
        return std::nullopt;
    const QStringList words = gridLines.last().mid(CallSheetRowsTag.size()).split(u' ');
    const std::vector<const CallSheetGrid *> grids = sheet.grids();
    if (words.size() != static_cast<qsizetype>(grids.size()))
        return std::nullopt;
    std::vector<int> counts;
    qint64 cells = 0;
    for (size_t g = 0; g < grids.size(); ++g) {
        bool ok = false;
        const int rows = words[static_cast<qsizetype>(g)].toInt(&ok);
        // A grid has at least one row, and no grid can have more rows than the file has lines. The
        // upper limit also keeps a damaged count from making ReadGrids allocate a huge grid.
        if (!ok || rows < 1 || rows > gridLines.size())
            return std::nullopt;
        counts.push_back(rows);
        cells += qint64(rows) * grids[g]->Columns;
    }
    // The one line taken off is the count line itself. "Grid rows 2 3 1 4 1" means 10 + 18 + 2 + 8
    // + 2 = 40 cells, so 41 lines must be there.
    if (cells != gridLines.size() - 1)
        return std::nullopt;
    return counts;
}

// The grids filled row by row from their lines; missing lines leave empty cells.
void ReadGrids(CallSheet &sheet, QStringList gridLines)
{
    if (const std::optional<std::vector<int>> counts = SavedRowCounts(sheet, gridLines)) {
        // The count line has to go before the cells are read, as it is no cell. The lines are
        // passed by value so that this leaves the caller's list alone.
        gridLines.removeLast();
        const std::vector<CallSheetGrid *> grids = sheet.grids();
        for (size_t g = 0; g < grids.size(); ++g)
            grids[g]->Rows.assign((*counts)[g], grids[g]->blankRow());
    }
    // One running index crosses the grids, so their order and column counts must be those used in
    // writing. Lines beyond the last cell are ignored.
    qsizetype k = 0;
    for (CallSheetGrid *grid : sheet.grids())
        for (QStringList &row : grid->Rows)
            for (int c = 0; c < grid->Columns; ++c)
                row[c] = k < gridLines.size() ? gridLines[k++] : QString();
}

} // namespace

CallSheetFileError ReadCallSheetFile(CallSheet &sheet, const Schedule &s, const QString &path)
{
    QStringList lines;
    if (const CallSheetFileError error = ReadCallSheetLines(path, lines); error != CallSheetFileError::None)
        return error;
    const std::optional<double> date = lines.isEmpty() ? std::nullopt : ParseNumber(lines[0]);
    // The date must also be one the calendar has. Nothing in the sheet has been changed up to
    // here, so a file with a bad date leaves it as it was.
    if (!date || !DateFromNumber(*date))
        return CallSheetFileError::Unreadable;
    sheet.Date = std::floor(*date);
    // The order must match that in CallSheetFileBytes, with the costume call before the makeup
    // call.
    QString *boxes[] = {&sheet.Weather, &sheet.UnitCall, &sheet.CostumeCall, &sheet.MakeupCall, &sheet.Wrap};
    qsizetype k = 1;
    for (QString *box : boxes) {
        if (k >= lines.size())
            return CallSheetFileError::Unreadable;
        *box = lines[k++];
    }
    // The notes are the file's last line; the grid lines lie between.
    const QString notes = lines.size() > k ? lines.last() : QString();
    // The lines here no longer include the header. For a blank sheet there are 25: the date and
    // five values, then 18 for the grids and their counts, then the notes.
    ReadGrids(sheet, lines.size() > k ? lines.mid(k, lines.size() - k - 1) : QStringList());
    const QStringList newNotes = notes.isEmpty() ? QStringList() : SplitCommaText(notes);
    // As typing does, a change of the notes marks the sheet as edited.
    if (newNotes != sheet.Notes) {
        sheet.Notes = newNotes;
        // Called after sheet.Date has been set from the file, so the edits are tied to the file's
        // date.
        sheet.markManual();
    }
    // The total is not stored in the file; it is worked out from the open schedule, so the same
    // file can show another total once the schedule changes.
    DoTotalPages(sheet, s);
    return CallSheetFileError::None;
}

QString CallSheetFileMessage(CallSheetFileError error, const QString &path)
{
    switch (error) {
    case CallSheetFileError::None: return QString();
    case CallSheetFileError::BadHeader: return CallSheetBadHeaderError(path);
    case CallSheetFileError::Unreadable: break;
    }
    return CallSheetReadError(path);
}

QString OpenCallSheetFile(CallSheet &sheet, const Schedule &s, const QString &path)
{
    return CallSheetFileMessage(ReadCallSheetFile(sheet, s, path), path);
}

CallSheetFileError ReadCallSheetOverProposal(CallSheet &sheet, const Schedule &s, const QString &path)
{
    // A first read finds the file's date; only a file that is no call sheet stops here.
    CallSheet probe;
    // Reading into a separate sheet keeps the caller's sheet unchanged if the header is wrong.
    const CallSheetFileError first = ReadCallSheetFile(probe, s, path);
    if (first == CallSheetFileError::BadHeader)
        return first;
    // The proposal needs the file's date first, and the second read then lays the file's values
    // over it. After an unreadable first read the sheet is still proposed, for date 0 if none was
    // read, and the second read reports the error.
    StartCallSheet(sheet, s, probe.Date);
    ProposeCallSheet(sheet, s);
    return ReadCallSheetFile(sheet, s, path);
}

} // namespace kv
