/*
 * Copies, cuts, deletes and pastes what is selected on the board, either a range of strips or one
 * element. SelectedStripRange and SelectedElementNo settle which, and the strips win when both are
 * set. The commands test for refusal first, then take the undo step, change the tables, mark the
 * schedule modified and repaint. Strips travel as whole records, while an element takes one flag
 * per strip along, because its assignments are kept in the strips' own lists. Strips, elements and
 * clipboard records are all counted from 1.
 */
#include "core/board/boardclipboard.h"

#include "core/board/assignmentlists.h"
#include "core/document/textutil.h"

#include <QSet>

#include <algorithm>

namespace kv {

// On false, first and last keep what the caller put in, so they may only be read after true.
bool SelectedStripRange(const Schedule &s, int &first, int &last)
{
    if (s.SelectedStrip < 1 || s.SelectedStrip > s.StripCount)
        return false;
    first = s.SelectedStrip;
    // An end before the start counts as one strip: with 20 strips, start 5 and end 3 give 5..5,
    // while end 30 gives 5..20.
    last = std::clamp(s.SelectionEnd, first, s.StripCount);
    return true;
}

int SelectedElementNo(const Schedule &s)
{
    // A number outside the table becomes 0, which lets callers use the result directly as a
    // condition.
    return s.SelectedElement >= 1 && s.SelectedElement <= s.ElementCount ? s.SelectedElement : 0;
}

namespace {

void CopyStrips(const Schedule &s, int first, int last, BoardClipboard &clip)
{
    // Entry 0 is a blank filler, so the strips land at 1..ClipCount.
    clip.ClipRecords.assign(1, Record{});
    // A range 4..6 with a rest day at 5 gives two records. A range of nothing but rest days gives
    // ClipCount 0, which holdsStrips() treats as empty.
    for (int i = first; i <= last; ++i)
        if (!s.isStripType(i, StripKind::RestDay))
            clip.ClipRecords.push_back(s.Strips[i]);
    clip.ClipCount = int(clip.ClipRecords.size()) - 1;
    clip.ClipKind = ClipKinds::Strips;
    clip.Cut = false;
}

void CopyElement(const Schedule &s, int element, BoardClipboard &clip)
{
    clip.ClipRecords.assign(3, Record{});
    clip.ClipRecords[1] = s.ElementTable[element];
    QString flags;
    flags.reserve(s.StripCount * 2);
    for (int i = 1; i <= s.StripCount; ++i) {
        if (i > 1)
            flags += QLatin1Char('\n');
        flags += s.IsAssigned(i, element) ? QLatin1Char('1') : QLatin1Char('0');
    }
    clip.ClipRecords[2][0] = flags;
    clip.ClipRecords[2][1] = QString::number(s.StripCount);
    clip.ClipCount = 1;
    clip.ClipKind = ClipKinds::Element;
    clip.Cut = false;
}

void DeleteElement(Schedule &s, int element)
{
    const int count = s.ElementCount;
    // Rows element + 1 to count move down by one. The target lies before the source, so the
    // forward move may overlap.
    std::move(s.ElementTable.begin() + element + 1, s.ElementTable.begin() + count + 1,
              s.ElementTable.begin() + element);
    s.ElementTable[count] = Record{};
    // This takes the element count from before the deletion, and the lists must change with the
    // table or they would name the wrong elements.
    RenumberForElementDelete(s, element, count);
    --s.ElementCount;
}

// The breakdown numbers the board's scenes carry.
QSet<QString> BreakdownNumbersInUse(const Schedule &s)
{
    QSet<QString> numbers;
    for (int i = 1; i <= s.StripCount; ++i) {
        if (s.isStripType(i, StripKind::Scene))
            numbers.insert(s.strip(i, StripField::BreakdownNo));
    }
    return numbers;
}

bool PasteStrips(Schedule &s, int at, const BoardClipboard &clip)
{
    const int k = clip.ClipCount;
    // Both tests come before any change, so a refused paste leaves the board as it was.
    if (s.StripCount + k > MaxStrips || int(clip.ClipRecords.size()) <= k)
        return false;
    // Taken before the paste: strips moved together keep their numbers even where they share one.
    const QSet<QString> inUse = clip.Cut ? BreakdownNumbersInUse(s) : QSet<QString>{};
    auto base = s.Strips.begin();
    // Opens a gap of k, working from the back so that no strip is overwritten before it has moved.
    // With 5 strips, at = 3 and k = 2, strips 3..5 go to 5..7.
    std::move_backward(base + at, base + s.StripCount + 1, base + s.StripCount + k + 1);
    for (int j = 1; j <= k; ++j) {
        Record &r = s.Strips[at + j - 1];
        r = clip.ClipRecords[j];
        if (r[StripField::StripType] != StripKind::Scene)
            continue;
        QString &number = r[StripField::BreakdownNo];
        // If scene 12 was cut and no scene has 12 now, it stays 12, and a LastBreakdownNo of 9
        // rises to 12. Copies, scenes without a number and numbers already in use take the next
        // free count below.
        if (clip.Cut && !number.isEmpty() && !inUse.contains(number)) {
            // New numbers must not meet a kept one later.
            s.LastBreakdownNo = std::max(s.LastBreakdownNo, ParseIntOr(number, 0));
            continue;
        }
        number = QString::number(++s.LastBreakdownNo);
    }
    s.StripCount += k;
    s.SetScrolls();
    return true;
}

// The copied flags are applied by position, up to the strips there were at copy time. Only a
// scene can carry an assignment, so a flag that now meets another kind of strip is dropped.
std::vector<bool> AssignedByFlags(const Schedule &s, const Record &flagRecord)
{
    const QStringList flags = flagRecord[0].split(QLatin1Char('\n'));
    const int copied = ParseIntOr(flagRecord[1], int(flags.size()));
    // With 5 flags and 3 strips, only the first 3 flags are read. With 8 strips, 6..8 stay
    // unassigned.
    const int last = std::min({copied, s.StripCount, int(flags.size())});
    std::vector<bool> assign(s.StripCount + 1, false);
    for (int i = 1; i <= last; ++i)
        assign[i] = flags[i - 1].trimmed() == QLatin1String("1") && s.isStripType(i, StripKind::Scene);
    return assign;
}

bool PasteElement(Schedule &s, int at, const BoardClipboard &clip)
{
    if (s.ElementCount >= MaxElements || clip.ClipRecords.size() < 3)
        return false;
    const int count = s.ElementCount;
    auto base = s.ElementTable.begin();
    // Rows at..count move up by one to free row at. With at = 2 and 4 elements, rows 2..4 become
    // 3..5.
    std::move_backward(base + at, base + count + 1, base + count + 2);
    s.ElementTable[at] = clip.ClipRecords[1];
    ++s.ElementCount;
    // A "0" flag unassigns, but after the renumbering no list holds the new number anyway.
    RenumberForElementInsert(s, at, count, AssignedByFlags(s, clip.ClipRecords[2]));
    s.SetScrolls();
    return true;
}

} // namespace

bool CopySelection(const Schedule &s, BoardClipboard &clip)
{
    int first = 0, last = 0;
    if (SelectedStripRange(s, first, last)) {
        CopyStrips(s, first, last, clip);
        return true;
    }
    if (const int element = SelectedElementNo(s)) {
        CopyElement(s, element, clip);
        return true;
    }
    return false;
}

// The selection still holds its old numbers afterwards, so the caller has to clear it.
void DeleteSelection(Schedule &s)
{
    int first = 0, last = 0;
    if (SelectedStripRange(s, first, last)) {
        s.DeleteStrips(first, last);
        s.SetScrolls();
    } else if (const int element = SelectedElementNo(s)) {
        DeleteElement(s, element);
        s.SetScrolls();
    }
}

bool PasteSelection(Schedule &s, const BoardClipboard &clip)
{
    int first = 0, last = 0;
    // Selected strips settle the matter: a clipboard holding an element is then turned down here
    // and never tried against a selected element.
    if (SelectedStripRange(s, first, last))
        return clip.holdsStrips() && PasteStrips(s, first, clip);
    if (const int element = SelectedElementNo(s))
        return clip.holdsElement() && PasteElement(s, element, clip);
    return false;
}

BoardResult CopyCommand(const Schedule &s, BoardClipboard &clip)
{
    if (!CopySelection(s, clip))
        return BoardResult::refused(NothingToCopyText, MessageKind::Information);
    s.listener().updateControls();
    return BoardResult::changed();
}

namespace {

// Cut and Delete share everything but the caption and whether the clipboard is filled.
BoardResult RemoveSelection(Schedule &s, const QString &caption, BoardClipboard *clip)
{
    s.SaveUndo(caption);
    // The copy has to run before the deletion, and Cut is set after it because copying resets the
    // flag.
    if (clip) {
        CopySelection(s, *clip);
        clip->Cut = true;
    }
    DeleteSelection(s);
    // The old numbers would now point at whatever moved up into the gap.
    s.ClearSelection();
    s.SetModified();
    s.listener().repaintBoard();
    return BoardResult::changed();
}

} // namespace

BoardResult CutCommand(Schedule &s, BoardClipboard &clip)
{
    int first = 0, last = 0;
    if (SelectedStripRange(s, first, last))
        return RemoveSelection(s, CutStripsCaption, &clip);
    if (SelectedElementNo(s))
        return RemoveSelection(s, CutElementCaption, &clip);
    return BoardResult::ignored();
}

BoardResult DeleteCommand(Schedule &s)
{
    int first = 0, last = 0;
    if (SelectedStripRange(s, first, last)) {
        if (s.isStripType(first, StripKind::RestDay))
            return BoardResult::refused(CannotDeleteRestDayText);
        return RemoveSelection(s, DeleteStripsCaption, nullptr);
    }
    if (SelectedElementNo(s))
        return RemoveSelection(s, DeleteElementCaption, nullptr);
    return BoardResult::ignored();
}

BoardResult PasteCommand(Schedule &s, const BoardClipboard &clip)
{
    int first = 0, last = 0;
    QString caption;
    if (SelectedStripRange(s, first, last) && clip.holdsStrips()) {
        // Room is checked before SaveUndo, so a refusal costs no undo step. The same limits are
        // tested again in the paste routines, which can be called on their own.
        if (s.StripCount + clip.ClipCount > MaxStrips)
            return BoardResult::refused(PasteStripsFullText(clip.ClipCount, s.StripCount));
        caption = PasteStripsCaption;
    } else if (SelectedElementNo(s) && clip.holdsElement()) {
        if (s.ElementCount >= MaxElements)
            return BoardResult::refused(PasteElementFullText());
        caption = PasteElementCaption;
    } else {
        return BoardResult::ignored();
    }
    s.SaveUndo(caption);
    PasteSelection(s, clip);
    s.SetModified();
    s.listener().repaintBoard();
    return BoardResult::changed();
}

} // namespace kv
