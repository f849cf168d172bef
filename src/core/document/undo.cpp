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
    level.Caption.clear();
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
    if (m_undoDepth < UndoLevels)
        ++m_undoDepth;
    // Levels move down by swapping their buffers; the oldest one comes round to level 0 and
    // is overwritten.
    std::rotate(m_undo.begin(), m_undo.end() - 1, m_undo.end());
    UndoLevel &level = m_undo[0];
    const UndoLevel *previous = m_undoDepth > 1 ? &m_undo[1] : nullptr;
    // Copies share their strings with the tables; an edit of the tables detaches, so the
    // level keeps what it saw.
    level.Strips.take(Strips.data() + 1, Strips.data() + 1 + StripCount,
                      previous ? &previous->Strips : nullptr);
    level.Elements.take(ElementTable.data() + 1, ElementTable.data() + 1 + ElementCount,
                        previous ? &previous->Elements : nullptr);
    level.StripCount = StripCount;
    level.ElementCount = ElementCount;
    level.HScrollPos = HScrollPos;
    level.VScrollPos = VScrollPos;
    level.LastBreakdownNo = LastBreakdownNo;
    level.Caption = caption;
    listener().undoChanged(true, caption);
    SetModified();
}

void Schedule::Undo()
{
    if (m_undoDepth == 0)
        return;
    UndoLevel &level = m_undo[0];
    StripCount = level.StripCount;
    ElementCount = level.ElementCount;
    level.Strips.restoreInto(Strips.data() + 1);
    level.Elements.restoreInto(ElementTable.data() + 1);
    HScrollPos = level.HScrollPos;
    VScrollPos = level.VScrollPos;
    LastBreakdownNo = level.LastBreakdownNo;

    std::rotate(m_undo.begin(), m_undo.begin() + 1, m_undo.end());
    Release(m_undo[UndoLevels - 1]);
    --m_undoDepth;
    listener().undoChanged(m_undoDepth > 0, UndoCaption());

    SelectedStrip = 0;
    SelectionEnd = 0;
    SelectedElement = -1;
    SetScrolls();
    listener().repaintBoard();
    SetModified();
}

void Schedule::ClearUndo()
{
    m_undoDepth = 0;
    for (UndoLevel &level : m_undo)
        Release(level);
    listener().undoChanged(false, QString());
}

QString Schedule::UndoCaption() const
{
    return m_undoDepth > 0 ? m_undo[0].Caption : QString();
}

} // namespace kv
