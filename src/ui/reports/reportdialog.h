#pragma once

#include "core/reports/report.h"
#include "ui/widgets/formdialog.h"

#include <functional>

class QComboBox;
class QHBoxLayout;
class QPrinter;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace kv {

class Questions;
class Schedule;
class PrintProgressWindow;

// What the template report dialogs share: "Printer :" with "&Setup...", "Copies:", and the
// preview, print and cancel buttons. A dialog fills its template in createPages; Print fills,
// prints the copies and closes (also after a failed fill, as the user asked to be done).
class ReportDialog : public FormDialog {
    Q_OBJECT
public:
    ReportDialog(HelpContext::Id help, Schedule &schedule, Questions &questions,
                 PrintProgressWindow *progress, QWidget *parent);
    ~ReportDialog() override;

    // Printer list with the current printer, one copy.
    void formShow() override;

    // Loads the template and fills it; false (the message shown) when it cannot be loaded.
    virtual bool createPages(Report &report) = 0;

    void previewClicked();
    void printClicked();
    void printSetupClicked();

    // Opens the preview of a filled report; tests put their own in.
    std::function<void(ReportDocument document)> ShowPreview;
    // The platform's printer setup dialog; tests put their own in. True on OK.
    std::function<bool(QPrinter &printer)> PrinterSetupDialog;
    // Where the "templates" folder is looked for; empty: beside the running program.
    QString ProgramDir;

protected:
    // Loads the template (the message on failure) and the logo.
    // error makes the message from the path tried.
    bool loadTemplate(Report &report, const QString &fileName,
                      const std::function<QString(const QString &path)> &error);
    // The printer row, then the dialog's own controls, then the buttons.
    QVBoxLayout *body() const { return m_body; }
    void finishButtons(const QString &preview, const QString &print, const QString &cancel,
                       bool cancelDefault);
    bool printSelected();

    Schedule &m_schedule;
    Questions &m_questions;
    PrintProgressWindow *m_progress;
    QComboBox *m_printerCombo = nullptr;
    QSpinBox *m_copies = nullptr;
    QPushButton *m_preview = nullptr, *m_print = nullptr, *m_cancel = nullptr;

private:
    QVBoxLayout *m_body = nullptr;
    QPrinter *m_printer = nullptr;
};

// The hourglass while a report fills.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace kv
