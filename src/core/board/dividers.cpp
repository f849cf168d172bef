/*
 * Adds, inserts, edits and removes day dividers and banners, and turns automatic rest days into
 * banners. The commands that can be refused check the selection and the strip limit first, then
 * take an undo step, change the strips, mark the schedule modified and ask the listener to
 * repaint. For banners, BannerDialogRefusal and BannerDialogInit serve the dialog before it opens,
 * and ApplyBanner carries out its OK. Strip numbers start at 1, and a SelectedStrip of 0 means no
 * selection.
 */
#include "core/board/dividers.h"

#include "core/board/boardclipboard.h"
#include "core/board/palettecolours.h"
#include "core/document/colournames.h"
#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int BannerSlot = 9;
constexpr ColourValue Black = 0x000000;

ColourValue DefaultFill(const Schedule &s) { return s.Prefs.StripBack[BannerSlot]; }
ColourValue DefaultText(const Schedule &s) { return s.Prefs.StripText[BannerSlot]; }

bool SelectedIs(const Schedule &s, const QString &type)
{
    return s.SelectedStrip >= 1 && s.SelectedStrip <= s.StripCount && s.isStripType(s.SelectedStrip, type);
}

bool HasSelectedStrip(const Schedule &s)
{
    return s.SelectedStrip >= 1 && s.SelectedStrip <= s.StripCount;
}

// Removing every strip of a kind leaves the board at its start with no strip selected.
void RemoveAllOfType(Schedule &s, const QString &caption, const QString &type)
{
    // The undo step is taken while the strips are still in place.
    s.SaveUndo(caption);
    s.RemoveStripsOfType(type);
    s.SetModified();
    s.SetHScroll(1);
    // Removal renumbers the strips that stay, so the old selection could point at a different
    // strip. The controls are updated afterwards because they depend on both the selection and the
    // counts.
    s.SelectedStrip = s.SelectionEnd = 0;
    s.listener().updateControls();
    s.listener().repaintBoard();
}

} // namespace

Record DayDividerRecord()
{
    Record r;
    r[StripField::StripType] = StripKind::Divider;
    r[StripField::Pages] = QStringLiteral("0");
    r[StripField::BannerDays] = QStringLiteral("1");
    r[StripField::BannerColours] = ColorToString(Black);
    return r;
}

// BannerDialogInit splits this form at its first comma, so the fill must come first.
QString DefaultBannerColours(const Schedule &s)
{
    return ColorToString(DefaultFill(s)) + QLatin1Char(',') + ColorToString(DefaultText(s));
}

BoardResult AddDayDividerAtEnd(Schedule &s)
{
    // Checked before SaveUndo, so a full board is refused without leaving an undo step behind.
    if (s.StripCount >= MaxStrips)
        return BoardResult::refused(BoardFullText());
    s.SaveUndo(AddDividerCaption);
    if (!s.InsertStrip(s.StripCount + 1, DayDividerRecord()))
        return BoardResult::refused(BoardFullText());
    s.SetScrolls();
    s.SetModified();
    // StripCount already includes the new divider: on a board that had 19 strips this scrolls to
    // 17, which brings the end into view.
    s.SetHScroll(s.StripCount - 3);
    s.listener().repaintBoard();
    return BoardResult::changed();
}

BoardResult InsertDayDivider(Schedule &s)
{
    if (!HasSelectedStrip(s))
        return BoardResult::refused(InsertDividerNoSelectionText);
    if (s.StripCount >= MaxStrips)
        return BoardResult::refused(BoardFullText());
    s.SaveUndo(InsertDividerCaption);
    // The divider takes the selected strip's own number and so lands in front of it.
    if (!s.InsertStrip(s.SelectedStrip, DayDividerRecord()))
        return BoardResult::refused(BoardFullText());
    s.SetScrolls();
    s.SetModified();
    s.listener().repaintBoard();
    return BoardResult::changed();
}

void RemoveAllDayDividers(Schedule &s)
{
    RemoveAllOfType(s, RemoveDividersCaption, StripKind::Divider);
}

void RemoveAllBanners(Schedule &s)
{
    RemoveAllOfType(s, RemoveBannersCaption, StripKind::Banner);
}

// For an insert, a missing selection is reported ahead of a full board. An unknown mode gives an
// empty text, which is why ApplyBanner rejects such modes itself before calling this.
QString BannerDialogRefusal(const Schedule &s, int mode)
{
    switch (mode) {
    case BannerModes::Add:
        return s.StripCount >= MaxStrips ? BoardFullText() : QString();
    case BannerModes::Insert:
        if (!HasSelectedStrip(s))
            return InsertBannerNoSelectionText;
        return s.StripCount >= MaxStrips ? BoardFullText() : QString();
    case BannerModes::Edit:
        return SelectedIs(s, StripKind::Banner) ? QString() : EditBannerNoBannerText;
    default:
        return QString();
    }
}

BannerDialogValues BannerDialogInit(const Schedule &s, int mode)
{
    BannerDialogValues v;
    // The default colours go in first and stay for new banners, and also for an edited banner
    // whose colour text has no comma.
    v.FillColour = ToQColor(DefaultFill(s));
    v.TextColour = ToQColor(DefaultText(s));
    if (mode != BannerModes::Edit || !SelectedIs(s, StripKind::Banner))
        return v;
    const Record &r = s.Strips[s.SelectedStrip];
    v.Text = r[StripField::Synopsis];
    const QString &colours = r[StripField::BannerColours];
    const qsizetype comma = colours.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        v.FillColour = ToQColor(StringToColor(colours.left(comma), DefaultFill(s), PaletteColours()));
        v.TextColour = ToQColor(StringToColor(colours.mid(comma + 1, 20), DefaultText(s), PaletteColours()));
    }
    // A stored "400" opens ticked with 365 days, while "0" or unreadable text leaves the box
    // unticked and Days at 1.
    const int days = ParseIntOr(r[StripField::BannerDays], 0);
    if (days > 0) {
        v.DayCheck = true;
        v.Days = std::min(days, MaxBannerDays);
    }
    return v;
}

namespace {

// Makes room for the banner by mode; the target record, or 0 when it cannot be placed.
int BannerTarget(Schedule &s, int mode)
{
    switch (mode) {
    case BannerModes::Add:
        s.SaveUndo(AddBannerCaption);
        // StripCount is read after the insert, so it is the new strip's number: with 10 strips,
        // the insert goes to 11 and 11 is returned.
        return s.InsertStrip(s.StripCount + 1) ? s.StripCount : 0;
    case BannerModes::Insert:
        s.SaveUndo(InsertBannerCaption);
        return HasSelectedStrip(s) && s.InsertStrip(s.SelectedStrip) ? s.SelectedStrip : 0;
    case BannerModes::Edit:
        s.SaveUndo(EditBannerCaption);
        return SelectedIs(s, StripKind::Banner) ? s.SelectedStrip : 0;
    default:
        return 0;
    }
}

} // namespace

BoardResult ApplyBanner(Schedule &s, int mode, const QString &text, const QColor &fillColour,
                        const QColor &textColour, bool dayChange, int days)
{
    if (mode != BannerModes::Add && mode != BannerModes::Insert && mode != BannerModes::Edit)
        return BoardResult::ignored();
    // Repeats the check made for opening the dialog, so a call that skipped it, or a schedule that
    // changed since, is still refused before any undo step.
    const QString refusal = BannerDialogRefusal(s, mode);
    if (!refusal.isEmpty())
        return BoardResult::refused(refusal);
    const int target = BannerTarget(s, mode);
    if (target == 0)
        return BoardResult::refused(mode == BannerModes::Edit ? EditBannerNoBannerText : BoardFullText());
    s.SetScrolls();
    // The reference is taken only after BannerTarget has inserted, because the insert moves
    // records. Clearing the record means that an edit keeps none of the old fields.
    Record &r = s.Strips[target];
    r = Record{};
    r[StripField::StripType] = StripKind::Banner;
    r[StripField::Synopsis] = text;
    r[StripField::BannerColours] = ColorToString(ToColourValue(fillColour)) + QLatin1Char(',')
                                     + ColorToString(ToColourValue(textColour));
    // Days of 0 or 400 are stored as 1 or 365. A plain "0" marks a banner that takes no days, and
    // BannerDialogInit reads it back as an unticked box.
    r[StripField::BannerDays] = dayChange ? QString::number(std::clamp(days, 1, MaxBannerDays))
                                          : QStringLiteral("0");
    s.SetModified();
    // Only an added banner scrolls the board, as it goes at the far end; inserted and edited ones
    // sit at the selection.
    if (mode == BannerModes::Add)
        s.SetHScroll(target - 4);
    s.listener().repaintBoard();
    return BoardResult::changed();
}

// Changes the strips in place, so their numbers and the selection stay valid. Only four fields are
// overwritten and the rest of each record is kept, unlike in ApplyBanner.
void ConvertRestDaysToBanners(Schedule &s)
{
    const QString colours = DefaultBannerColours(s);
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::RestDay))
            continue;
        Record &r = s.Strips[i];
        r[StripField::StripType] = StripKind::Banner;
        r[StripField::BannerDays] = QStringLiteral("1");
        r[StripField::Synopsis] = RestDayBannerText;
        r[StripField::BannerColours] = colours;
    }
    // The rule must be empty before updateControls runs, since ComputeControlStates enables the
    // convert command only while a rule is set.
    s.RestDayRule.clear();
    s.SetModified();
    s.listener().repaintBoard();
    s.listener().updateControls();
}

} // namespace kv
