/*
 * Puts message boxes and file dialogs on the screen through WidgetQuestions, or simulates them in
 * RecordingQuestions, which notes each request and replies from queues. Both versions of
 * askSilenceable take the same path: a silenced message returns its stored answer at once;
 * otherwise the question is asked and, if silencing was requested, StoredAnswer turns the answer
 * into a number that goes into the settings. On a later call AnswerFromStored turns the number
 * back, and Fit adapts it to the buttons of the box at hand.
 */
#include "widgets/questions.h"

#include "document/inistore.h"
#include "document/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>

namespace kv {

namespace {

// The remembered answer of a silenced box is stored as the old program's modal result,
// so settings files written by it keep their meaning.
constexpr int ResultOk = 1;
constexpr int ResultCancel = 2;
constexpr int ResultYes = 6;
constexpr int ResultNo = 7;

int StoredAnswer(Answer a)
{
    switch (a) {
    case Answer::Ok: return ResultOk;
    case Answer::Cancel: return ResultCancel;
    case Answer::Yes: return ResultYes;
    case Answer::No: return ResultNo;
    }
    return ResultOk;
}

// An answer the box can give: anything else (a missing or foreign stored value, or a test
// answer meant for another kind of box) becomes the box's first button.
Answer Fit(Answer a, MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return Answer::Ok;
    case MsgButtons::YesNo:
        // Cancel is the exception to the first-button rule: it becomes No, the same result as
        // closing a Yes/No box.
        if (a == Answer::Cancel)
            return Answer::No;
        return a == Answer::No ? Answer::No : Answer::Yes;
    case MsgButtons::YesNoCancel:
        return a == Answer::Ok ? Answer::Yes : a;
    }
    return a;
}

// Unknown numbers are treated as Ok and then fitted, so 99 gives Yes for a Yes/No box. A stored 2
// gives No there, but Cancel for a box that has a Cancel button.
Answer AnswerFromStored(int value, MsgButtons buttons)
{
    switch (value) {
    case ResultCancel: return Fit(Answer::Cancel, buttons);
    case ResultYes: return Fit(Answer::Yes, buttons);
    case ResultNo: return Fit(Answer::No, buttons);
    default: return Fit(Answer::Ok, buttons);
    }
}

QString TitleOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Plain: return QStringLiteral("Kelvandrossa");
    case MsgKind::Error: return QStringLiteral("Error");
    case MsgKind::Warning: return QStringLiteral("Warning");
    case MsgKind::Information: return QStringLiteral("Information");
    case MsgKind::Confirmation: return QStringLiteral("Confirm");
    }
    return QStringLiteral("Kelvandrossa");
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
    }
    return QMessageBox::Ok;
}

Answer AnswerOf(int button, MsgButtons buttons)
{
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Fit(Answer::Ok, buttons);
    }
}

// Closing a Yes/No box by the window's close button counts as No; a box with Cancel as Cancel.
void SetEscape(QMessageBox &box, MsgButtons buttons)
{
    // An Ok box needs no setting here, because Qt uses a box's only button as its escape button.
    if (buttons == MsgButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    else if (buttons == MsgButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
}

} // namespace

// ---------------------------------------------------------------- real boxes

Answer WidgetQuestions::ask(MsgKind kind, const QString &text, MsgButtons buttons)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), text, ButtonsOf(buttons), m_parent);
    SetEscape(box, buttons);
    return AnswerOf(box.exec(), buttons);
}

Answer WidgetQuestions::askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons,
                                       IniStore &ini, const Silencer &silencer)
{
    // Checked before any box is built. The stored number is fitted to the buttons passed now,
    // which may differ from those shown when it was stored.
    if (IsSilenced(ini, silencer))
        return AnswerFromStored(SilencedAnswer(ini, silencer), buttons);
    QMessageBox box(IconOf(kind), TitleOf(kind), text, ButtonsOf(buttons), m_parent);
    SetEscape(box, buttons);
    // The box owns the check box and deletes it when it goes out of scope, so the tick must be
    // read while the box is still alive.
    auto *check = new QCheckBox(QStringLiteral("&Don't show this message again."), &box);
    check->setObjectName(QStringLiteral("DontShowCheck"));
    box.setCheckBox(check);
    const Answer answer = AnswerOf(box.exec(), buttons);
    // The tick counts whichever button was pressed: ticking it and choosing No stores 7, and later
    // calls return No without asking.
    if (check->isChecked()) {
        SetSilenced(ini, silencer, true, StoredAnswer(answer));
        ini.save();
    }
    return answer;
}

QString WidgetQuestions::openFileName(const QString &title, const QString &filter)
{
    QFileDialog dialog(m_parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // selectedFiles returns a temporary list; the path is copied into the result before that list
    // is destroyed.
    return dialog.selectedFiles().constFirst();
}

QString WidgetQuestions::saveFileName(const QString &title, const QString &filter,
                                      const QString &defaultSuffix)
{
    QFileDialog dialog(m_parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added by the dialog when the typed name has no suffix: with "kvf", "plan" comes back as
    // "plan.kvf".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void WidgetQuestions::beep()
{
    QApplication::beep();
}

// ---------------------------------------------------------------- recorder for tests

Answer RecordingQuestions::ask(MsgKind kind, const QString &text, MsgButtons buttons)
{
    // The request is recorded as asked, before any answer is chosen. A queued answer is used up
    // even when Fit changes it: a queued No given to an Ok box comes back as Ok and is gone from
    // the queue.
    asked.append({kind, text, buttons});
    const Answer answer = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    return Fit(answer, buttons);
}

Answer RecordingQuestions::askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons,
                                          IniStore &ini, const Silencer &silencer)
{
    // A silenced question leaves no trace in asked and takes nothing from answers, so a test can
    // tell that no box would have appeared.
    if (IsSilenced(ini, silencer))
        return AnswerFromStored(SilencedAnswer(ini, silencer), buttons);
    const Answer answer = ask(kind, text, buttons);
    // Stands in for the user's tick. It is not reset here, so while it is set each question that
    // gets asked is silenced too.
    if (dontShowAgain) {
        SetSilenced(ini, silencer, true, StoredAnswer(answer));
        ini.save();
    }
    return answer;
}

QString RecordingQuestions::openFileName(const QString &title, const QString &filter)
{
    // Open and save requests share the title, filter and file name lists, so queued names must
    // follow the order of the calls whatever their kind. An empty queue acts as a cancelled
    // dialog.
    fileTitles.append(title);
    fileFilters.append(filter);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString RecordingQuestions::saveFileName(const QString &title, const QString &filter,
                                         const QString &defaultSuffix)
{
    fileTitles.append(title);
    fileFilters.append(filter);
    // Only save requests add a suffix, so once an open request has been recorded, positions in
    // this list no longer match those in fileTitles.
    fileSuffixes.append(defaultSuffix);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QStringList RecordingQuestions::texts() const
{
    QStringList result;
    for (const Asked &a : asked)
        result.append(a.text);
    return result;
}

} // namespace kv
