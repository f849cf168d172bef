/*
 * Builds the printer row that print dialogs share and runs one dialog of its own around it.
 * MakePrinterRow creates the controls, FillPrinterRow loads them before each showing, and
 * PrintDialog::choose writes the accepted entry and copies back into the caller's QPrinter. That
 * printer is borrowed for one modal run, so the Setup button acts on the same object the caller
 * goes on to print with. Nothing is painted here.
 */
#include "ui/printing/printdialog.h"

#include "ui/printing/printers.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

constexpr int MaxCopies = 99;
const QKeySequence AltP(Qt::ALT | Qt::Key_P);

QString Tr(const char *text)
{
    return QCoreApplication::translate("Printing", text);
}

} // namespace

PrinterRow MakePrinterRow(QWidget *parent)
{
    PrinterRow row;
    row.Printers = Named(new QComboBox(parent), "PrinterCombo");
    row.Printers->setMinimumWidth(220);
    row.Setup = Button(parent, "PrintSetupBut", Tr("&Setup..."));
    // Keeps Setup from becoming the button that Enter presses.
    row.Setup->setAutoDefault(false);
    row.Copies = Named(new QSpinBox(parent), "CopiesSpin");
    row.Copies->setRange(1, MaxCopies);
    // The layout has no parent until the caller adds it to its own, and the note is not part of
    // it: the caller places both, as PrintDialog does.
    row.Layout = new QHBoxLayout;
    row.Layout->addWidget(Label(parent, Tr("Printer :"), row.Printers));
    row.Layout->addWidget(row.Printers, 1);
    row.Layout->addWidget(row.Setup);
    row.Layout->addSpacing(12);
    row.Layout->addWidget(Label(parent, Tr("Copies:"), row.Copies));
    row.Layout->addWidget(row.Copies);
    row.Note = MakeNoPrinterNote(parent);
    return row;
}

QLabel *MakeNoPrinterNote(QWidget *parent)
{
    QLabel *note = Named(new QLabel(Tr("No printer is installed on this computer: Print writes a PDF file."), parent),
                         "NoPrinterNote");
    note->setWordWrap(true);
    note->hide();
    return note;
}

void ShowNoPrinterNote(QLabel *note, const QStringList &entries)
{
    note->setVisible(entries.size() == 1 && IsPdfEntry(entries.front()));
}

void FillPrinterRow(const PrinterRow &row)
{
    const QStringList printers = PrinterEntries();
    row.Printers->clear();
    row.Printers->addItems(printers);
    row.Printers->setCurrentIndex(CurrentPrinterEntry(printers));
    row.Copies->setValue(1);
    ShowNoPrinterNote(row.Note, printers);
}

void SetUpRowPrinter(const PrinterRow &row, QPrinter &printer, Questions &questions)
{
    const QString entry = row.Printers->currentText();
    // The PDF entry names no installed printer, so the setup dialog then gets the printer as it
    // stands.
    if (!entry.isEmpty() && !IsPdfEntry(entry))
        printer.setPrinterName(entry);
    questions.printerSetup(printer);
}

// Setting a caption also sets a button's shortcut from its mnemonic, so call this once the
// window's buttons exist and have their captions; a later setText with "&P" would claim the key
// again.
void GiveAltPTo(QAbstractButton *print)
{
    for (QAbstractButton *other : print->window()->findChildren<QAbstractButton *>())
        if (other != print && other->shortcut() == AltP)
            other->setShortcut(QKeySequence());
    print->setShortcut(AltP);
}

PrintDialog::PrintDialog(Questions &questions, QWidget *parent) : QDialog(parent), m_questions(questions)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(tr("Print"));
    m_row = MakePrinterRow(this);
    QPushButton *print = Button(this, "PrintBut", tr("&Print"));
    QPushButton *cancel = Button(this, "CancelBut", tr("&Cancel"));
    print->setDefault(true);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_row.Layout);
    layout->addWidget(m_row.Note);
    layout->addStretch(1);
    layout->addLayout(buttons);
    GiveAltPTo(print);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_row.Setup, &QPushButton::clicked, this, &PrintDialog::setupClicked);
}

bool PrintDialog::choose(QPrinter &printer)
{
    m_printer = &printer;
    FillPrinterRow(m_row);
    // FillPrinterRow has just set one copy; the caller's count replaces it, held to the spin box's
    // range: 0 becomes 1 and 150 becomes 99.
    m_row.Copies->setValue(std::clamp(printer.copyCount(), 1, MaxCopies));
    const bool chosen = exec() == QDialog::Accepted;
    // Cleared before the result is looked at, so no pointer to the caller's printer outlives the
    // call, cancelled or not.
    m_printer = nullptr;
    if (!chosen)
        return false;
    const QString entry = m_row.Printers->currentText();
    if (IsPdfEntry(entry)) {
        // An empty name would turn the printer back into a native one: the format comes after.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(entry);
    }
    printer.setCopyCount(m_row.Copies->value());
    return true;
}

void PrintDialog::setupClicked()
{
    // The pointer is set only while choose runs; a click outside it does nothing.
    if (m_printer)
        SetUpRowPrinter(m_row, *m_printer, m_questions);
}

bool ShowPrintDialog(Questions &questions, QPrinter &printer, QWidget *parent)
{
    PrintDialog dialog(questions, parent);
    return dialog.choose(printer);
}

} // namespace kv
