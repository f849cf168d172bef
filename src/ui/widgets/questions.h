#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QUrl;
class QWidget;

namespace kv {

class IniStore;
class ReportDocument;
struct Silencer;

enum class MsgKind { Plain, Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel, YesAbort };
enum class Answer { Ok, Yes, No, Cancel, Abort };

// The usual caption of the check box that silences a message.
inline const QString DontShowAgainText = QStringLiteral("&Don't show this message again.");

// The one seam through which every message box, question and file dialog goes.
// The program installs the real boxes; tests install a recorder that answers and records.
// Texts use "\n" for a line break.
class Questions {
public:
    virtual ~Questions() = default;

    virtual Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) = 0;
    // A box with a check box, "&Don't show this message again." unless another caption is
    // given; once ticked the answer is remembered under the silencer's keys of the settings file
    // and returned without asking.
    Answer askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons, IniStore &ini,
                          const Silencer &silencer, const QString &checkText = DontShowAgainText);
    // Empty when cancelled.
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
    // startDir: the folder the dialog opens in; empty for the dialog's own choice.
    virtual QString saveFileName(const QString &title, const QString &filter,
                                 const QString &defaultSuffix, const QString &startDir = QString()) = 0;
    // The font and colour dialogs; nothing when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont &initial, const QString &title) = 0;
    virtual std::optional<QColor> chooseColour(const QColor &initial, const QString &title) = 0;
    virtual void beep() = 0;

    // Printing and the browser. The print dialog (printer, copies, pages) and the printer
    // setup dialog: false when cancelled.
    virtual bool printDialog(QPrinter &printer) = 0;
    virtual bool printerSetup(QPrinter &printer) = 0;
    // The print preview of a filled report; print runs when the user presses its Print.
    virtual void showPreview(ReportDocument document, const std::function<void()> &print) = 0;
    // A web address in the user's browser (http and https only).
    virtual void openUrl(const QUrl &url) = 0;
    // The program's About box; a plain information box unless the seam shows it otherwise.
    virtual void about(const QString &title, const QString &text)
    {
        (void)title;
        ask(MsgKind::Information, text, MsgButtons::Ok);
    }

    // Shorthands.
    void error(const QString &text) { ask(MsgKind::Error, text, MsgButtons::Ok); }
    void warning(const QString &text) { ask(MsgKind::Warning, text, MsgButtons::Ok); }
    void information(const QString &text) { ask(MsgKind::Information, text, MsgButtons::Ok); }
    void plain(const QString &text) { ask(MsgKind::Plain, text, MsgButtons::Ok); }
    bool confirm(const QString &text) { return ask(MsgKind::Confirmation, text, MsgButtons::YesNo) == Answer::Yes; }

protected:
    // The box of askSilenceable; dontShowAgain tells whether the user ticked its check box.
    virtual Answer askWithCheckBox(MsgKind kind, const QString &text, MsgButtons buttons,
                                   const QString &checkText, bool &dontShowAgain) = 0;
};

// An answer that a box with these buttons can give: anything else (a missing or foreign stored
// value, or a test answer meant for another kind of box) becomes the box's first button.
Answer FitAnswer(Answer answer, MsgButtons buttons);

// The real boxes: QMessageBox, QFileDialog, QApplication::beep. Each is a child of the modal
// dialog open when it is asked for, else of the window.
class WidgetQuestions : public Questions {
public:
    explicit WidgetQuestions(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &startDir = QString()) override;
    std::optional<QFont> chooseFont(const QFont &initial, const QString &title) override;
    std::optional<QColor> chooseColour(const QColor &initial, const QString &title) override;
    void beep() override;
    void about(const QString &title, const QString &text) override;
    bool printDialog(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;
    void showPreview(ReportDocument document, const std::function<void()> &print) override;
    void openUrl(const QUrl &url) override;

    // The preview window lives above this layer: the program's entry installs it. It gets
    // these questions for its own file and print dialogs.
    using Previewer = std::function<void(Questions &questions, ReportDocument document,
                                         const std::function<void()> &print, QWidget *parent)>;
    void setPreviewer(Previewer previewer) { m_previewer = std::move(previewer); }
    // The print dialog lives there too (the printer list of every report); without one the
    // system's print dialog shows.
    using PrintDialogShower = std::function<bool(Questions &questions, QPrinter &printer, QWidget *parent)>;
    void setPrintDialog(PrintDialogShower shower) { m_printDialog = std::move(shower); }

protected:
    Answer askWithCheckBox(MsgKind kind, const QString &text, MsgButtons buttons,
                           const QString &checkText, bool &dontShowAgain) override;

private:
    // The window every box and dialog opens over: the modal dialog open now, else the window.
    QWidget *dialogParent() const;

    QWidget *m_parent = nullptr;
    Previewer m_previewer;
    PrintDialogShower m_printDialog;
};

// The size the file dialogs open at (at most nine tenths of the screen).
inline constexpr QSize FileDialogSize(900, 560);

// The filter of the schedule file dialogs.
inline const QString ScheduleFileFilter = QStringLiteral("Kelvandrossa file (*.kvf);;All files (*.*)");

} // namespace kv
