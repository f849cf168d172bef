// The board commands of the Edit, Strips and Elements menus, the toolbar and the pop-up menu.
// Each asks its question, runs its rule from src/core/board and shows what the rule refused; the
// rules take the undo step, SetModified and the scroll positions themselves.
#include "ui/main/tfrmmain.h"

#include "core/board/autopages.h"
#include "ui/board/boardview.h"
#include "core/board/dividers.h"
#include "ui/board/tfrmautopages.h"
#include "ui/board/tfrmbanner.h"
#include "core/document/schedule.h"
#include "ui/main/helpwindow.h"
#include "ui/widgets/questions.h"

namespace kv {

// Made once and reused; each rebuilds its controls from the document when shown.
void TfrmMain::buildBoardDialogs()
{
    m_banner = new TfrmBanner(m_schedule, m_questions, this);
    m_autoPages = new TfrmAutoPages(m_schedule, m_questions, this);
    connect(m_banner, &TfrmBanner::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
    connect(m_autoPages, &TfrmAutoPages::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
    // The long scene must be on screen, scrolled to and selected, before its question opens;
    // a deferred update would only paint after the modal box.
    connect(m_autoPages, &TfrmAutoPages::boardRepaintRequested, this, [this] {
        m_board->repaintBoard();
        m_board->paintBox()->repaint();
    });
}

void TfrmMain::showRefusal(const BoardResult &result)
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
void TfrmMain::boardCommandDone()
{
    m_board->SetScrolls();
    m_board->repaintBoard();
    UpdateControls();
    showPendingMessages();
}

// What the rule refused is shown; what it did is finished off.
void TfrmMain::finishBoardCommand(const BoardResult &result)
{
    showRefusal(result);
    if (result.done())
        boardCommandDone();
}

// The commands that change the whole board run only when the user says Yes.
void TfrmMain::confirmBoardCommand(const QString &question, void (*rule)(Schedule &))
{
    if (!m_questions.confirm(question))
        return;
    rule(m_schedule);
    boardCommandDone();
}

// ---------------------------------------------------------------- clipboard

void TfrmMain::Cut1Click()
{
    finishBoardCommand(CutCommand(m_schedule, m_clipboard));
}

void TfrmMain::Copy1Click()
{
    // Paste's enabling follows what the clipboard now holds.
    showRefusal(CopyCommand(m_schedule, m_clipboard));
    UpdateControls();
}

void TfrmMain::Paste1Click()
{
    finishBoardCommand(PasteCommand(m_schedule, m_clipboard));
}

void TfrmMain::Delete1Click()
{
    finishBoardCommand(DeleteCommand(m_schedule));
}

// ---------------------------------------------------------------- day dividers

void TfrmMain::AdddaydividerClick()
{
    finishBoardCommand(AddDayDividerAtEnd(m_schedule));
}

void TfrmMain::InsertdaydividerClick()
{
    finishBoardCommand(InsertDayDivider(m_schedule));
}

void TfrmMain::Removealldaydividers1Click()
{
    confirmBoardCommand(RemoveDividersQuestion, &RemoveAllDayDividers);
}

// ---------------------------------------------------------------- banners

void TfrmMain::openBanner(int mode)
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

void TfrmMain::Addbanner1Click()
{
    openBanner(BannerModes::Add);
}

void TfrmMain::Insertbanner1Click()
{
    openBanner(BannerModes::Insert);
}

void TfrmMain::EditBanner1Click()
{
    openBanner(BannerModes::Edit);
}

void TfrmMain::Removeallbanners1Click()
{
    confirmBoardCommand(RemoveBannersQuestion, &RemoveAllBanners);
}

// ---------------------------------------------------------------- days

void TfrmMain::AutomaticdaydividersClick()
{
    if (m_autoPages->exec() == QDialog::Accepted)
        boardCommandDone();
}

void TfrmMain::Convertautorestdaystobanners1Click()
{
    confirmBoardCommand(ConvertRestDaysQuestion, &ConvertRestDaysToBanners);
}

// ---------------------------------------------------------------- numbering and order

void TfrmMain::Resetbreakdownnumbering1Click()
{
    confirmBoardCommand(ResetBreakdownQuestion, &ResetBreakdownNumbering);
}

void TfrmMain::Resetcastnumbering1Click()
{
    confirmBoardCommand(ResetCastQuestion, &ResetCastNumbering);
}

void TfrmMain::Sortelementsbycategory1Click()
{
    confirmBoardCommand(SortElementsQuestion, &SortElementsByCategory);
}

// ---------------------------------------------------------------- print commands

bool TfrmMain::startDateGate(StartDateReport report)
{
    const QString warning = StartDateWarning(m_schedule, report);
    if (warning.isEmpty())
        return true;
    if (m_questions.ask(MsgKind::Warning, warning, MsgButtons::YesNo) != Answer::Yes)
        return false;
    // The report goes on only if a start date was entered.
    Startdate1Click();
    return !m_schedule.StartDate.isEmpty();
}


} // namespace kv
