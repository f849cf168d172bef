#pragma once

#include <QDialog>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace kv {

class Questions;

// The printer row of every print dialog: "Printer :" with the installed printers and then
// "PDF file", "&Setup..." and "Copies:" 1 to 99.
struct PrinterRow {
    QComboBox *Printers = nullptr;  // PrinterCombo
    QPushButton *Setup = nullptr;   // PrintSetupBut
    QSpinBox *Copies = nullptr;     // CopiesSpin
    QHBoxLayout *Layout = nullptr;
    QLabel *Note = nullptr;         // NoPrinterNote, under the row: shown when no printer is installed
};
PrinterRow MakePrinterRow(QWidget *parent);
// The note that printing writes PDF files, hidden; ShowNoPrinterNote shows it when the list
// holds no installed printer, only "PDF file".
QLabel *MakeNoPrinterNote(QWidget *parent);
void ShowNoPrinterNote(QLabel *note, const QStringList &entries);
// The list afresh with the current printer chosen; one copy.
void FillPrinterRow(const PrinterRow &row);
// "&Setup...": the system's setup dialog for the printer of the chosen entry.
void SetUpRowPrinter(const PrinterRow &row, QPrinter &printer, Questions &questions);

// Alt+P presses this button while its window is active, also where its caption has no "&P":
// any other button of the window loses that key, so it never has to be pressed twice.
void GiveAltPTo(QAbstractButton *print);

// "Print" (frmPrint): the print dialog of the reports that print on a printer set up here, the
// call sheet and the day out of days. It has the printer row of every report, so "PDF file"
// prints into a file chosen in the file dialog, like the others.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(Questions &questions, QWidget *parent = nullptr);

    // Shows the dialog for the printer; false when cancelled. On Print the printer is the
    // entry chosen with the copies chosen: "PDF file" leaves a PDF printer without a file
    // name, which printing asks for.
    bool choose(QPrinter &printer);

private:
    void setupClicked();

    Questions &m_questions;
    PrinterRow m_row;
    QPrinter *m_printer = nullptr;
};

// The print dialog over parent, as the question seam shows it.
bool ShowPrintDialog(Questions &questions, QPrinter &printer, QWidget *parent);

} // namespace kv
