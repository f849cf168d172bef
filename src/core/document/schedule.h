#pragma once

#include "core/document/record.h"
#include "core/document/schedulelistener.h"
#include "core/document/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <iterator>
#include <memory>
#include <vector>

namespace kv {

// The records of one undo level, read-only. A record that did not change since the level
// before is shared with it rather than copied, so ten levels of a small edit cost little more
// than one; the strings inside are shared with the live tables (implicit sharing).
class UndoRecords {
public:
    using Shared = std::shared_ptr<const Record>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record *;
        using reference = const Record &;
        const_iterator() = default;
        explicit const_iterator(std::vector<Shared>::const_iterator it) : m_it(it) {}
        const Record &operator*() const { return **m_it; }
        const Record *operator->() const { return m_it->get(); }
        const_iterator &operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_it; return old; }
        bool operator==(const const_iterator &other) const { return m_it == other.m_it; }
    private:
        std::vector<Shared>::const_iterator m_it;
    };

    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    const Record &operator[](size_t i) const { return *m_records[i]; }
    const Shared &shared(size_t i) const { return m_records[i]; }
    const_iterator begin() const { return const_iterator(m_records.begin()); }
    const_iterator end() const { return const_iterator(m_records.end()); }
    // Equal records, shared or not.
    bool operator==(const UndoRecords &other) const;

    // Takes the records [first, last) of a table; those whose strings are still the very
    // strings of a record of `previous` share that record.
    void take(const Record *first, const Record *last, const UndoRecords *previous);
    // Drops the records but keeps the buffer for the next level.
    void clear() { m_records.clear(); }
    // Undo: puts the records into table[0..size) and empties this level.
    void restoreInto(Record *table);

private:
    std::vector<Shared> m_records;
};

// The crew contacts of the production details: rows 1..50 of four values (row 0 unused).
using ContactTable = std::array<std::array<QString, ContactValues>, ContactRows + 1>;

// The document-wide values an undo level keeps beside the tables: those the start date, rest
// days, hold days and production details commands change, so that Undo takes them back too.
struct UndoValues {
    QString StartDate, RestDayRule, Holidays;
    int HoldDays = 10;
    QString ProdTitle, Company, ScriptBy, Address, Producer, Director, FirstAD, ProdManager,
        Reference, PreparedBy, LogoFile, UnitCall, CostumeCall, MakeupCall, WrapTime;
    ContactTable Contacts;
};

// One undo (or redo) snapshot: both tables with their counts, the scroll positions,
// LastBreakdownNo and the document-wide values. A level never changes once taken.
struct UndoLevel {
    UndoRecords Strips;    // strips 1..StripCount at index 0..StripCount-1
    UndoRecords Elements;  // elements 1..ElementCount likewise
    int StripCount = 0;
    int ElementCount = 0;
    int HScrollPos = 0;
    int VScrollPos = 0;
    int LastBreakdownNo = 0;
    UndoValues Values;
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
    ContactTable Contacts;  // rows 1..50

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
    QString Holidays;  // line 19: comma text of ISO dates and ranges (core/document/datelist.h)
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

    // Shooting days: day numbers, dates, page totals and automatic rest days. A rest day that
    // does not fit is reported (listener message) once per run, after the tables are whole.
    void RecalcDays();
    // True while RecalcDays rebuilds the strip table: a paint must not read it then.
    bool Rebuilding() const { return m_rebuilding; }

    // Undo history, and the redo history of the steps undone since the last new step.
    void SaveUndo(const QString &caption);  // a new step also empties the redo history
    void Undo();
    void Redo();
    void ClearUndo();  // both histories
    // For a change that takes no undo step: a redo would overwrite it.
    void ClearRedo();
    int UndoDepth() const { return m_undoDepth; }
    QString UndoCaption() const;  // caption of the newest level, empty when none
    const UndoLevel &UndoAt(int level) const { return m_undo[level]; }
    int RedoDepth() const { return m_redoDepth; }
    QString RedoCaption() const;  // caption of the step Redo would do again, empty when none
    const UndoLevel &RedoAt(int level) const { return m_redo[level]; }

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
    void RestoreLevel(UndoLevel &level);
    void RestoreDone();

    ScheduleListener m_nullListener;
    ScheduleListener *m_listener = &m_nullListener;
    std::array<UndoLevel, UndoLevels> m_undo;
    int m_undoDepth = 0;
    std::array<UndoLevel, UndoLevels> m_redo;
    int m_redoDepth = 0;
    std::vector<Record> m_scratch;  // working table of RecalcDays
    bool m_rebuilding = false;
};

} // namespace kv
