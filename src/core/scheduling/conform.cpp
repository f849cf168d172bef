/*
 * Keeps the list of entries from which a board is rebuilt. Reset copies the board's scene strips;
 * Enter, Remove and Move then change only the list, and Apply writes it back over the board. The
 * counters and used flags must follow each change of the rows, as the strip limit and the refusal
 * of repeated scenes rest on them.
 */
#include "core/scheduling/conform.h"

#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

QString ConformListFullText()
{
    return QStringLiteral("A board holds at most %1 strips, so no more entries can be added. "
                          "Delete an entry first, or press OK to build the board from the "
                          "entries made.")
        .arg(MaxStrips);
}

// The list has at least one row at all times; a blank one stands for no entries, and nextRow()
// relies on back().
ConformList::ConformList() : m_rows(1) {}

// Starts over from the board. Records are copied, not referred to, because Apply blanks the strips
// before it writes the rows.
void ConformList::Reset(const Schedule &s)
{
    m_rows.assign(1, ConformRow{});
    m_entries = 0;
    m_sceneEntries = 0;
    m_copies.clear();
    m_firstCopy.clear();
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const QString &number = s.strip(i, StripField::BreakdownNo);
        // When two scene strips share a number, the first in board order is the one that typing
        // finds.
        if (!m_firstCopy.contains(number))
            m_firstCopy.insert(number, static_cast<int>(m_copies.size()));
        m_copies.push_back(s.Strips[i]);
    }
    m_used.assign(m_copies.size(), false);
}

// Fills a blank last row before adding a new one. It counts the entry at once, so the caller must
// assign a real entry to the row returned.
ConformRow &ConformList::nextRow()
{
    if (m_rows.back().isEntry())
        m_rows.emplace_back();
    ++m_entries;
    return m_rows.back();
}

// Returns the message to show, or an empty text when the entry was taken or nothing was typed. The
// first character decides: "-5" is a rest day and "+5" a divider, never a scene, and what follows
// the sign is dropped.
QString ConformList::Enter(const QString &text)
{
    if (text.isEmpty())
        return QString();
    if (EntryCount() >= MaxStrips)
        return ConformListFullText();
    const QChar first = text.front();
    if (first == QLatin1Char('+')) {
        nextRow() = {ConformDividerCode, ConformDividerText, 0};
    } else if (first == QLatin1Char('*')) {
        nextRow() = {ConformBannerCode, text.mid(1, ConformBannerTextMax), 0};
    } else if (first == QLatin1Char('-')) {
        nextRow() = {ConformRestDayCode, ConformRestDayText, 0};
    } else {
        return enterScene(text);
    }
    return QString();
}

// All refusals come before the first change, so a refused number leaves rows, flags and counters
// as they were.
QString ConformList::enterScene(const QString &text)
{
    const std::optional<int> number = ParseInt(text);
    if (!number)
        return ConformNotUnderstoodText;
    // The first copy whose number is the very text typed: " 3" and "03" find no "3".
    const auto found = m_firstCopy.constFind(text);
    if (found == m_firstCopy.constEnd())
        return ConformNotFoundText;
    const int c = *found;
    if (m_used[c])
        return ConformAlreadyEnteredText;
    m_used[c] = true;
    ++m_sceneEntries;
    const Record &copy = m_copies[c];
    // Copy counts from 1, so that 0 can mark rows without a scene: the first scene strip copied is
    // 1.
    nextRow() = {QString::number(*number),
                 copy[StripField::Location] + QStringLiteral(", ") + copy[StripField::Synopsis], c + 1};
    return QString();
}

void ConformList::Remove(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // Taking out a scene row frees its copy, so the number can be entered again.
    const int copy = m_rows[row].Copy;
    if (copy >= 1 && copy <= CopyCount() && m_used[copy - 1]) {
        m_used[copy - 1] = false;
        --m_sceneEntries;
    }
    if (m_rows[row].isEntry())
        --m_entries;
    // The last remaining row is blanked rather than erased, so the list does not become empty.
    if (m_rows.size() >= 2)
        m_rows.erase(m_rows.begin() + row);
    else
        m_rows[0] = ConformRow{};
}

void ConformList::Move(int from, int to)
{
    const int n = static_cast<int>(m_rows.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    ConformRow moved = std::move(m_rows[from]);
    m_rows.erase(m_rows.begin() + from);
    // The target counts after the removal, so the row ends at index to: moving 0 to 2 in A B C D
    // gives B C A D.
    m_rows.insert(m_rows.begin() + to, std::move(moved));
}

// Compares with the scenes on the board now, not with the copies taken at Reset.
bool ConformList::NeedsCountQuestion(const Schedule &s) const
{
    int scenes = 0;
    for (int i = 1; i <= s.StripCount; ++i)
        scenes += s.isStripType(i, StripKind::Scene) ? 1 : 0;
    return m_sceneEntries != scenes;
}

// A scene row gives back its whole copied record; the other codes build a new one, and a row with
// none of them gives a blank record.
Record ConformRecord(const ConformList &list, const ConformRow &row)
{
    Record r;
    if (row.Copy >= 1 && row.Copy <= list.CopyCount())
        return list.CopyAt(row.Copy);
    if (row.Code == ConformBannerCode) {
        r[StripField::StripType] = StripKind::Banner;
        r[StripField::BannerDays] = QStringLiteral("0");
        r[StripField::Synopsis] = row.Description;
    } else if (row.Code == ConformDividerCode) {
        r[StripField::StripType] = StripKind::Divider;
        r[StripField::Pages] = QStringLiteral("0");
    } else if (row.Code == ConformRestDayCode) {
        // A one-day banner: the entered rest days take the place of the automatic ones.
        r[StripField::StripType] = StripKind::Banner;
        r[StripField::BannerDays] = QStringLiteral("1");
        r[StripField::Synopsis] = QStringLiteral("REST DAY");
    }
    return r;
}

void ConformList::Apply(Schedule &s) const
{
    // Tested before the undo step is saved, so a list that is too long leaves the board untouched.
    if (EntryCount() > MaxStrips)
        return;
    s.SaveUndo(ConformCaption);
    ScheduleListener &listener = s.listener();
    listener.busy(true);
    // Blanks the whole old range first, so that no old strip stays behind the new end when the
    // list is shorter.
    for (int i = 1; i <= s.StripCount; ++i)
        s.Strips[i] = Record{};
    int count = 0;
    for (const ConformRow &row : m_rows) {
        // Blank rows are skipped and strips count from 1, hence the increment before use.
        if (row.isEntry())
            s.Strips[++count] = ConformRecord(*this, row);
    }
    s.StripCount = count;
    listener.busy(false);
    // The selected numbers would now name other strips, or lie past the end of the board.
    s.SelectedStrip = s.SelectionEnd = 0;
    s.RestDayRule.clear();
    s.SetModified();
    s.SetScrolls();
}

// Tells whether the rule holds a digit. Ask before Apply, which clears the rule.
bool ConformSwitchesOffRestDays(const Schedule &s)
{
    return std::any_of(s.RestDayRule.begin(), s.RestDayRule.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace kv
