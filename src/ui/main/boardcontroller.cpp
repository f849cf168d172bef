#include "ui/main/boardcontroller.h"

#include "core/board/autopages.h"
#include "core/board/boardcommands.h"
#include "core/board/dividers.h"
#include "core/document/schedule.h"
#include "ui/board/autopagesdialog.h"
#include "ui/board/bannerdialog.h"
#include "ui/board/boardview.h"
#include "ui/main/mainwindow.h"
#include "ui/widgets/questions.h"

namespace kv {

BoardController::BoardController(MainWindow &window) : MenuController(window) {}

BannerDialog *BoardController::bannerDialog()
{
    return dialog(m_banner, m_schedule, m_questions);
}

AutoPagesDialog *BoardController::autoPagesDialog()
{
    if (m_autoPages)
        return m_autoPages;
    dialog(m_autoPages, m_schedule, m_questions);
    // The long scene must be on screen, scrolled to and selected, before its question opens;
    // a deferred update would only paint after the modal box.
    connect(m_autoPages, &AutoPagesDialog::boardRepaintRequested, this, [this] {
        m_window.board()->repaintBoard();
        m_window.board()->paintBox()->repaint();
    });
    return m_autoPages;
}

void BoardController::showRefusal(const BoardResult &result)
{
    if (result.Outcome != BoardOutcome::Refused || result.Message.isEmpty())
        return;
    switch (result.Kind) {
    case MessageKind::Information: m_questions.information(result.Message); break;
    case MessageKind::Warning: m_questions.warning(result.Message); break;
    case MessageKind::Error:
    case MessageKind::None: m_questions.error(result.Message); break;
    }
}

// What the rule refused is shown; what it did is finished off.
void BoardController::finishBoardCommand(const BoardResult &result)
{
    showRefusal(result);
    if (result.done())
        m_window.boardCommandDone();
}

// The commands that change the whole board run only when the user says Yes.
void BoardController::confirmBoardCommand(const QString &question, void (*rule)(Schedule &))
{
    if (!m_questions.confirm(question))
        return;
    rule(m_schedule);
    m_window.boardCommandDone();
}

void BoardController::undo()
{
    m_schedule.Undo();
    m_window.showPendingMessages();
}

void BoardController::redo()
{
    m_schedule.Redo();
    m_window.showPendingMessages();
}

// ---------------------------------------------------------------- clipboard

void BoardController::cut()
{
    finishBoardCommand(CutCommand(m_schedule, m_window.clipboard()));
}

void BoardController::copy()
{
    // Paste's enabling follows what the clipboard now holds.
    showRefusal(CopyCommand(m_schedule, m_window.clipboard()));
    m_window.UpdateControls();
}

void BoardController::paste()
{
    finishBoardCommand(PasteCommand(m_schedule, m_window.clipboard()));
}

void BoardController::deleteStrips()
{
    finishBoardCommand(DeleteCommand(m_schedule));
}

// ---------------------------------------------------------------- day dividers

void BoardController::addDayDivider()
{
    finishBoardCommand(AddDayDividerAtEnd(m_schedule));
}

void BoardController::insertDayDivider()
{
    finishBoardCommand(InsertDayDivider(m_schedule));
}

void BoardController::removeAllDayDividers()
{
    confirmBoardCommand(RemoveDividersQuestion, &RemoveAllDayDividers);
}

// ---------------------------------------------------------------- banners

void BoardController::openBanner(int mode)
{
    const QString refusal = BannerDialogRefusal(m_schedule, mode);
    if (!refusal.isEmpty()) {
        m_questions.error(refusal);
        return;
    }
    m_schedule.BannerMode = mode;
    if (bannerDialog()->exec() == QDialog::Accepted)
        m_window.boardCommandDone();
}

void BoardController::addBanner()
{
    openBanner(BannerModes::Add);
}

void BoardController::insertBanner()
{
    openBanner(BannerModes::Insert);
}

void BoardController::editBanner()
{
    openBanner(BannerModes::Edit);
}

void BoardController::removeAllBanners()
{
    confirmBoardCommand(RemoveBannersQuestion, &RemoveAllBanners);
}

// ---------------------------------------------------------------- days

void BoardController::automaticDayDividers()
{
    if (autoPagesDialog()->exec() == QDialog::Accepted)
        m_window.boardCommandDone();
}

void BoardController::convertAutoRestDaysToBanners()
{
    // The conversion takes no undo step (its question says so), and a redo would write a board
    // without the new banners over it.
    confirmBoardCommand(ConvertRestDaysQuestion, [](Schedule &s) {
        ConvertRestDaysToBanners(s);
        s.ClearRedo();
    });
}

// ---------------------------------------------------------------- numbering and order

void BoardController::resetBreakdownNumbering()
{
    confirmBoardCommand(ResetBreakdownQuestion, &ResetBreakdownNumbering);
}

void BoardController::resetCastNumbering()
{
    confirmBoardCommand(ResetCastQuestion, &ResetCastNumbering);
}

void BoardController::sortElementsByCategory()
{
    confirmBoardCommand(SortElementsQuestion, &SortElementsByCategory);
}

} // namespace kv
