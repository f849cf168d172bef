#include "core/document/schedule.h"

#include <algorithm>

namespace kv {

namespace {

// Drops a level's strings but keeps its buffers, so the next snapshot need not allocate.
void Release(UndoLevel &level)
{
    level.Strips.clear();
    level.Elements.clear();
    level.Caption.clear();
}

} // namespace

void Schedule::SaveUndo(const QString &caption)
{
    if (m_undoDepth < UndoLevels)
        ++m_undoDepth;
    // Levels move down by swapping their buffers; the oldest one comes round to level 0 and
    // is overwritten.
    std::rotate(m_undo.begin(), m_undo.end() - 1, m_undo.end());
    UndoLevel &level = m_undo[0];
    // Copies share their strings with the tables; an edit of the tables detaches, so the
    // level keeps what it saw.
    level.Strips.assign(Strips.begin() + 1, Strips.begin() + 1 + StripCount);
    level.Elements.assign(ElementTable.begin() + 1, ElementTable.begin() + 1 + ElementCount);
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
    // Level 0 is dropped by this undo, so its records can be moved back rather than copied.
    UndoLevel &level = m_undo[0];
    StripCount = level.StripCount;
    ElementCount = level.ElementCount;
    std::move(level.Strips.begin(), level.Strips.end(), Strips.begin() + 1);
    std::move(level.Elements.begin(), level.Elements.end(), ElementTable.begin() + 1);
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
