/*
 * Turns a strip of the schedule into the values a scene editor shows, and writes edited values
 * back as a changed or new strip. ScenePageOf and WorkingAssignments supply the page and the
 * element flags; SceneOK and SceneApply take them back, check them with SceneRecordRefusal, save
 * an undo step and hand over to RecordStrip. Strips and elements are both numbered from 1, and
 * flag vectors are indexed directly by element number. In Edit mode the strip is read again just
 * before writing, so that values equal to what the page showed keep their stored text.
 */
#include "core/scheduling/sceneeditor.h"

#include "core/board/boardresult.h"
#include "core/document/assignmentlist.h"
#include "core/document/textutil.h"

#include <QCollator>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Strip numbers run from 1 to StripCount inclusive, so a selection of 0 fails here.
bool ValidStrip(const Schedule &s, int n)
{
    return n >= 1 && n <= s.StripCount;
}

const QCollator &ListCollator()
{
    // Built on the first call and shared afterwards, so every insertion sorts by the same rules.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

void InsertSorted(QStringList &items, const QString &text)
{
    const QCollator &collator = ListCollator();
    // The list must already be in this collator's order. upper_bound places a text after those
    // that compare equal, so "house" lands behind an existing "HOUSE".
    const auto at = std::upper_bound(items.begin(), items.end(), text, [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    items.insert(at, text);
}

// A list being filled from the strips, with its items' text kept beside it. Strip fields hold no
// line breaks, so a text found in the joined items is found in one of them, whatever their order.
struct GrowingList {
    // Kept sorted, while `joined` normally grows in order of arrival; only the set of texts has to
    // agree between the two.
    QStringList items;
    QString joined;

    void offer(const QString &text)
    {
        if (text.isEmpty())
            return;
        // A text with a line break could match across two neighbouring items, which depends on
        // their order. It is therefore tested against the sorted items, and `joined` is rebuilt
        // from them.
        if (text.contains(QLatin1Char('\n'))) {
            AddToSortedList(items, text);
            joined = items.join(QLatin1Char('\n'));
            return;
        }
        // A substring test: after "OLD HOUSE" a later "HOUSE" is skipped, whereas "HOUSE" followed
        // by "OLD HOUSE" keeps both.
        if (joined.contains(text))
            return;
        InsertSorted(items, text);
        if (!joined.isEmpty())
            joined += QLatin1Char('\n');
        joined += text;
    }
};

int IndexOr(const QStringList &values, const QString &value, int fallback)
{
    const int i = values.indexOf(value);
    return i >= 0 ? i : fallback;
}

const QString &ValueAt(const QStringList &values, int index)
{
    // An index outside the list, including -1 for no selection, falls back to the first value, so
    // the list must not be empty.
    return values.at(index >= 0 && index < values.size() ? index : 0);
}

} // namespace

// With 56 lines per page, "2.06" has 0.06 * 8 = 0.48, which rounds to 0; as 0.06 is above 3 / 56
// (about 0.054), it becomes 2 and 1/8. "2.97" rounds to 8 eighths and is held at 7 rather than
// carried into a third page.
PageLength SplitPages(const QString &pages, int linesPerPage)
{
    const std::optional<double> p = ParseNumber(pages);
    // Infinity and NaN must be turned away here, because converting them to int below would be
    // undefined.
    if (!p || !std::isfinite(*p))
        return {0, 1};
    const double whole = std::trunc(*p);
    const double fraction = *p - whole;
    // nearbyint rounds halves to the even neighbour.
    int eighths = static_cast<int>(std::nearbyint(fraction * 8));
    if (eighths == 0 && linesPerPage > 0 && fraction > 3.0 / linesPerPage)
        eighths = 1;
    PageLength length;
    // Clamped while still a double, so that a huge page count cannot overflow the int. Negative
    // lengths end as 0 and 0.
    length.Whole = static_cast<int>(std::clamp(whole, 0.0, double(MaxWholePages)));
    length.Eighths = std::clamp(eighths, 0, MaxEighths);
    return length;
}

QString JoinPages(int whole, int eighths)
{
    // Dividing by 8.0 keeps the fraction: 2 and 3 give 2.375.
    return FormatGeneral(whole + eighths / 8.0);
}

ScenePage EmptyScenePage()
{
    return ScenePage{};
}

ScenePage ScenePageOf(const Schedule &s, int strip)
{
    ScenePage page;
    if (!ValidStrip(s, strip))
        return page;
    page.SceneNo = s.strip(strip, StripField::SceneNo);
    page.ScriptPage = s.strip(strip, StripField::ScriptPage);
    page.Location = s.strip(strip, StripField::Location);
    page.Set = s.strip(strip, StripField::Set);
    page.Sequence = s.strip(strip, StripField::Sequence);
    page.Synopsis = s.strip(strip, StripField::Synopsis);
    page.Length = SplitPages(s.strip(strip, StripField::Pages), s.LinesPerPage);
    // -1 marks a stored value the list does not know. WritePage compares it with the edited page,
    // so an untouched unknown value survives an edit.
    page.IntExt = IndexOr(IntExtValues, s.strip(strip, StripField::IntExt), -1);
    page.DayNight = IndexOr(DayNightValues, s.strip(strip, StripField::DayNight), -1);
    page.Notes = SplitCommaText(s.strip(strip, StripField::Notes));
    return page;
}

QString SceneEditorCaption(const Schedule &s, int mode)
{
    // Only announces the number. RecordStrip raises LastBreakdownNo when the scene is really
    // recorded, so cancelling uses none up.
    if (mode != SceneEditModes::Edit)
        return QStringLiteral("New scene breakdown #") + QString::number(s.LastBreakdownNo + 1);
    const QString number = ValidStrip(s, s.SelectedStrip) ? s.strip(s.SelectedStrip, StripField::BreakdownNo) : QString();
    return QStringLiteral("Edit scene breakdown #") + number;
}

std::vector<bool> StripAssignments(const Schedule &s, int strip)
{
    // One slot more than there are elements, so that flags[ElementCount] exists.
    std::vector<bool> flags(s.ElementCount + 1, false);
    if (!ValidStrip(s, strip))
        return flags;
    // Entries that give no element number or one out of range are passed over, and a repeated
    // element simply sets its flag again.
    ForEachAssignmentEntry(s.strip(strip, StripField::Elements), [&](QStringView entry) {
        const std::optional<int> e = AssignmentEntryElement(entry);
        if (e && *e >= 1 && *e <= s.ElementCount)
            flags[*e] = true;
    });
    return flags;
}

std::vector<bool> WorkingAssignments(const Schedule &s, int mode)
{
    if (mode == SceneEditModes::Edit)
        return StripAssignments(s, s.SelectedStrip);
    return std::vector<bool>(s.ElementCount + 1, false);
}

bool ListTextContains(const QStringList &items, const QString &text)
{
    return items.join(QLatin1Char('\n')).contains(text);
}

bool AddToSortedList(QStringList &items, const QString &text)
{
    // The empty text is turned away first; as a substring it would count as contained in any list.
    if (text.isEmpty() || ListTextContains(items, text))
        return false;
    InsertSorted(items, text);
    return true;
}

SceneLists CollectSceneLists(const Schedule &s)
{
    // The strips have to be offered from 1 upwards, since the substring rule makes the result
    // depend on which text comes first.
    GrowingList locations, sets;
    for (int i = 1; i <= s.StripCount; ++i) {
        locations.offer(s.strip(i, StripField::Location));
        sets.offer(s.strip(i, StripField::Set));
    }
    return {locations.items, sets.items};
}

std::vector<int> CategoryElements(const Schedule &s, int category)
{
    std::vector<int> elements;
    for (int e = 1; e <= s.ElementCount; ++e) {
        // A category that is not a number reads as 0 and so matches none of the real categories.
        if (ParseIntOr(s.element(e, ElementField::Category), 0) == category)
            elements.push_back(e);
    }
    return elements;
}

std::vector<QStringList> ElementGridColumns(const Schedule &s, const std::vector<bool> &flags)
{
    std::vector<QStringList> columns(CategoryNames.size());
    // Flags may be shorter than the element table; an empty vector gives -1 and the loop does not
    // run.
    const int last = std::min<int>(s.ElementCount, int(flags.size()) - 1);
    for (int e = 1; e <= last; ++e) {
        if (!flags[e])
            continue;
        const int category = ParseIntOr(s.element(e, ElementField::Category), 0);
        if (category >= 1 && category < int(columns.size()))
            columns[category].append(s.element(e, ElementField::Description));
    }
    return columns;
}

QString SceneRecordRefusal(const Schedule &s, int mode, const PageLength &length)
{
    // Tested before the mode, so a zero length is the message shown even when the selection or a
    // full board would also refuse.
    if (length.Whole == 0 && length.Eighths == 0)
        return ZeroLengthText;
    switch (mode) {
    case SceneEditModes::Edit:
        return ValidStrip(s, s.SelectedStrip) ? QString() : NoSceneToEditText;
    case SceneEditModes::Insert:
        if (!ValidStrip(s, s.SelectedStrip))
            return NoInsertPlaceText;
        // Inserting and adding both need a free strip; editing reuses its own and skips this test.
        return s.StripCount >= MaxStrips ? BoardFullText() : QString();
    default:
        return s.StripCount >= MaxStrips ? BoardFullText() : QString();
    }
}

namespace {

// Do the working flags name the very elements the strip's list names?
bool SameAssignments(const Schedule &s, int strip, const std::vector<bool> &flags)
{
    // Compares membership, not order. Elements beyond the end of `flags` count as not assigned.
    const std::vector<bool> stored = StripAssignments(s, strip);
    for (int e = 1; e <= s.ElementCount; ++e) {
        if (stored[e] != (e < int(flags.size()) && flags[e]))
            return false;
    }
    return true;
}

// Writes the page into strip n. With `shown` (the strip's own page, mode 4) a value equal to
// the one shown is not written, so the stored text stays as it was.
void WritePage(Schedule &s, int n, const ScenePage &page, const ScenePage *shown,
               const std::vector<bool> &flags)
{
    // `put` skips a field when its `unchanged` argument is true. For a new strip `shown` is null,
    // which makes that argument false, so every field is written.
    Record &r = s.Strips[n];
    const auto put = [&r](int field, bool unchanged, const QString &text) {
        if (!unchanged)
            r[field] = text;
    };
    r[StripField::StripType] = StripKind::Scene;
    put(StripField::SceneNo, shown && shown->SceneNo == page.SceneNo, page.SceneNo);
    put(StripField::Synopsis, shown && shown->Synopsis == page.Synopsis, page.Synopsis);
    put(StripField::ScriptPage, shown && shown->ScriptPage == page.ScriptPage, page.ScriptPage);
    put(StripField::Sequence, shown && shown->Sequence == page.Sequence, page.Sequence);
    put(StripField::Location, shown && shown->Location == page.Location, page.Location);
    put(StripField::Set, shown && shown->Set == page.Set, page.Set);
    put(StripField::Pages, shown && shown->Length == page.Length, JoinPages(page.Length.Whole, page.Length.Eighths));
    put(StripField::DayNight, shown && shown->DayNight == page.DayNight, ValueAt(DayNightValues, page.DayNight));
    put(StripField::IntExt, shown && shown->IntExt == page.IntExt, ValueAt(IntExtValues, page.IntExt));
    // Cleared in every mode, even when the page itself has not changed.
    r[StripField::ProductionDay].clear();
    put(StripField::Notes, shown && shown->Notes == page.Notes, JoinCommaText(page.Notes));
    // Leaving here keeps the stored element list with its order; the rebuild below would put it in
    // ascending element order.
    if (shown && SameAssignments(s, n, flags))
        return;
    r[StripField::Elements].clear();
    const int last = std::min<int>(s.ElementCount, int(flags.size()) - 1);
    for (int e = 1; e <= last; ++e) {
        if (flags[e])
            s.AssignElement(n, e);
    }
}

} // namespace

int RecordStrip(Schedule &s, int mode, const ScenePage &page, const std::vector<bool> &flags)
{
    // Checked here as well as in TakeUndoAndRecord, because RecordStrip can be called directly.
    if (!SceneRecordRefusal(s, mode, page.Length).isEmpty())
        return 0;
    int n = s.SelectedStrip;
    if (mode == SceneEditModes::Edit) {
        // A copy taken before WritePage touches the strip; it is the baseline for deciding which
        // values changed.
        const ScenePage shown = ScenePageOf(s, n);
        WritePage(s, n, page, &shown, flags);
    } else {
        // Adding at the end targets the number after the last strip: with 12 strips the new scene
        // becomes 13.
        n = mode == SceneEditModes::Insert ? s.SelectedStrip : s.StripCount + 1;
        s.InsertStrip(n);
        // Raised before it is stored, which matches the caption: after number 41 both show 42.
        ++s.LastBreakdownNo;
        s.strip(n, StripField::BreakdownNo) = QString::number(s.LastBreakdownNo);
        WritePage(s, n, page, nullptr, flags);
    }
    s.SelectedElement = -1;
    if (mode != SceneEditModes::Edit)
        s.SetScrolls();
    s.SetModified();
    s.listener().updateControls();
    s.listener().repaintBoard();
    return n;
}

namespace {

SceneRecordResult TakeUndoAndRecord(Schedule &s, int mode, const QString &caption, const ScenePage &page,
                         const std::vector<bool> &flags)
{
    // Refused before the undo step, so a refusal leaves no trace.
    const QString refusal = SceneRecordRefusal(s, mode, page.Length);
    if (!refusal.isEmpty())
        return {0, refusal};
    // Has to precede RecordStrip, so that undo returns to the state before the scene was written.
    s.SaveUndo(caption);
    const int n = RecordStrip(s, mode, page, flags);
    s.SetModified();
    return {n, QString()};
}

} // namespace

SceneRecordResult SceneOK(Schedule &s, int mode, const ScenePage &page, const std::vector<bool> &flags)
{
    const QString caption = mode == SceneEditModes::Edit ? EditSceneCaption : AddSceneCaption;
    const SceneRecordResult result = TakeUndoAndRecord(s, mode, caption, page, flags);
    if (result.recorded() && mode == SceneEditModes::AddAtEnd) {
        // StripCount already includes the new scene. With 30 strips the board scrolls to 25, or to
        // 30 if 25 lies outside the scroll range.
        const int pos = s.StripCount - 5;
        s.SetHScroll(pos >= s.HScrollMin() && pos <= s.HScrollMax() ? pos : s.StripCount);
    }
    return result;
}

SceneRecordResult SceneApply(Schedule &s, int mode, const ScenePage &page, const std::vector<bool> &flags)
{
    const SceneRecordResult result = TakeUndoAndRecord(s, mode, ApplySceneCaption, page, flags);
    if (result.recorded())
        s.listener().repaintBoard();
    return result;
}

SceneStep StepToScene(const Schedule &s, int from, bool forward)
{
    SceneStep step;
    if (forward) {
        // Starts beside `from`, never on it. The lower bound lets a `from` of 0, meaning no
        // selection, begin at strip 1.
        for (int i = std::max(from + 1, 1); i <= s.StripCount; ++i) {
            if (s.isStripType(i, StripKind::Scene)) {
                step.Found = i;
                break;
            }
        }
        // Compares with the last strip, not the last scene. With a scene at 8 and banners at 9 and
        // 10, Next stays enabled; the step after that finds nothing and turns it off.
        step.NextEnabled = step.Found > 0 && step.Found != s.StripCount;
        step.PrevEnabled = true;
    } else {
        // A `from` beyond the end is brought back to the last strip before searching down.
        for (int i = std::min(from - 1, s.StripCount); i >= 1; --i) {
            if (s.isStripType(i, StripKind::Scene)) {
                step.Found = i;
                break;
            }
        }
        step.PrevEnabled = step.Found > 1;
        step.NextEnabled = true;
    }
    return step;
}

void SelectSceneStrip(Schedule &s, int strip)
{
    // Start and end are set together, so a selected range shrinks to this strip. The number is not
    // checked, so a Found of 0 has to be handled before the call.
    s.SelectedStrip = s.SelectionEnd = strip;
    s.SelectedElement = -1;
    s.SetHScroll(strip);
    s.listener().updateControls();
    s.listener().repaintBoard();
}

} // namespace kv
