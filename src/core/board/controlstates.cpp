/*
 * Works out which commands are enabled from the schedule's counts, selection, rest-day rule and
 * modified flag, together with the clipboard. ComputeControlStates only reads its inputs and
 * returns a snapshot, so it has to be called again after any of them changes.
 */
#include "core/board/controlstates.h"

#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

namespace {

bool SelectedIs(const Schedule &s, const QString &type)
{
    return s.SelectedStrip >= 1 && s.SelectedStrip <= s.StripCount && s.isStripType(s.SelectedStrip, type);
}

} // namespace

QString SelectedPagesText(const Schedule &s)
{
    if (s.SelectedStrip < 1)
        return QString();
    // The selection end is cut to the last strip, so a stale end cannot read past the list.
    const int last = std::min(s.SelectionEnd, s.StripCount);
    double sum = 0;
    for (int i = s.SelectedStrip; i <= last; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const std::optional<double> pages = ParseNumber(s.strip(i, StripField::Pages));
        // One scene with unreadable pages blanks the whole total, rather than showing a sum that
        // is too low. Other strip types are skipped, whatever their pages say.
        if (!pages)
            return QString();
        sum += *pages;
    }
    return sum > 0 ? PagesToText(sum) + QStringLiteral(" pages") : QString();
}

ControlStates ComputeControlStates(const Schedule &s, const BoardClipboard &clip)
{
    ControlStates c;
    const bool strips1 = s.StripCount >= 1;
    const bool strips2 = s.StripCount >= 2;
    const bool stripSelected = s.SelectedStrip > 0;
    const bool elementSelected = s.SelectedElement > 0;
    const bool sceneSelected = SelectedIs(s, StripKind::Scene);

    c.Save = s.Modified;
    c.Print = strips1;
    c.SortStrips = c.AutoRestDays = c.AutoPages = c.ResetBreakdown = c.Conform = strips2;
    c.ConvertRestDays = strips2 && !s.RestDayRule.isEmpty();
    c.PopupAddDividerAtEnd = strips1;
    c.RemoveAllDividers = s.DividerCount > 0;
    c.RemoveAllBanners = s.BannerCount > 0;
    c.InsertScene = stripSelected && strips1;
    c.InsertDayDivider = c.InsertBanner = c.PopupInsertDivider = stripSelected;
    c.EditScene = c.PopupEditScene = sceneSelected && strips1;
    c.PopupInsertScene = sceneSelected;
    c.EditBanner = SelectedIs(s, StripKind::Banner);
    c.EditElement = elementSelected;
    c.Cut = c.Copy = c.Delete = stripSelected || elementSelected;
    // The clipboard must hold the same kind of thing as is selected: copied strips cannot be
    // pasted with only an element selected.
    c.Paste = (stripSelected && clip.holdsStrips()) || (elementSelected && clip.holdsElement());
    c.ResetCast = c.SortElements = s.ElementCount > 0;
    c.PagesPanel = SelectedPagesText(s);
    return c;
}

} // namespace kv
