#pragma once

#include "core/document/record.h"
#include "core/document/schedulelistener.h"
#include "core/document/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kv {

// One undo snapshot: both tables with their counts, the scroll positions and LastBreakdownNo.
// Strings are shared with the live tables (implicit sharing); a level never changes once taken.
struct UndoLevel {
    std::vector<Record> Strips;    // strips 1..StripCount at index 0..StripCount-1
    std::vector<Record> Elements;  // elements 1..ElementCount likewise
    int StripCount = 0;
    int ElementCount = 0;
    int HScrollPos = 0;
    int VScrollPos = 0;
    int LastBreakdownNo = 0;
    QString Caption;
};

extern const std::array<QString, 16> CategoryNames;    // 1-based: 1 "Cast" ... 15 "Other"
extern const std::array<QString, 16> CategoryAbbrevs;  // 1-based: 1 "Cst" ... 15 "Oth"

// Autosave timer interval for a number of minutes (0 = off), kept within the timer's range.
int AutosaveIntervalMs(int minutes);

// The one open schedule: its tables, values and the shared routines that act on them.
class Schedule {
public:
    Schedule();
    // A copy would point at the original's listener: snapshots copy through CopyTablesFrom.
    Schedule(const Schedule &) = delete;
    Schedule &operator=(const Schedule &) = delete;

    // Takes the other schedule's tables and every value beside them (production details, file
    // values, document and view state, preferences). This schedule keeps its own listener and
    // undo history, and nothing is announced. For snapshots in tests and benchmarks.
    void CopyTablesFrom(const Schedule &other);

    void setListener(ScheduleListener *listener);
    ScheduleListener &listener() const { return *m_listener; }

    // ---- tables (1-based; index 0 unused) ----
    std::vector<Record> Strips;        // MaxStrips + 1 records
    int StripCount = 0;
    std::vector<Record> ElementTable;  // MaxElements + 1 records
    int ElementCount = 0;
    std::vector<unsigned char> ShotMarks;  // MaxStrips + 1 flags
    std::array<std::array<QString, ContactValues>, ContactRows + 1> Contacts;  // rows 1..50

    // ---- production details ----
    QString FileVersion = QStringLiteral("1.0");
    QString ProdTitle, Company, ScriptBy, StartDate, Address, Producer, Director, FirstAD,
        ProdManager, Reference, PreparedBy, LogoFile;
    QString UnitCall = QStringLiteral("8:00 am");
    QString CostumeCall = QStringLiteral("7:45 am");
    QString MakeupCall = QStringLiteral("7:00 am");
    QString WrapTime = QStringLiteral("6:00 pm");

    // ---- schedule settings (in the file) ----
    double Zoom = 1.0;
    QString RestDayRule;
    int LastBreakdownNo = 0;
    int HoldDays = 10;

    // ---- document state ----
    QString FileName;
    bool Modified = false;
    int SceneEditMode = 0;
    int BannerMode = 0;
    int LinesPerPage = 56;
    int DividerCount = 0;
    int BannerCount = 0;
    int SelectedStrip = 0;
    int SelectionEnd = 0;
    int SelectedElement = -1;
    int CurrentCategory = 0;
    int HoverStrip = 0;
    double PrintScale = 1.0;

    // ---- board view state kept with the document ----
    int HScrollPos = 0;  // first visible strip
    int VScrollPos = 0;  // first visible element row
    int HeadingHeight = 16 * 18;  // recorded by the board painter for hit testing

    // ---- user preferences (settings file) ----
    Settings Prefs;

    // ---- shared routines ----
    void InitAll();
    void SetModified();
    void ClearModified();
    void UpdateCaption();
    QString Caption() const;

    void RemoveStripsOfType(const QString &type);
    // Opens a cleared record at position p (1..StripCount+1); false when the table is full.
    bool InsertStrip(int p);
    bool InsertStrip(int p, const Record &record);
    void DeleteStrips(int first, int last);

    void AssignElement(int strip, int element);
    bool IsAssigned(int strip, int element) const;
    void UnassignElement(int strip, int element);

    // Shooting days: day numbers, dates, page totals and automatic rest days.
    void RecalcDays();

    // Undo history.
    void SaveUndo(const QString &caption);
    void Undo();
    void ClearUndo();
    int UndoDepth() const { return m_undoDepth; }
    QString UndoCaption() const;  // caption of the newest level, empty when none
    const UndoLevel &UndoAt(int level) const { return m_undo[level]; }

    // Scroll ranges: min 1 and max the count, or 0 and 0 for an empty table.
    int HScrollMin() const { return StripCount > 0 ? 1 : 0; }
    int HScrollMax() const { return StripCount; }
    int VScrollMin() const { return ElementCount > 0 ? 1 : 0; }
    int VScrollMax() const { return ElementCount; }
    void SetScrolls();
    void SetHScroll(int pos);
    void SetVScroll(int pos);

    // Selection helpers.
    void ClearSelection();
    bool HasStripSelection() const { return SelectedStrip > 0; }
    bool HasElementSelection() const { return SelectedElement > 0; }

    // Field access with the numbering of the tables.
    QString &strip(int n, int field) { return Strips[n][field]; }
    const QString &strip(int n, int field) const { return Strips[n][field]; }
    QString &element(int n, int field) { return ElementTable[n][field]; }
    const QString &element(int n, int field) const { return ElementTable[n][field]; }
    bool isStripType(int n, const QString &type) const { return Strips[n][StripField::StripType] == type; }

private:
    ScheduleListener m_nullListener;
    ScheduleListener *m_listener = &m_nullListener;
    std::array<UndoLevel, UndoLevels> m_undo;
    int m_undoDepth = 0;
    std::vector<Record> m_scratch;  // working table of RecalcDays
};

} // namespace kv
