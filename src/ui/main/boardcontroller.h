#pragma once

#include "ui/main/menucontroller.h"

class QString;

namespace kv {

class AutoPagesDialog;
class BannerDialog;
struct BoardResult;

// The board commands of the Edit, Strips and Elements menus, the toolbar and the pop-up menu:
// undo and redo, the clipboard, day dividers, banners, automatic pages per day and the whole-board
// commands. Each asks its question, runs its rule from src/core/board and shows what the rule
// refused; the rules take the undo step, SetModified and the scroll positions themselves.
class BoardController : public MenuController {
    Q_OBJECT
public:
    explicit BoardController(MainWindow &window);

    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void deleteStrips();
    void addDayDivider();
    void insertDayDivider();
    void removeAllDayDividers();
    void addBanner();
    void insertBanner();
    void editBanner();
    void removeAllBanners();
    void automaticDayDividers();
    void convertAutoRestDaysToBanners();
    void resetBreakdownNumbering();
    void resetCastNumbering();
    void sortElementsByCategory();

    BannerDialog *bannerDialog();
    AutoPagesDialog *autoPagesDialog();

private:
    void openBanner(int mode);
    void showRefusal(const BoardResult &result);
    // Shows a refusal, else finishes the command as the window's boardCommandDone does.
    void finishBoardCommand(const BoardResult &result);
    // Asks the question; on Yes runs the rule and finishes the command.
    void confirmBoardCommand(const QString &question, void (*rule)(Schedule &));

    BannerDialog *m_banner = nullptr;
    AutoPagesDialog *m_autoPages = nullptr;
};

} // namespace kv
