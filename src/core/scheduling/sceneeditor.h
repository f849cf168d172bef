#pragma once

#include "core/scheduling/memotext.h"

#include "core/document/schedule.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kv {

// Rules of the scene breakdown editor: the page it shows for a strip, the lists of locations
// and sets, the working assignment flags and recording a scene in its three modes.

// SceneEditMode values.
namespace SceneEditModes {
enum : int { AddAtEnd = 1, Edit = 4, Insert = 9 };
}

inline const QString AddSceneCaption = QStringLiteral("add new scene");
inline const QString EditSceneCaption = QStringLiteral("edit scene");
inline const QString ApplySceneCaption = QStringLiteral("add / edit scene");

inline const QString ZeroLengthText = QStringLiteral(
    "Oops! Scene must be a minimum of 1/8ths of a page long. Please enter the correct number of "
    "pages / eights of a page.");
inline const QString SceneChangeQuestion = QStringLiteral(
    "You have made changes to this scene. Do you wish to save them before you proceed?");
inline const QString NoSceneToEditText =
    QStringLiteral("You need to select a scene strip before you can edit it.");
inline const QString NoInsertPlaceText =
    QStringLiteral("You need to select a strip before inserting a scene.");

// The spin limits of the length: room for the longest scenes an import measures.
constexpr int MaxWholePages = 99;
constexpr int MaxEighths = 7;

// The drop-down entries of the I/E and D/N lists and the strip values they stand for, in order.
inline const QStringList IntExtEntries = {QStringLiteral("INT"), QStringLiteral("EXT"), QStringLiteral("INT/EXT")};
inline const QStringList IntExtValues = {QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("I/E")};
inline const QStringList DayNightEntries = {QStringLiteral("DAY"), QStringLiteral("NIGHT"), QStringLiteral("DAWN"),
                                            QStringLiteral("DUSK")};
inline const QStringList DayNightValues = {QStringLiteral("D"), QStringLiteral("N"), QStringLiteral("DWN"),
                                           QStringLiteral("DSK")};

// A length as the two spin boxes show it.
struct PageLength {
    int Whole = 0;
    int Eighths = 1;
    friend bool operator==(const PageLength &, const PageLength &) = default;
};

// Splits a stored Pages text: whole pages cut off, the fraction in eighths rounded half to even,
// a fraction above 3 / linesPerPage never shown as 0; text that is no number gives 0 and 1/8.
// The spin limits apply (a rounded 8 shows as 7, more than 99 pages as 99).
PageLength SplitPages(const QString &pages, int linesPerPage);
// The Pages text of whole + eighths / 8, as the document writes decimals.
QString JoinPages(int whole, int eighths);

// Everything the page of the editor shows, apart from the elements.
struct ScenePage {
    QString SceneNo, ScriptPage, Location, Set, Sequence, Synopsis;
    PageLength Length;
    int IntExt = 0;    // index into IntExtEntries; -1 = no selection (counts as "I" in a new scene)
    int DayNight = 0;  // index into DayNightEntries; -1 = no selection (counts as "D" in a new scene)
    QStringList Notes;  // the lines of the notes memo
};

// The cleared page: empty texts, 0 and 1/8, INT and DAY.
ScenePage EmptyScenePage();
// The page of strip n; an I/E or D/N value the lists do not hold ("?" from an import) shows
// no entry.
ScenePage ScenePageOf(const Schedule &s, int strip);
// "New scene breakdown #" + the next breakdown number, or "Edit scene breakdown #" + the
// strip's own in mode 4.
QString SceneEditorCaption(const Schedule &s, int mode);


// The working assignment flags, indexed by element number 1..ElementCount (index 0 unused):
// the assignments of SelectedStrip in mode 4, none otherwise.
std::vector<bool> WorkingAssignments(const Schedule &s, int mode);
// The same for one strip.
std::vector<bool> StripAssignments(const Schedule &s, int strip);

// Does the text occur anywhere in the list's items joined by line breaks? (A plain,
// case-sensitive substring test, so HOUSE is found in OLD HOUSE.)
bool ListTextContains(const QStringList &items, const QString &text);
// Adds a non-empty text that the list's text does not yet contain, keeping the list sorted
// (case-insensitive, as the user's locale sorts). True when it was added.
bool AddToSortedList(QStringList &items, const QString &text);

// The location and set lists of every strip, in board order through the rule above.
struct SceneLists {
    QStringList Locations;
    QStringList Sets;
};
SceneLists CollectSceneLists(const Schedule &s);

// The element numbers of one category (1..15), in element-number order.
std::vector<int> CategoryElements(const Schedule &s, int category);
// Columns of the element grid: for categories 1..15 the descriptions of the elements whose
// working flag is set, in element-number order (index 0 unused).
std::vector<QStringList> ElementGridColumns(const Schedule &s, const std::vector<bool> &flags);

// Why a scene cannot be recorded in this mode, or empty when it can: the zero length, a full
// board when adding, no strip to insert before or to edit.
QString SceneRecordRefusal(const Schedule &s, int mode, const PageLength &length);

// Writes the page and the working flags into a strip (RecordStrip): the end of the board in
// mode 1, a new strip at SelectedStrip in mode 9, SelectedStrip in mode 4. In mode 4 a value
// the page shows as the strip's own page shows it is left exactly as stored (a length of more
// than 99 pages or between eighths, an I/E of "?", the notes' quoting, the order of the
// elements), so only what the user changed is written. Clears
// SelectedElement, calls SetModified and asks for the controls and the board. Returns the strip
// written, or 0 when refused (SceneRecordRefusal); no undo step.
int RecordStrip(Schedule &s, int mode, const ScenePage &page, const std::vector<bool> &flags);

// What OK and Apply did.
struct SceneRecordResult {
    int Strip = 0;     // the strip written, 0 when refused
    QString Message;   // the error to show when refused
    bool recorded() const { return Strip > 0; }
};

// OK: the undo step ("edit scene" in mode 4, else "add new scene"), the scene, SetModified; in
// mode 1 the board scrolls to show the new scene. Nothing changes when refused.
SceneRecordResult SceneOK(Schedule &s, int mode, const ScenePage &page, const std::vector<bool> &flags);
// Apply: the undo step "add / edit scene", the scene, SetModified.
SceneRecordResult SceneApply(Schedule &s, int mode, const ScenePage &page, const std::vector<bool> &flags);

// "Prev strip" and "Next strip": the scene strip found and the buttons' states afterwards.
struct SceneStep {
    int Found = 0;  // 0 when there is no further scene strip that way
    bool PrevEnabled = false;
    bool NextEnabled = false;
};
SceneStep StepToScene(const Schedule &s, int from, bool forward);
// Makes the strip the selection and scrolls the board to it.
void SelectSceneStrip(Schedule &s, int strip);

} // namespace kv
