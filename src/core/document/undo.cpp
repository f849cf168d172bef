#include "core/document/schedule.h"

#include <algorithm>
#include <unordered_map>

namespace kv {

namespace {

// Two records hold the very same strings: same buffers, same lengths. While a level holds a
// record its buffers stay alive, so a live string at the same address is that string, unedited
// (an edit of a shared string detaches it to a new buffer).
bool SameStrings(const Record &a, const Record &b)
{
    for (int k = 0; k < FieldCount; ++k) {
        if (a[k].constData() != b[k].constData() || a[k].size() != b[k].size()
            || a[k].isNull() != b[k].isNull())
            return false;
    }
    return true;
}

// Two records hold equal texts (a rule may write a field again with the text it had).
bool SameTexts(const Record &a, const Record &b)
{
    for (int k = 0; k < FieldCount; ++k) {
        if (a[k].isNull() != b[k].isNull() || a[k] != b[k])
            return false;
    }
    return true;
}

size_t StringsKey(const Record &r)
{
    size_t key = 0;
    for (const QString &field : r)
        key = (key ^ reinterpret_cast<size_t>(field.constData()) ^ size_t(field.size()))
              * 0x9E3779B97F4A7C15ull;
    return key;
}

// Drops a level's records but keeps its buffers, so the next snapshot need not allocate.
void Release(UndoLevel &level)
{
    level.Strips.clear();
    level.Elements.clear();
    level.Values = UndoValues{};
    level.Caption.clear();
}

using History = std::array<UndoLevel, UndoLevels>;

// A new level on top of a history: the others move one down by swapping their buffers, and
// the oldest one comes round to the top to be overwritten.
UndoLevel &Push(History &levels, int &depth)
{
    if (depth < UndoLevels)
        ++depth;
    std::rotate(levels.begin(), levels.end() - 1, levels.end());
    return levels[0];
}

// Drops the top level; the others move one up.
void Pop(History &levels, int &depth)
{
    std::rotate(levels.begin(), levels.begin() + 1, levels.end());
    Release(levels[UndoLevels - 1]);
    --depth;
}

UndoValues ValuesOf(const Schedule &s)
{
    UndoValues v;
    v.StartDate = s.StartDate, v.RestDayRule = s.RestDayRule, v.HoldDays = s.HoldDays;
    v.Holidays = s.Holidays;
    v.ProdTitle = s.ProdTitle, v.Company = s.Company, v.ScriptBy = s.ScriptBy, v.Address = s.Address;
    v.Producer = s.Producer, v.Director = s.Director, v.FirstAD = s.FirstAD;
    v.ProdManager = s.ProdManager, v.Reference = s.Reference, v.PreparedBy = s.PreparedBy;
    v.LogoFile = s.LogoFile, v.UnitCall = s.UnitCall, v.CostumeCall = s.CostumeCall;
    v.MakeupCall = s.MakeupCall, v.WrapTime = s.WrapTime;
    v.Contacts = s.Contacts;
    return v;
}

void PutValues(Schedule &s, UndoValues &&v)
{
    s.StartDate = std::move(v.StartDate), s.RestDayRule = std::move(v.RestDayRule), s.HoldDays = v.HoldDays;
    s.Holidays = std::move(v.Holidays);
    s.ProdTitle = std::move(v.ProdTitle), s.Company = std::move(v.Company), s.ScriptBy = std::move(v.ScriptBy);
    s.Address = std::move(v.Address), s.Producer = std::move(v.Producer), s.Director = std::move(v.Director);
    s.FirstAD = std::move(v.FirstAD), s.ProdManager = std::move(v.ProdManager);
    s.Reference = std::move(v.Reference), s.PreparedBy = std::move(v.PreparedBy);
    s.LogoFile = std::move(v.LogoFile), s.UnitCall = std::move(v.UnitCall);
    s.CostumeCall = std::move(v.CostumeCall), s.MakeupCall = std::move(v.MakeupCall);
    s.WrapTime = std::move(v.WrapTime);
    s.Contacts = std::move(v.Contacts);
}

// Copies share their strings with the tables; an edit of the tables detaches, so the level
// keeps what it saw. Records that `previous` holds unchanged are shared with it.
void TakeLevel(const Schedule &s, UndoLevel &level, const UndoLevel *previous, const QString &caption)
{
    level.Strips.take(s.Strips.data() + 1, s.Strips.data() + 1 + s.StripCount,
                      previous ? &previous->Strips : nullptr);
    level.Elements.take(s.ElementTable.data() + 1, s.ElementTable.data() + 1 + s.ElementCount,
                        previous ? &previous->Elements : nullptr);
    level.StripCount = s.StripCount;
    level.ElementCount = s.ElementCount;
    level.HScrollPos = s.HScrollPos;
    level.VScrollPos = s.VScrollPos;
    level.LastBreakdownNo = s.LastBreakdownNo;
    level.Values = ValuesOf(s);
    level.Caption = caption;
}

} // namespace

bool UndoRecords::operator==(const UndoRecords &other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

void UndoRecords::take(const Record *first, const Record *last, const UndoRecords *previous)
{
    m_records.clear();
    m_records.reserve(size_t(last - first));
    // Most records stay where they were; those that moved (a deletion, a drag) are found by
    // their strings, in an index made only when the first one is met.
    std::unordered_map<size_t, size_t> moved;
    const size_t older = previous ? previous->size() : 0;
    for (const Record *r = first; r != last; ++r) {
        const size_t i = size_t(r - first);
        if (i < older && (SameStrings(*r, (*previous)[i]) || SameTexts(*r, (*previous)[i]))) {
            m_records.push_back(previous->shared(i));
            continue;
        }
        if (older > 0 && moved.empty()) {
            moved.reserve(older);
            for (size_t k = 0; k < older; ++k)
                moved.emplace(StringsKey((*previous)[k]), k);
        }
        const auto found = older > 0 ? moved.find(StringsKey(*r)) : moved.end();
        if (found != moved.end() && SameStrings(*r, (*previous)[found->second]))
            m_records.push_back(previous->shared(found->second));
        else
            m_records.push_back(std::make_shared<Record>(*r));
    }
}

void UndoRecords::restoreInto(Record *table)
{
    // The tables hold the level's very strings again, so the next snapshot finds these records
    // unchanged. A record no other level holds is moved rather than copied: this level is
    // dropped next, and the record was made as a plain Record, so moving from it is sound.
    for (Shared &shared : m_records) {
        if (shared.use_count() == 1)
            *table++ = std::move(const_cast<Record &>(*shared));
        else
            *table++ = *shared;
    }
    m_records.clear();
}

void Schedule::SaveUndo(const QString &caption)
{
    UndoLevel &level = Push(m_undo, m_undoDepth);
    TakeLevel(*this, level, m_undoDepth > 1 ? &m_undo[1] : nullptr, caption);
    listener().undoChanged(true, caption);
    // What was undone before this step no longer fits the board.
    ClearRedo();
    SetModified();
}

// Puts a level back into the document; the level is dropped next.
void Schedule::RestoreLevel(UndoLevel &level)
{
    StripCount = level.StripCount;
    ElementCount = level.ElementCount;
    level.Strips.restoreInto(Strips.data() + 1);
    level.Elements.restoreInto(ElementTable.data() + 1);
    HScrollPos = level.HScrollPos;
    VScrollPos = level.VScrollPos;
    LastBreakdownNo = level.LastBreakdownNo;
    PutValues(*this, std::move(level.Values));
}

// What Undo and Redo end with.
void Schedule::RestoreDone()
{
    listener().undoChanged(m_undoDepth > 0, UndoCaption());
    listener().redoChanged(m_redoDepth > 0, RedoCaption());
    SelectedStrip = 0;
    SelectionEnd = 0;
    SelectedElement = -1;
    SetScrolls();
    UpdateCaption();  // the title may have come back
    listener().repaintBoard();
    SetModified();
}

void Schedule::Undo()
{
    if (m_undoDepth == 0)
        return;
    UndoLevel &undone = m_undo[0];
    // The present goes to the redo history first, sharing what the level to restore holds.
    TakeLevel(*this, Push(m_redo, m_redoDepth), &undone, undone.Caption);
    RestoreLevel(undone);
    Pop(m_undo, m_undoDepth);
    RestoreDone();
}

void Schedule::Redo()
{
    if (m_redoDepth == 0)
        return;
    UndoLevel &redone = m_redo[0];
    TakeLevel(*this, Push(m_undo, m_undoDepth), &redone, redone.Caption);
    RestoreLevel(redone);
    Pop(m_redo, m_redoDepth);
    RestoreDone();
}

void Schedule::ClearRedo()
{
    if (m_redoDepth == 0)
        return;
    m_redoDepth = 0;
    for (UndoLevel &level : m_redo)
        Release(level);
    listener().redoChanged(false, QString());
}

void Schedule::ClearUndo()
{
    m_undoDepth = 0;
    m_redoDepth = 0;
    for (History *history : {&m_undo, &m_redo}) {
        for (UndoLevel &level : *history)
            Release(level);
    }
    listener().undoChanged(false, QString());
    listener().redoChanged(false, QString());
}

QString Schedule::UndoCaption() const
{
    return m_undoDepth > 0 ? m_undo[0].Caption : QString();
}

QString Schedule::RedoCaption() const
{
    return m_redoDepth > 0 ? m_redo[0].Caption : QString();
}

} // namespace kv
