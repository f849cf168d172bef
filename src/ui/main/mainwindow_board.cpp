// The board commands of the Edit, Strips and Elements menus, the toolbar and the pop-up menu.
// Each asks its question, runs its rule from src/core/board and shows what the rule refused; the
// rules take the undo step, SetModified and the scroll positions themselves.
#include "ui/main/mainwindow.h"

#include "core/board/autopages.h"
#include "core/board/dividers.h"
#include "core/document/schedule.h"
#include "core/scheduling/startdate.h"
#include "ui/board/autopagesdialog.h"
#include "ui/board/bannerdialog.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/widgets/questions.h"

namespace kv {

// Made once and reused; each rebuilds its controls from the document when shown.
void MainWindow::buildBoardDialogs()
{
    m_banner = new BannerDialog(m_schedule, m_questions, this);
    m_autoPages = new AutoPagesDialog(m_schedule, m_questions, this);
    connect(m_banner, &BannerDialog::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
    connect(m_autoPages, &AutoPagesDialog::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
    // The long scene must be on screen, scrolled to and selected, before its question opens;
    // a deferred update would only paint after the modal box.
    connect(m_autoPages, &AutoPagesDialog::boardRepaintRequested, this, [this] {
        m_board->repaintBoard();
        m_board->paintBox()->repaint();
    });
}

void MainWindow::showRefusal(const BoardResult &result)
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

// The scroll bars take the positions the rule left in the schedule, the board is drawn again
// and the commands follow the new selection and clipboard.
void MainWindow::boardCommandDone()
{
    m_board->SetScrolls();
    m_board->repaintBoard();
    UpdateControls();
    showPendingMessages();
}

// What the rule refused is shown; what it did is finished off.
void MainWindow::finishBoardCommand(const BoardResult &result)
{
    showRefusal(result);
    if (result.done())
        boardCommandDone();
}

// The commands that change the whole board run only when the user says Yes.
void MainWindow::confirmBoardCommand(const QString &question, void (*rule)(Schedule &))
{
    if (!m_questions.confirm(question))
        return;
    rule(m_schedule);
    boardCommandDone();
}

// ---------------------------------------------------------------- clipboard

void MainWindow::cut()
{
    finishBoardCommand(CutCommand(m_schedule, m_clipboard));
}

void MainWindow::copy()
{
    // Paste's enabling follows what the clipboard now holds.
    showRefusal(CopyCommand(m_schedule, m_clipboard));
    UpdateControls();
}

void MainWindow::paste()
{
    finishBoardCommand(PasteCommand(m_schedule, m_clipboard));
}

void MainWindow::deleteStrips()
{
    finishBoardCommand(DeleteCommand(m_schedule));
}

// ---------------------------------------------------------------- day dividers

void MainWindow::addDayDivider()
{
    finishBoardCommand(AddDayDividerAtEnd(m_schedule));
}

void MainWindow::insertDayDivider()
{
    finishBoardCommand(InsertDayDivider(m_schedule));
}

void MainWindow::removeAllDayDividers()
{
    confirmBoardCommand(RemoveDividersQuestion, &RemoveAllDayDividers);
}

// ---------------------------------------------------------------- banners

void MainWindow::openBanner(int mode)
{
    const QString refusal = BannerDialogRefusal(m_schedule, mode);
    if (!refusal.isEmpty()) {
        m_questions.error(refusal);
        return;
    }
    m_schedule.BannerMode = mode;
    if (m_banner->exec() == QDialog::Accepted)
        boardCommandDone();
}

void MainWindow::addBanner()
{
    openBanner(BannerModes::Add);
}

void MainWindow::insertBanner()
{
    openBanner(BannerModes::Insert);
}

void MainWindow::editBanner()
{
    openBanner(BannerModes::Edit);
}

void MainWindow::removeAllBanners()
{
    confirmBoardCommand(RemoveBannersQuestion, &RemoveAllBanners);
}

// ---------------------------------------------------------------- days

void MainWindow::automaticDayDividers()
{
    if (m_autoPages->exec() == QDialog::Accepted)
        boardCommandDone();
}

void MainWindow::convertAutoRestDaysToBanners()
{
    confirmBoardCommand(ConvertRestDaysQuestion, &ConvertRestDaysToBanners);
}

// ---------------------------------------------------------------- numbering and order

void MainWindow::resetBreakdownNumbering()
{
    confirmBoardCommand(ResetBreakdownQuestion, &ResetBreakdownNumbering);
}

void MainWindow::resetCastNumbering()
{
    confirmBoardCommand(ResetCastQuestion, &ResetCastNumbering);
}

void MainWindow::sortElementsByCategory()
{
    confirmBoardCommand(SortElementsQuestion, &SortElementsByCategory);
}

// ---------------------------------------------------------------- print commands

bool MainWindow::startDateGate(StartDateReport report)
{
    const QString warning = StartDateWarning(m_schedule, report);
    if (warning.isEmpty())
        return true;
    if (m_questions.ask(MsgKind::Warning, warning, MsgButtons::YesNo) != Answer::Yes)
        return false;
    // The report goes on only if a start date was entered.
    startDate();
    return !m_schedule.StartDate.isEmpty();
}


} // namespace kv
