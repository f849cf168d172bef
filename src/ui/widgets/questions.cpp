/*
 * Puts the program's questions to the user through Qt's message, file, font, colour and print
 * dialogs and turns the results into plain values. askSilenceable sits above the boxes: it returns
 * a stored answer without showing anything, or asks and stores the answer when the user ticks the
 * box. Stored numbers and button results pass through small mapping functions, with FitAnswer
 * making sure an answer suits the buttons in question. The dialogs take their parent from
 * dialogParent at the moment they open.
 */
#include "ui/widgets/questions.h"

#include "core/document/inistore.h"
#include "core/document/settings.h"
#include "core/reports/report.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

namespace kv {

namespace {

// The remembered answer of a silenced box is stored as the old program's modal result,
// so settings files written by it keep their meaning.
constexpr int ResultOk = 1;
constexpr int ResultCancel = 2;
constexpr int ResultAbort = 3;
constexpr int ResultYes = 6;
constexpr int ResultNo = 7;

// Counterpart of AnswerFromStored; the two must agree on the numbers. The switch has no default,
// so the compiler can warn about an Answer left out, and the last return serves values outside the
// enum.
int StoredAnswer(Answer a)
{
    switch (a) {
    case Answer::Ok: return ResultOk;
    case Answer::Cancel: return ResultCancel;
    case Answer::Yes: return ResultYes;
    case Answer::No: return ResultNo;
    case Answer::Abort: return ResultAbort;
    }
    return ResultOk;
}

} // namespace

// Turns an answer into one that the given buttons can produce, keeping agreement as agreement and
// refusal as refusal. Abort becomes No for YesNo and Cancel for YesNoCancel, and Ok becomes Yes
// wherever there is a Yes button. An Ok box has one outcome, whatever comes in.
Answer FitAnswer(Answer a, MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return Answer::Ok;
    case MsgButtons::YesNo:
        if (a == Answer::Cancel || a == Answer::Abort)
            return Answer::No;
        return a == Answer::No ? Answer::No : Answer::Yes;
    case MsgButtons::YesNoCancel:
        if (a == Answer::Abort)
            return Answer::Cancel;
        return a == Answer::Ok ? Answer::Yes : a;
    case MsgButtons::YesAbort:
        // Any refusal is the Abort button.
        return a == Answer::Yes || a == Answer::Ok ? Answer::Yes : Answer::Abort;
    }
    return a;
}

namespace {

// A stored number need not match the buttons asked about now: 7 (No) for a YesAbort box comes back
// as Abort. Numbers not listed count as Ok, so 99 gives Yes for a YesNo box.
Answer AnswerFromStored(int value, MsgButtons buttons)
{
    switch (value) {
    case ResultCancel: return FitAnswer(Answer::Cancel, buttons);
    case ResultYes: return FitAnswer(Answer::Yes, buttons);
    case ResultNo: return FitAnswer(Answer::No, buttons);
    case ResultAbort: return FitAnswer(Answer::Abort, buttons);
    default: return FitAnswer(Answer::Ok, buttons);
    }
}

QString Tr(const char *text)
{
    // Free functions have no tr() of their own, so the translation context is named here. Changing
    // it would detach the existing translations.
    return QCoreApplication::translate("Questions", text);
}

QString TitleOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Plain: return Tr("Kelvandrossa");
    case MsgKind::Error: return Tr("Error");
    case MsgKind::Warning: return Tr("Warning");
    case MsgKind::Information: return Tr("Information");
    case MsgKind::Confirmation: return Tr("Confirm");
    }
    return Tr("Kelvandrossa");
}

QMessageBox::Icon IconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Plain: return QMessageBox::NoIcon;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesAbort: return QMessageBox::Yes | QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

// The default takes in the Ok button and unlisted results, which FitAnswer turns into Ok or Yes.
// Closing a box with a refusal button does not end up there, because SetEscape makes it return
// that button.
Answer AnswerOf(int button, MsgButtons buttons)
{
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    default: return FitAnswer(Answer::Ok, buttons);
    }
}

// Closing a Yes/No box by the window's close button counts as No; a box with Cancel as Cancel,
// one with Abort as Abort.
void SetEscape(QMessageBox &box, MsgButtons buttons)
{
    // A box with a single Ok button needs no entry, as Qt takes a lone button as the escape
    // button.
    if (buttons == MsgButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    else if (buttons == MsgButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == MsgButtons::YesAbort)
        box.setEscapeButton(QMessageBox::Abort);
}

// Qt's own file dialog opens small, with fixed column widths that cut the dates short: open it
// in the detail view at a size that shows every column, within the screen, the columns as wide
// as what they hold and the name taking the rest.
void FitFileDialog(QFileDialog &dialog, QWidget *parent)
{
    dialog.setViewMode(QFileDialog::Detail);
    QSize size = FileDialogSize;
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // At most nine tenths of the available screen: 1000 by 700 limits the dialog to 900 by 630.
    // With no screen known, the full size is used.
    if (screen)
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog.resize(size);
    // Looks up the detail view by its object name inside Qt's dialog; where there is none, the
    // size set above is the whole effect.
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Has to follow the call without an index, which sets the mode of the other columns and
        // this one alike.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

} // namespace

Answer Questions::askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons,
                                 IniStore &ini, const Silencer &silencer, const QString &checkText)
{
    // The stored answer is fitted to the present buttons, so the caller gets one it is prepared
    // for.
    if (IsSilenced(ini, silencer))
        return AnswerFromStored(SilencedAnswer(ini, silencer), buttons);
    // Starts false, so an asker that leaves it untouched silences nothing.
    bool dontShowAgain = false;
    const Answer answer = askWithCheckBox(kind, text, buttons, checkText, dontShowAgain);
    if (dontShowAgain) {
        // Whatever was answered is kept, refusals included: No with the tick stores 7, and later
        // calls return No without a box.
        SetSilenced(ini, silencer, true, StoredAnswer(answer));
        ini.save();
    }
    return answer;
}

// ---------------------------------------------------------------- real boxes

Answer WidgetQuestions::ask(MsgKind kind, const QString &text, MsgButtons buttons)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), text, ButtonsOf(buttons), dialogParent());
    // Must be set before exec(), so that closing the window yields a refusal the caller knows.
    SetEscape(box, buttons);
    return AnswerOf(box.exec(), buttons);
}

Answer WidgetQuestions::askWithCheckBox(MsgKind kind, const QString &text, MsgButtons buttons,
                                        const QString &checkText, bool &dontShowAgain)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), text, ButtonsOf(buttons), dialogParent());
    SetEscape(box, buttons);
    // The standard wording is recognised by comparison and replaced by its translation; other
    // texts are shown as the caller passed them. The box owns the check box, which is why it is
    // read before the function returns.
    auto *check = new QCheckBox(checkText == DontShowAgainText ? Tr("&Don't show this message again.") : checkText, &box);
    check->setObjectName(QStringLiteral("DontShowCheck"));
    box.setCheckBox(check);
    const Answer answer = AnswerOf(box.exec(), buttons);
    // Read whichever button closed the box, so a tick also counts with No or Cancel.
    dontShowAgain = check->isChecked();
    return answer;
}

QString WidgetQuestions::openFileName(const QString &title, const QString &filter)
{
    QWidget *parent = dialogParent();
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FitFileDialog(dialog, parent);
    // An empty string tells the caller that no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString WidgetQuestions::saveFileName(const QString &title, const QString &filter,
                                      const QString &defaultSuffix, const QString &startDir)
{
    QWidget *parent = dialogParent();
    QFileDialog dialog(parent, title, startDir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt appends this to a typed name that has no suffix.
    dialog.setDefaultSuffix(defaultSuffix);
    FitFileDialog(dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

std::optional<QFont> WidgetQuestions::chooseFont(const QFont &initial, const QString &title)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, dialogParent(), title);
    // On cancel getFont still returns a font, the initial one, so the flag is what tells a choice
    // from a cancel.
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> WidgetQuestions::chooseColour(const QColor &initial, const QString &title)
{
    const QColor colour = QColorDialog::getColor(initial, dialogParent(), title);
    // getColor reports a cancel as an invalid colour, passed on here as an empty optional.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

void WidgetQuestions::beep()
{
    QApplication::beep();
}

void WidgetQuestions::about(const QString &title, const QString &text)
{
    QMessageBox::about(dialogParent(), title, text);
}

// Worked out anew for each dialog, since the open modal window changes. With no modal window it is
// the top-level window around m_parent, and without m_parent the dialogs have no parent.
QWidget *WidgetQuestions::dialogParent() const
{
    // Over the dialog that is open (a print dialog, the file dialog of its "PDF file"), so that
    // a window manager keeps the box in front of it and it goes when the dialog goes.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return m_parent ? m_parent->window() : nullptr;
}

bool WidgetQuestions::printDialog(QPrinter &printer)
{
    // A print dialog that has been set takes the place of Qt's. It receives this object too, so it
    // can put its own questions the same way. Either way true means go ahead and print.
    if (m_printDialog)
        return m_printDialog(*this, printer, dialogParent());
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetQuestions::printerSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

// Hands the document over by move and passes the print action on without calling it. With no
// previewer set, nothing is shown and nothing printed.
void WidgetQuestions::showPreview(ReportDocument document, const std::function<void()> &print)
{
    if (m_previewer)
        m_previewer(*this, std::move(document), print, dialogParent());
}

void WidgetQuestions::openUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Links with another scheme, such as file or mailto, are dropped without a message.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

} // namespace kv
