/*
 * Carries a report from a dialog's controls to the preview or the printer. A derived dialog names
 * the report through reportKind and reportRequest; createDocument builds it, shows what went wrong
 * and returns nothing on failure. Preview and Print both start from that one function and print
 * through printDocument, which reads printer and copies from the shared row. The constructor puts
 * that row at the top of the body layout, so a derived dialog adds its own controls next and calls
 * finishButtons last.
 */
#include "ui/reports/reportdialog.h"

#include "core/document/schedule.h"
#include "ui/printing/printdialog.h"
#include "ui/printing/printers.h"
#include "ui/printing/printprogresswindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

void ShowReportBuildError(Questions &questions, const ReportBuild &built)
{
    // The start date is the user's to set rather than a fault; the gate before the report's
    // window normally has it set already.
    const MsgKind kind = built.Error == ReportError::NeedsStartDate ? MsgKind::Warning : MsgKind::Error;
    questions.ask(kind, built.Message, MsgButtons::Ok);
}

BusyCursor::BusyCursor()
{
    // Qt keeps override cursors on a stack and the destructor pops one, so every set needs exactly
    // one restore. That is why the class cannot be copied.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

ReportDialog::ReportDialog(HelpContext::Id help, Schedule &schedule, Questions &questions,
                           PrintProgressWindow *progress, QWidget *parent)
    : FormDialog(help, parent), m_schedule(schedule), m_questions(questions), m_progress(progress),
      m_printer(new QPrinter(QPrinter::HighResolution))
{
    m_body = new QVBoxLayout(this);
    buildPrinterRow();
}

ReportDialog::~ReportDialog()
{
    // QPrinter is not a QObject, so no parent deletes it.
    delete m_printer;
}

void ReportDialog::buildPrinterRow()
{
    m_row = MakePrinterRow(this);
    m_body->addLayout(m_row.Layout);
    m_body->addWidget(m_row.Note);
    connect(m_row.Setup, &QPushButton::clicked, this, &ReportDialog::printSetupClicked);
}

// Adds the stretch and the button row at the end of the body, so controls added later would land
// below the buttons. m_preview, m_print and m_cancel are null until this has run. cancelDefault
// decides whether Enter presses Cancel or Print.
void ReportDialog::finishButtons(const QString &preview, const QString &print, const QString &cancel,
                                 bool cancelDefault)
{
    m_preview = new QPushButton(preview, this);
    m_preview->setObjectName(QStringLiteral("PreviewBut"));
    m_print = new QPushButton(print, this);
    m_print->setObjectName(QStringLiteral("PrintBut"));
    m_cancel = new QPushButton(cancel, this);
    m_cancel->setObjectName(QStringLiteral("CancelBut"));
    for (QPushButton *b : {m_preview, m_print, m_cancel})
        b->setAutoDefault(false);
    (cancelDefault ? m_cancel : m_print)->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_preview);
    row->addWidget(m_print);
    row->addWidget(m_cancel);
    m_body->addStretch(1);
    m_body->addLayout(row);
    connect(m_preview, &QPushButton::clicked, this, &ReportDialog::previewClicked);
    connect(m_print, &QPushButton::clicked, this, &ReportDialog::printClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    GiveAltPTo(m_print);
}

void ReportDialog::formShow()
{
    FillPrinterRow(m_row);
    // The printer object outlives a single showing, so an orientation left from an earlier setup
    // is put back to portrait.
    m_printer->setPageOrientation(QPageLayout::Portrait);
}

std::optional<ReportDocument> ReportDialog::createDocument()
{
    BusyCursor busy;
    ReportRequest request = reportRequest();
    request.ProgramDir = ProgramDir;
    // Null when the report does not go strip by strip or when the dialog was given no progress
    // window; both cases then build without one.
    PrintProgressWindow *progress = showsProgress() ? m_progress : nullptr;
    if (progress) {
        progress->start(m_schedule.StripCount);
        request.Progress = [progress](int strip) { progress->step(strip); };
    }
    ReportBuild built = BuildReport(reportKind(), m_schedule, request);
    // Done before the result is looked at, so a failed build ends the progress as well, ahead of
    // its message.
    if (progress)
        progress->finish();
    if (!built.ok()) {
        ShowReportBuildError(m_questions, built);
        return std::nullopt;
    }
    // Cut at the page limit: the pages that fit are shown or printed, and the user is told.
    if (!built.Warning.isEmpty())
        m_questions.warning(built.Warning);
    return std::move(built.Document);
}

// Reads the row when called, so a print from the preview uses the printer and copies set at that
// moment.
bool ReportDialog::printDocument(const ReportDocument &document)
{
    return PrintReportDocument(document, m_row.Printers->currentText(), m_row.Copies->value(), m_questions);
}

void ReportDialog::previewClicked()
{
    const std::optional<ReportDocument> document = createDocument();
    if (!document)
        return;
    // The preview's Print prints what it shows, on the printer and copies chosen here.
    const ReportDocument shown = *document;
    // The function holds this dialog's pointer, so the dialog has to outlive the preview; the
    // document it holds is its own copy.
    m_questions.showPreview(*document, [this, shown] { printDocument(shown); });
}

// False when the report could not be built, in which case nothing is sent to the printer, or when
// printing itself returned false.
bool ReportDialog::printSelected()
{
    const std::optional<ReportDocument> document = createDocument();
    return document && printDocument(*document);
}

void ReportDialog::printClicked()
{
    printSelected();
    accept();
}

void ReportDialog::printSetupClicked()
{
    SetUpRowPrinter(m_row, *m_printer, m_questions);
}

} // namespace kv
