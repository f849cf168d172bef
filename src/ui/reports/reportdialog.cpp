#include "ui/reports/reportdialog.h"

#include "core/document/schedule.h"
#include "core/reports/templates.h"
#include "ui/printing/printers.h"
#include "ui/reports/previewwindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {
constexpr int MaxCopies = 99;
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
    ShowPreview = [this](ReportDocument document) {
        PreviewWindow preview(m_questions, this);
        preview.setDocument(std::move(document));
        preview.setPrintHandler([this, &preview] {
            PrintReportDocument(preview.document(), m_printerCombo->currentText(), m_copies->value(), m_questions);
        });
        preview.exec();
    };
    PrinterSetupDialog = [this](QPrinter &printer) {
        QPageSetupDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    m_printerCombo = new QComboBox(this);
    m_printerCombo->setObjectName(QStringLiteral("PrinterCombo"));
    m_printerCombo->setMinimumWidth(220);
    auto *setup = new QPushButton(QStringLiteral("&Setup..."), this);
    setup->setObjectName(QStringLiteral("PrintSetupBut"));
    setup->setAutoDefault(false);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("CopiesSpin"));
    m_copies->setRange(1, MaxCopies);
    auto *printerLab = new QLabel(QStringLiteral("Printer :"), this);
    printerLab->setBuddy(m_printerCombo);
    auto *copiesLab = new QLabel(QStringLiteral("Copies:"), this);
    copiesLab->setBuddy(m_copies);

    auto *row = new QHBoxLayout;
    row->addWidget(printerLab);
    row->addWidget(m_printerCombo, 1);
    row->addWidget(setup);
    row->addSpacing(12);
    row->addWidget(copiesLab);
    row->addWidget(m_copies);

    m_body = new QVBoxLayout(this);
    m_body->addLayout(row);
    connect(setup, &QPushButton::clicked, this, &ReportDialog::printSetupClicked);
}

ReportDialog::~ReportDialog()
{
    delete m_printer;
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

bool ReportDialog::loadTemplate(Report &report, const QString &fileName,
                                const std::function<QString(const QString &path)> &error)
{
    const QString path = TemplatePath(fileName, ProgramDir);
    if (!report.LoadTemplate(path)) {
        m_questions.error(error(path));
        return false;
    }
    // A logo that cannot be read leaves the images empty.
    report.LoadLogo(m_schedule.LogoFile);
    return true;
}

void ReportDialog::previewClicked()
{
    Report report;
    if (!createPages(report))
        return;
    ShowPreview(report.Layout());
}

bool ReportDialog::printSelected()
{
    Report report;
    if (!createPages(report))
        return false;
    return PrintReportDocument(report.Layout(), m_printerCombo->currentText(), m_copies->value(), m_questions);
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
    if (PrinterSetupDialog)
        PrinterSetupDialog(*m_printer);
}

} // namespace kv
