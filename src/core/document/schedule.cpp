/*
 * Keeps the working state of a shooting schedule and the basic edits on it. Strips and elements
 * sit in tables of fixed size counted from 1, and the strip edits move records so that
 * 1..StripCount has no gaps. Those edits neither mark the document as changed nor renumber its
 * days; SetModified does both, the latter through RecalcDays, which in turn drops the old rest
 * days with RemoveStripsOfType. Captions, status texts and scroll changes go out through
 * m_listener.
 */
#include "core/document/schedule.h"

#include "core/document/assignmentlist.h"
#include "core/document/textutil.h"

#include <algorithm>
#include <limits>

namespace kv {

const std::array<QString, 16> CategoryNames = {
    QString(),           QStringLiteral("Cast"),       QStringLiteral("Extras"),
    QStringLiteral("Stunts"),   QStringLiteral("Vehicles"),   QStringLiteral("Props"),
    QStringLiteral("Art Dept."), QStringLiteral("Animals"),   QStringLiteral("Costume"),
    QStringLiteral("Makeup"),   QStringLiteral("Special FX"), QStringLiteral("Sound"),
    QStringLiteral("Camera"),   QStringLiteral("Lighting"),   QStringLiteral("Grip"),
    QStringLiteral("Other")};

// Matched to CategoryNames by position, so both must change together: index 5 is "Props" there and
// "Prp" here, and index 0 is blank in both.
const std::array<QString, 16> CategoryAbbrevs = {
    QString(),            QStringLiteral("Cst"), QStringLiteral("Ext"), QStringLiteral("Snt"),
    QStringLiteral("Veh"), QStringLiteral("Prp"), QStringLiteral("Art"), QStringLiteral("Anm"),
    QStringLiteral("Cos"), QStringLiteral("MUp"), QStringLiteral("FX"),  QStringLiteral("Snd"),
    QStringLiteral("Cam"), QStringLiteral("Lts"), QStringLiteral("Grp"), QStringLiteral("Oth")};

// The product is formed in 64 bits: 40000 minutes make 2,400,000,000 ms, which is cut to
// 2,147,483,647. A negative count gives 0.
int AutosaveIntervalMs(int minutes)
{
    // A hand-edited settings file may hold any number; the timer takes at most INT_MAX ms.
    const qint64 ms = qint64(std::max(0, minutes)) * 60000;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

// One slot more than the limits, because strip MaxStrips and element MaxElements are themselves
// valid indexes.
Schedule::Schedule()
    : Strips(MaxStrips + 1), ElementTable(MaxElements + 1), ShotMarks(MaxStrips + 1, 0)
{
}

// Takes over document, view state and preferences, but leaves m_listener as it is and tells it
// nothing. A new member that belongs to the document has to be added here by hand, or copies will
// lack it.
void Schedule::CopyTablesFrom(const Schedule &o)
{
    if (&o == this)
        return;
    Strips = o.Strips;
    StripCount = o.StripCount;
    ElementTable = o.ElementTable;
    ElementCount = o.ElementCount;
    ShotMarks = o.ShotMarks;
    Contacts = o.Contacts;

    FileVersion = o.FileVersion;
    ProdTitle = o.ProdTitle, Company = o.Company, ScriptBy = o.ScriptBy, StartDate = o.StartDate;
    Address = o.Address, Producer = o.Producer, Director = o.Director, FirstAD = o.FirstAD;
    ProdManager = o.ProdManager, Reference = o.Reference, PreparedBy = o.PreparedBy;
    LogoFile = o.LogoFile;
    UnitCall = o.UnitCall, CostumeCall = o.CostumeCall, MakeupCall = o.MakeupCall;
    WrapTime = o.WrapTime;

    Zoom = o.Zoom;
    RestDayRule = o.RestDayRule;
    Holidays = o.Holidays;
    LastBreakdownNo = o.LastBreakdownNo;
    HoldDays = o.HoldDays;

    FileName = o.FileName;
    Modified = o.Modified;
    SceneEditMode = o.SceneEditMode;
    BannerMode = o.BannerMode;
    LinesPerPage = o.LinesPerPage;
    DividerCount = o.DividerCount;
    BannerCount = o.BannerCount;
    SelectedStrip = o.SelectedStrip;
    SelectionEnd = o.SelectionEnd;
    SelectedElement = o.SelectedElement;
    CurrentCategory = o.CurrentCategory;
    HoverStrip = o.HoverStrip;
    PrintScale = o.PrintScale;

    HScrollPos = o.HScrollPos;
    VScrollPos = o.VScrollPos;
    HeadingHeight = o.HeadingHeight;

    Prefs = o.Prefs;
}

// Null selects the built-in m_nullListener, so the other methods can call m_listener without a
// check.
void Schedule::setListener(ScheduleListener *listener)
{
    m_listener = listener ? listener : &m_nullListener;
}

// Prefs is not reset, as the autosave interval is taken from it.
void Schedule::InitAll()
{
    SceneEditMode = 0;
    FileVersion = QStringLiteral("1.0");
    ProdTitle.clear(), Company.clear(), ScriptBy.clear(), StartDate.clear(), Address.clear();
    Producer.clear(), Director.clear(), FirstAD.clear(), ProdManager.clear();
    Reference.clear(), PreparedBy.clear(), LogoFile.clear(), FileName.clear();
    UnitCall = QStringLiteral("8:00 am");
    CostumeCall = QStringLiteral("7:45 am");
    MakeupCall = QStringLiteral("7:00 am");
    WrapTime = QStringLiteral("6:00 pm");

    m_listener->autosaveIntervalChanged(AutosaveIntervalMs(Prefs.AutosaveMinutes));

    Zoom = 1.0;
    HeadingHeight = 16 * 18;
    LinesPerPage = 56;

    SelectedStrip = SelectionEnd = 0;
    SelectedElement = -1;
    HoverStrip = 0;
    PrintScale = 1.0;
    RestDayRule.clear();
    Holidays.clear();
    LastBreakdownNo = 0;
    DividerCount = BannerCount = 0;
    HoldDays = 10;

    m_listener->sceneListsCleared();

    // Clears the full tables rather than only the slots in use, so no old text remains past the
    // counts.
    for (int i = 1; i <= MaxStrips; ++i) {
        Strips[i] = Record{};
        ShotMarks[i] = 0;
    }
    for (int i = 1; i <= MaxElements; ++i)
        ElementTable[i] = Record{};
    StripCount = ElementCount = 0;
    HScrollPos = VScrollPos = 0;
    ClearUndo();

    m_listener->processEvents();
    SetScrolls();
    m_listener->zoomChanged();

    UpdateCaption();
    m_listener->statusText(0, QStringLiteral("New file."));
    m_listener->statusText(1, QString());
    ClearModified();
    // Called directly, not through SetModified, so the new document stays unmodified.
    RecalcDays();
    m_listener->updateControls();
}

// To be called after an edit. The recalculation takes out and puts back rest-day strips, so a
// strip number held across this call may then mean another strip.
void Schedule::SetModified()
{
    Modified = true;
    m_listener->statusText(3, QStringLiteral("Modified"));
    RecalcDays();
    m_listener->updateControls();
}

void Schedule::ClearModified()
{
    Modified = false;
    m_listener->statusText(3, QString());
    m_listener->updateControls();
}

QString Schedule::Caption() const
{
    return QStringLiteral("Kelvandrossa - ") + ProdTitle + QStringLiteral("  (") + FileName + QStringLiteral(") ");
}

void Schedule::UpdateCaption()
{
    m_listener->captionChanged(Caption());
}

// Closes the gaps in one pass, keeping the order. With types 1, 3, 2, 3 and "3" removed, strip 3
// moves to slot 2, slots 3 and 4 are blanked and StripCount becomes 2. The type is compared in
// every round, so it must not refer to a field of a strip that moves.
void Schedule::RemoveStripsOfType(const QString &type)
{
    int kept = 0;
    for (int i = 1; i <= StripCount; ++i) {
        if (Strips[i][StripField::StripType] == type)
            continue;
        ++kept;
        if (kept != i)
            Strips[kept] = std::move(Strips[i]);
    }
    for (int i = kept + 1; i <= StripCount; ++i)
        Strips[i] = Record{};
    StripCount = kept;
    SetScrolls();
}

// Opens a blank strip at p; p = StripCount + 1 appends. A full table or a p out of range returns
// false with nothing changed.
bool Schedule::InsertStrip(int p)
{
    if (StripCount >= MaxStrips || p < 1 || p > StripCount + 1)
        return false;
    // Runs from the end down, so each strip has left its slot before another moves in: with 3
    // strips and p = 2, 3 goes to 4, then 2 to 3.
    for (int i = StripCount; i >= p; --i)
        Strips[i + 1] = std::move(Strips[i]);
    Strips[p] = Record{};
    ++StripCount;
    return true;
}

// The record must not be one of this table's own strips, since the shift may move its text away
// before it is copied.
bool Schedule::InsertStrip(int p, const Record &record)
{
    if (!InsertStrip(p))
        return false;
    Strips[p] = record;
    return true;
}

// Limits the range to existing strips; an empty range does nothing. Deleting 2..3 of 5 moves
// strips 4 and 5 to 2 and 3 and blanks slots 4 and 5.
void Schedule::DeleteStrips(int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, StripCount);
    if (first > last)
        return;
    const int k = last - first + 1;
    for (int i = last + 1; i <= StripCount; ++i)
        Strips[i - k] = std::move(Strips[i]);
    for (int i = StripCount - k + 1; i <= StripCount; ++i)
        Strips[i] = Record{};
    StripCount -= k;
}

bool Schedule::IsAssigned(int strip, int element) const
{
    return AssignmentListHas(Strips[strip][StripField::Elements], element);
}

// Adds at the end of the comma list, so "7" becomes "7,12"; an element already listed is not added
// twice.
void Schedule::AssignElement(int strip, int element)
{
    QString &list = Strips[strip][StripField::Elements];
    if (list.isEmpty()) {
        list = QString::number(element);
        return;
    }
    if (IsAssigned(strip, element))
        return;
    list += QLatin1Char(',') + QString::number(element);
}

void Schedule::UnassignElement(int strip, int element)
{
    QString &list = Strips[strip][StripField::Elements];
    // Leaves the list's text untouched when there is nothing to remove, instead of splitting and
    // rejoining it.
    if (!IsAssigned(strip, element))
        return;
    QStringList entries = SplitCommaText(list);
    // Drops every entry that names the element, so duplicates go too.
    entries.removeIf([element](const QString &e) { return AssignmentEntryElement(e) == element; });
    list = JoinCommaText(entries);
}

// Brings both positions back within their limits after the board has changed size. The listener is
// told even when neither position moved, because the ranges may have.
void Schedule::SetScrolls()
{
    HScrollPos = std::clamp(HScrollPos, HScrollMin(), HScrollMax());
    VScrollPos = std::clamp(VScrollPos, VScrollMin(), VScrollMax());
    m_listener->scrollRangesChanged();
}

void Schedule::SetHScroll(int pos)
{
    HScrollPos = std::clamp(pos, HScrollMin(), HScrollMax());
    m_listener->scrollRangesChanged();
}

void Schedule::SetVScroll(int pos)
{
    VScrollPos = std::clamp(pos, VScrollMin(), VScrollMax());
    m_listener->scrollRangesChanged();
}

// Strip 0 means none, as strips start at 1; for elements the mark is -1. The listener is not told.
void Schedule::ClearSelection()
{
    SelectedStrip = SelectionEnd = 0;
    SelectedElement = -1;
}

} // namespace kv
