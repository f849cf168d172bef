/*
 * Moves one element between the schedule's tables and a plain page of values that an editor can
 * change freely. A selected number below 1 means a new element throughout. ElementPageOf and
 * SceneItems read the schedule, and nothing is written back until RecordElement, which puts the
 * refusal test first and then fills the record and its scene assignments. RecordElementStep wraps
 * that with an undo step, which has to be taken before the first write.
 */
#include "core/scheduling/elementeditor.h"

#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

namespace {

bool ValidElement(const Schedule &s, int e)
{
    return e >= 1 && e <= s.ElementCount;
}

// Entry 0 of CategoryNames is no category, so the highest number accepted is the table's size less
// one.
bool ValidCategory(int category)
{
    return category >= 1 && category < int(CategoryNames.size());
}

} // namespace

QString ElementsFullText()
{
    return QStringLiteral("The schedule can hold at most %1 elements and it is full. Remove some "
                          "elements before adding another.")
        .arg(MaxElements);
}

// Gaps are not looked for: cast IDs 1, 2 and 9 give 9, so the next default is 10. Starting from 0
// also keeps negative IDs from counting.
int GetHighestCast(const Schedule &s)
{
    int highest = 0;
    for (int e = 1; e <= s.ElementCount; ++e) {
        if (ParseIntOr(s.element(e, ElementField::Category), 0) != CastCategory)
            continue;
        highest = std::max(highest, ParseIntOr(s.element(e, ElementField::ElementID), 0));
    }
    return highest;
}

DefaultId DefaultIdFor(const Schedule &s, int category)
{
    // Widened before the addition, so a highest ID of 2147483647 gives 2147483648 instead of
    // overflowing an int.
    if (category == CastCategory)
        return {QString::number(qint64(GetHighestCast(s)) + 1), true};
    return {ValidCategory(category) ? CategoryAbbrevs[category] : QString(), false};
}

bool ElementEditMode(const Schedule &s)
{
    return s.SelectedElement >= 1;
}

ElementPage ElementPageOf(const Schedule &s, int element)
{
    ElementPage page;
    if (!ValidElement(s, element))
        return page;
    page.Description = s.element(element, ElementField::Description);
    page.ElementID = s.element(element, ElementField::ElementID);
    page.ActorName = s.element(element, ElementField::ActorName);
    const int category = ParseIntOr(s.element(element, ElementField::Category), 0);
    // A stored category outside the range is shown as 0, which RecordElement does not write, so
    // the stored value survives an edit.
    page.Category = ValidCategory(category) ? category : 0;
    // Presence decides, not the value: a stored "0" counts as ticked too, and recording turns it
    // into "1".
    page.ShowOnBoard = !s.element(element, ElementField::ShowOnBoard).isEmpty();
    page.HoldRule = s.element(element, ElementField::Union) == UnionHoldRule;
    page.Info = SplitCommaText(s.element(element, ElementField::Info));
    page.Unavailable = s.element(element, ElementField::Unavailable);
    return page;
}

QString ElementEditorCaption(const Schedule &s, int selectedElement)
{
    if (selectedElement < 1)
        return QStringLiteral("Add new element");
    const QString name = ValidElement(s, selectedElement) ? s.element(selectedElement, ElementField::Description) : QString();
    return QStringLiteral("Edit element \"") + name + QLatin1Char('"');
}

std::vector<SceneItem> SceneItems(const Schedule &s, int element)
{
    std::vector<SceneItem> items;
    const QString dash = QStringLiteral(" - ");
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        QString text = s.strip(i, StripField::SceneNo);
        if (const QString &location = s.strip(i, StripField::Location); !location.isEmpty())
            text += dash + location;
        if (const QString &synopsis = s.strip(i, StripField::Synopsis); !synopsis.isEmpty())
            text += dash + synopsis;
        items.push_back({i, text, element >= 1 && s.IsAssigned(i, element)});
    }
    return items;
}

// IDs are compared as text, so "1" and "01" are different. ElementRecordRefusal does not call
// this: a duplicate is a question for the caller, not a refusal.
bool IsDuplicateCastId(const Schedule &s, const QString &id, int except)
{
    for (int e = 1; e <= s.ElementCount; ++e) {
        if (e != except && s.element(e, ElementField::Category) == QLatin1String("1")
            && s.element(e, ElementField::ElementID) == id)
            return true;
    }
    return false;
}

QString ElementRecordRefusal(const Schedule &s, int selectedElement, const ElementPage &page)
{
    if (page.Description.isEmpty())
        return NoDescriptionText;
    if (page.ElementID.isEmpty())
        return NoIdentifierText;
    if (selectedElement < 1)
        return s.ElementCount >= MaxElements ? ElementsFullText() : QString();
    return ValidElement(s, selectedElement) ? QString() : NoElementToEditText;
}

int RecordElement(Schedule &s, int selectedElement, const ElementPage &page, const std::vector<SceneItem> &scenes)
{
    // Must come before the count is raised: with the table full, the increment below would step
    // past MaxElements.
    if (!ElementRecordRefusal(s, selectedElement, page).isEmpty())
        return 0;
    int target = selectedElement;
    if (selectedElement < 1) {
        target = ++s.ElementCount;
        // Whatever a free record held is no part of the new element.
        s.ElementTable[target] = Record{};
    }
    Record &r = s.ElementTable[target];
    r[ElementField::Description] = page.Description;
    // With category 0 an edited element keeps its own, while a new one stays without any because
    // its record was just cleared.
    if (ValidCategory(page.Category))
        r[ElementField::Category] = QString::number(page.Category);
    r[ElementField::ShowOnBoard] = page.ShowOnBoard ? QStringLiteral("1") : QString();
    r[ElementField::ElementID] = page.ElementID;
    r[ElementField::Info] = JoinCommaText(page.Info);
    r[ElementField::ActorName] = page.ActorName;
    r[ElementField::Union] = page.HoldRule ? UnionHoldRule : UnionNone;
    // An empty string clears the stored dates; only nullopt leaves them alone.
    if (page.Unavailable)
        r[ElementField::Unavailable] = *page.Unavailable;
    // Scenes missing from the list keep their assignments, so a partial list changes just the
    // strips it names.
    for (const SceneItem &item : scenes) {
        // Only scene strips carry assignments.
        if (item.Strip < 1 || item.Strip > s.StripCount || !s.isStripType(item.Strip, StripKind::Scene))
            continue;
        if (item.Ticked)
            s.AssignElement(item.Strip, target);
        else
            s.UnassignElement(item.Strip, target);
    }
    if (selectedElement < 1)
        s.SetScrolls();
    // Pending messages may run other code, so this waits until the record and all its assignments
    // are complete.
    s.listener().repaintBoard();
    s.listener().processEvents();
    s.SetModified();
    return target;
}

int RecordElementStep(Schedule &s, int selectedElement, const ElementPage &page,
                      const std::vector<SceneItem> &scenes)
{
    // Tested here as well as in RecordElement, since a refusal found only there would leave an
    // undo step with no change behind it.
    if (!ElementRecordRefusal(s, selectedElement, page).isEmpty())
        return 0;
    s.SaveUndo(selectedElement < 1 ? AddElementCaption : EditElementCaption);
    return RecordElement(s, selectedElement, page, scenes);
}

} // namespace kv
