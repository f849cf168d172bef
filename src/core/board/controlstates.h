#pragma once

#include "core/board/boardclipboard.h"
#include "core/document/schedule.h"

#include <QString>

namespace kv {

// Which main-window commands are enabled for the current document, selection and clipboard,
// and the page total of the selected strips (status panel 1). Names without "Popup" are the
// main menu items; the popup ones are the board's right-click menu.
struct ControlStates {
    bool Save = false;
    bool Print = false;
    bool SortStrips = false;
    bool AutoRestDays = false;
    bool AutoPages = false;
    bool ResetBreakdown = false;
    bool Conform = false;
    bool ConvertRestDays = false;
    bool PopupAddDividerAtEnd = false;
    bool RemoveAllDividers = false;
    bool RemoveAllBanners = false;
    bool InsertScene = false;
    bool InsertDayDivider = false;
    bool InsertBanner = false;
    bool PopupInsertDivider = false;
    bool EditScene = false;
    bool PopupEditScene = false;
    bool PopupInsertScene = false;
    bool EditBanner = false;
    bool EditElement = false;  // main menu and popup
    bool Cut = false;          // main menu, toolbar and popup
    bool Copy = false;
    bool Delete = false;
    bool Paste = false;
    bool ResetCast = false;
    bool SortElements = false;
    QString PagesPanel;        // e.g. "3 3/8 pages"; empty when 0 or unreadable
};

// Page total of the selected strips for status panel 1.
QString SelectedPagesText(const Schedule &s);

// Printing needs strips only: without a printer the print commands write PDF files.
ControlStates ComputeControlStates(const Schedule &s, const BoardClipboard &clip);

} // namespace kv
