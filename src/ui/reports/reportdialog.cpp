#include "ui/reports/reportdialog.h"

#include "core/document/schedule.h"
#include "ui/printing/printers.h"
#include "ui/printing/printprogresswindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {
constexpr int MaxCopies = 99;
}

void ShowReportBuildError(Questions &questions, const ReportBuild &built)
{
    // The start date is the user's to set rather than a fault; the gate before the report's
    // window normally has it set already.
    const MsgKind kind = built.Error == ReportError::NeedsStartDate ? MsgKind::Warning : MsgKind::Error;
    questions.ask(kind, built.Message, MsgButtons::Ok);
}

BusyCursor::BusyCursor()
{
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
    delete m_printer;
}

void ReportDialog::buildPrinterRow()
{
    m_printerCombo = new QComboBox(this);
    m_printerCombo->setObjectName(QStringLiteral("PrinterCombo"));
    m_printerCombo->setMinimumWidth(220);
    auto *setup = new QPushButton(tr("&Setup..."), this);
    setup->setObjectName(QStringLiteral("PrintSetupBut"));
    setup->setAutoDefault(false);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("CopiesSpin"));
    m_copies->setRange(1, MaxCopies);
    auto *printerLab = new QLabel(tr("Printer :"), this);
    printerLab->setBuddy(m_printerCombo);
    auto *copiesLab = new QLabel(tr("Copies:"), this);
    copiesLab->setBuddy(m_copies);

    auto *row = new QHBoxLayout;
    row->addWidget(printerLab);
    row->addWidget(m_printerCombo, 1);
    row->addWidget(setup);
    row->addSpacing(12);
    row->addWidget(copiesLab);
    row->addWidget(m_copies);
    m_body->addLayout(row);
    connect(setup, &QPushButton::clicked, this, &ReportDialog::printSetupClicked);
}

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
}

void ReportDialog::formShow()
{
    const QStringList printers = PrinterEntries();
    m_printerCombo->clear();
    m_printerCombo->addItems(printers);
    m_printerCombo->setCurrentIndex(CurrentPrinterEntry(printers));
    m_copies->setValue(1);
    m_printer->setPageOrientation(QPageLayout::Portrait);
}

std::optional<ReportDocument> ReportDialog::createDocument()
{
    BusyCursor busy;
    ReportRequest request = reportRequest();
    request.ProgramDir = ProgramDir;
    PrintProgressWindow *progress = showsProgress() ? m_progress : nullptr;
    if (progress) {
        progress->start(m_schedule.StripCount);
        request.Progress = [progress](int strip) { progress->step(strip); };
    }
    ReportBuild built = BuildReport(reportKind(), m_schedule, request);
    if (progress)
        progress->finish();
    if (!built.ok()) {
        ShowReportBuildError(m_questions, built);
        return std::nullopt;
    }
    return std::move(built.Document);
}

bool ReportDialog::printDocument(const ReportDocument &document)
{
    return PrintReportDocument(document, m_printerCombo->currentText(), m_copies->value(), m_questions);
}

void ReportDialog::previewClicked()
{
    const std::optional<ReportDocument> document = createDocument();
    if (!document)
        return;
    // The preview's Print prints what it shows, on the printer and copies chosen here.
    const ReportDocument shown = *document;
    m_questions.showPreview(*document, [this, shown] { printDocument(shown); });
}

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
    const QString entry = m_printerCombo->currentText();
    if (!entry.isEmpty() && !IsPdfEntry(entry))
        m_printer->setPrinterName(entry);
    m_questions.printerSetup(*m_printer);
}

} // namespace kv
