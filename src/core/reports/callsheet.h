#pragma once

// The call sheet of one date: its proposal from the schedule, the user's edits through the grid
// keys and pick lists, its file and its template values. Widget-free; the dialog shows and
// edits a CallSheet and calls these.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv {

class Report;
class Schedule;

// A string grid's data rows (row 1 down); a grid with no data keeps one blank row.
struct CallSheetGrid {
    explicit CallSheetGrid(int columns = 1) : Columns(columns) { clear(); }
    int Columns;
    std::vector<QStringList> Rows;

    int rowCount() const { return static_cast<int>(Rows.size()); }
    void clear() { Rows.assign(1, blankRow()); }
    QStringList blankRow() const;
    bool isBlank() const;  // only the one blank row
    // The first row found fills the blank row 1; later ones are appended.
    void add(const QStringList &row);
    // Delete: the rows top..bottom (0-based data rows) go; with only one row its cells empty.
    void deleteRows(int top, int bottom);
    // Insert: a blank row at this data row; the rows from there move down.
    void insertRow(int row);
};

inline const QStringList SceneGridHeadings{"Scene", "Location", "Pages", "D/N", "Synopsis"};
inline const QStringList CastGridHeadings{"Character", "Name", "Makeup", "Costume", "On set", "Transport"};
inline const QStringList ExtrasGridHeadings{"Description", "Call"};
inline const QStringList CrewGridHeadings{"Description", "Call"};
inline const QStringList OtherGridHeadings{"Type", "Description"};

struct CallSheet {
    double Date = 0;  // the picked date, a whole date number
    QString Weather, UnitCall, CostumeCall, MakeupCall, Wrap;
    CallSheetGrid Scenes{5}, Cast{6}, Extras{2}, Crew{2}, Other{2};
    QStringList Notes;
    QString PagesText = QStringLiteral("Total pages: ");
    bool ManualEdits = false;
    double SheetDate = 0;

    // The grids in file order: scenes, cast, extras, crew, other.
    std::vector<CallSheetGrid *> grids() { return {&Scenes, &Cast, &Extras, &Crew, &Other}; }
    std::vector<const CallSheetGrid *> grids() const { return {&Scenes, &Cast, &Extras, &Crew, &Other}; }
    // A manual change: the sheet's edits belong to the picked date.
    void markManual() { ManualEdits = true, SheetDate = Date; }
};

// The date number of a day (whole number of days since 30 December 1899).
double DateNumberOf(const QDate &date);

// The date the sheet opens on: the first day from `from` on that has scenes on the board (so
// a rest day gives way to the next shooting day); `from` itself when none is shot that late,
// or without a start date.
double NextShootingDate(const Schedule &s, double from);
// As the dialog shows: call times from the production details, no notes, no weather, the date.
void StartCallSheet(CallSheet &sheet, const Schedule &s, double date);
// The scenes of the date, their notes, the page total.
void UpdateSheet(CallSheet &sheet, const Schedule &s);
// Cast, extras and other elements of the sheet's scenes, and the crew from the contacts.
void UpdateElementLists(CallSheet &sheet, const Schedule &s);
// "Total pages: " and the pages of the sheet's scenes (nothing after it for none).
void DoTotalPages(CallSheet &sheet, const Schedule &s);
// UpdateSheet, UpdateElementLists and DoTotalPages: the proposal for the sheet's date.
void ProposeCallSheet(CallSheet &sheet, const Schedule &s);

// Picking a date: whether the manual-edit question must be asked first.
bool DateChangeAsks(const CallSheet &sheet, double newDate);
inline const QString ManualEditsQuestion = QStringLiteral(
    "You have manually entered some information for the previous date.\n\nDo you want to clear this and "
    "automatically update the sheet? Click No to just change the date.");
// Sets the new date; refill true (no question, or Yes) proposes the sheet anew, false (No)
// keeps the sheet as it is.
void ChangeCallSheetDate(CallSheet &sheet, const Schedule &s, double newDate, bool refill);
// Is some automatic rest day on this date?
bool IsAutoRestDate(const Schedule &s, double date);
// A date the schedule shoots nothing on: an automatic rest day, or a day without scenes between
// the start date and the last shooting day.
bool IsRestDate(const Schedule &s, double date);
inline const QString RestDayMark = QStringLiteral("REST DAY - NO SHOOTING");
// "Day N of M" for a shooting date (N its shooting day, M the schedule's shooting days), the
// rest-day mark for a rest date, empty for a date past the schedule.
QString DayOfDaysText(const Schedule &s, double date);
inline const QString RestDayPickedText =
    QStringLiteral("The date you have picked has beem marked as a rest day under Auto-rest days.");

// ---- pick lists ----
// The scene list: every scene strip in board order (SceneNo, Location, pages, DayNight,
// Synopsis), leaving out those marked as shot when unshotOnly; "- NO SCENES -" when none.
std::vector<QStringList> SceneListRows(const Schedule &s, bool unshotOnly);
inline const QString NoScenesText = QStringLiteral("- NO SCENES -");
// CList: ElementID, Description, ActorName of each cast element.
std::vector<QStringList> CastListRows(const Schedule &s);
// OList: the names of categories 3 to 15.
QStringList OtherListNames();

inline const QString SceneNotFoundText = QStringLiteral("Error finding the specified scene.");
inline const QString CastNotFoundText = QStringLiteral("Internal error finding the specified cast member.");
// The picks; false (error set, sheet unchanged) when nothing matches.
bool PickScene(CallSheet &sheet, const Schedule &s, int row, const QString &sceneNo, QString *error);
bool PickCast(CallSheet &sheet, const Schedule &s, int row, const QString &id, const QString &description,
              QString *error);
void PickCategory(CallSheet &sheet, int row, const QString &name);

// ---- the template ----
void FillCallSheet(Report &report, const Schedule &s, const CallSheet &sheet);

// ---- the file ----
inline const QString CallSheetFileHeader = QStringLiteral("Kelvandrossa call sheet file V1");
inline const QString CallSheetOpenTitle = QStringLiteral("Open call sheet");
inline const QString CallSheetSaveTitle = QStringLiteral("Save call sheet");
inline const QString CallSheetFilter = QStringLiteral("Call sheets (*.kvc);;All files (*.*)");
// The line before the notes: the rows of each grid in file order ("Grid rows 2 3 1 4 1"), so
// that a sheet reads back whole whatever the grids of the reading window hold.
inline const QString CallSheetRowsTag = QStringLiteral("Grid rows ");
QByteArray CallSheetFileBytes(const CallSheet &sheet);
// Written through a temporary file, so a failed save leaves the old file whole. Empty when
// done, else the message.
QString SaveCallSheetFile(const CallSheet &sheet, const QString &path);
QString CallSheetSaveError(const QString &path);
QString CallSheetBadHeaderError(const QString &path);
QString CallSheetReadError(const QString &path);
enum class CallSheetFileError { None, BadHeader, Unreadable };
// Reads into the sheet, each grid in the rows the file says it has (a file without row counts:
// in the number of rows it has now). A file that is no regular file is unreadable; a bad
// header changes nothing; a failure part-way keeps what was read.
CallSheetFileError ReadCallSheetFile(CallSheet &sheet, const Schedule &s, const QString &path);
// The message of a failed read; empty for None.
QString CallSheetFileMessage(CallSheetFileError error, const QString &path);
// ReadCallSheetFile with its message: empty when done.
QString OpenCallSheetFile(CallSheet &sheet, const Schedule &s, const QString &path);
// The file read over the proposal for the file's own date, so that a sheet saved with the
// proposal's grid sizes reads back whole (what printing a saved sheet does).
CallSheetFileError ReadCallSheetOverProposal(CallSheet &sheet, const Schedule &s, const QString &path);

} // namespace kv
