#pragma once

#include "core/reports/reportbuilder.h"
#include "ui/printing/printdialog.h"
#include "ui/widgets/formdialog.h"

#include <optional>

class QPrinter;
class QPushButton;
class QVBoxLayout;

namespace kv {

class Questions;
class Schedule;
class PrintProgressWindow;

// What the template report dialogs share: "Printer :" with "&Setup...", "Copies:", and the
// preview, print and cancel buttons (Alt+P for print). A dialog says which report and what of it; the report
// builder fills it. Print fills, prints the copies and closes (also after a failed fill, as the
// user asked to be done).
class ReportDialog : public FormDialog {
    Q_OBJECT
public:
    ReportDialog(HelpContext::Id help, Schedule &schedule, Questions &questions,
                 PrintProgressWindow *progress, QWidget *parent);
    ~ReportDialog() override;

    // Printer list with the current printer, one copy.
    void formShow() override;

    // The report the controls ask for and what of it.
    virtual ReportKind reportKind() const = 0;
    virtual ReportRequest reportRequest() const = 0;
    // Builds the report; nothing (the message shown) when it cannot be built.
    std::optional<ReportDocument> createDocument();

    void previewClicked();
    void printClicked();
    void printSetupClicked();

    // Where the "templates" folder is looked for; empty: beside the running program.
    QString ProgramDir;

protected:
    // Whether the progress window follows the filling (the reports that go strip by strip).
    virtual bool showsProgress() const { return true; }
    // The printer row, then the dialog's own controls, then the buttons.
    QVBoxLayout *body() const { return m_body; }
    void finishButtons(const QString &preview, const QString &print, const QString &cancel,
                       bool cancelDefault);
    bool printSelected();
    bool printDocument(const ReportDocument &document);

    Schedule &m_schedule;
    Questions &m_questions;
    PrintProgressWindow *m_progress;
    PrinterRow m_row;
    QPushButton *m_preview = nullptr, *m_print = nullptr, *m_cancel = nullptr;

private:
    void buildPrinterRow();

    QVBoxLayout *m_body = nullptr;
    QPrinter *m_printer = nullptr;
};

// The message of a report that could not be built.
void ShowReportBuildError(Questions &questions, const ReportBuild &built);

// The hourglass while a report fills.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace kv
