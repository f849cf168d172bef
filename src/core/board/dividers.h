#pragma once

#include "core/board/boardresult.h"
#include "core/document/record.h"
#include "core/document/schedule.h"

#include <QColor>
#include <QString>

namespace kv {

// Day dividers, banners and the conversion of automatic rest days. The window asks the
// questions and shows the texts; each rule is what happens once the user has agreed.

inline const QString AddDividerCaption = QStringLiteral("Add day divider");
inline const QString InsertDividerCaption = QStringLiteral("Insert day divider");
inline const QString RemoveDividersCaption = QStringLiteral("Remove all day dividers");
inline const QString RemoveBannersCaption = QStringLiteral("Remove all banners");
inline const QString AddBannerCaption = QStringLiteral("Add banner");
inline const QString InsertBannerCaption = QStringLiteral("Insert banner");
inline const QString EditBannerCaption = QStringLiteral("Edit banner");

inline const QString InsertDividerNoSelectionText = QStringLiteral(
    "Ooops! You need to first select a position to insert the day divider. Please try again.");
inline const QString RemoveDividersQuestion =
    QStringLiteral("Are you sure you wish to remove ALL day dividers from the schedule?");
inline const QString RemoveBannersQuestion =
    QStringLiteral("Are you sure you wish to remove ALL banners from the schedule?");
inline const QString InsertBannerNoSelectionText =
    QStringLiteral("You need to select a strip before inserting a banner.");
inline const QString EditBannerNoBannerText =
    QStringLiteral("You need to select a banner before you can edit it.");
inline const QString ConvertRestDaysQuestion = QStringLiteral(
    "This feature will convert all auto-rest days to normal 1 day banners, and remove all rest "
    "day settings.\n\nWARNING: This operation cannot be un-done. Are you sure you wish to "
    "proceed?");
inline const QString RestDayBannerText = QStringLiteral("REST DAY");

// BannerMode values.
namespace BannerModes {
enum : int { Add = 1, Insert = 2, Edit = 3 };
}

// A day divider as the divider commands write it.
Record DayDividerRecord();
// The default banner colours (slot 9 of the strip colours) as "fill,text" colour texts.
QString DefaultBannerColours(const Schedule &s);

// Refused with BoardFullText when the board holds 1000 strips.
BoardResult AddDayDividerAtEnd(Schedule &s);
// Refused with InsertDividerNoSelectionText (error) without a selected strip.
BoardResult InsertDayDivider(Schedule &s);
void RemoveAllDayDividers(Schedule &s);
void RemoveAllBanners(Schedule &s);

// What the banner dialog shows when it opens.
struct BannerDialogValues {
    QString Text;
    QColor FillColour;
    QColor TextColour;
    bool DayCheck = false;  // DaySpin is enabled exactly when this is ticked
    int Days = 1;
};

// Why the banner dialog must not open in this mode (an error box), or empty when it may.
QString BannerDialogRefusal(const Schedule &s, int mode);
BannerDialogValues BannerDialogInit(const Schedule &s, int mode);
// OK of the banner dialog. days is used only when dayChange is set (kept within 1..365).
BoardResult ApplyBanner(Schedule &s, int mode, const QString &text, const QColor &fillColour,
                        const QColor &textColour, bool dayChange, int days);

// Every automatic rest day becomes a one-day "REST DAY" banner and the rest-day rule is
// cleared. Takes no undo step.
void ConvertRestDaysToBanners(Schedule &s);

} // namespace kv
