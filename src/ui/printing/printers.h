#pragma once

// The printer lists of the print dialogs: the installed printers (CUPS, through QPrinterInfo)
// and then "PDF file", which prints through the same path into a PDF file chosen in the file
// dialog. So printing works on a machine without printers.
//
// Every report prints through one routine: a PrintJob (title, paper, the painting of one copy)
// on the printer of a list entry, or on the printer the print dialog set up.

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace kv {

class Questions;
class ReportDocument;

// The last entry of every printer list (as the list shows it: translated).
inline const QString PdfFileEntry = QStringLiteral("PDF file");
// The file dialog of the "PDF file" entry, translated where it is shown.
inline const char *const PdfFileTitleText = QT_TRANSLATE_NOOP("Printing", "Print to PDF file");
inline const char *const PdfFileFilterText = QT_TRANSLATE_NOOP("Printing", "PDF files (*.pdf);;All files (*.*)");
inline const QString PdfFileTitle = QString::fromLatin1(PdfFileTitleText);
inline const QString PdfFileFilter = QString::fromLatin1(PdfFileFilterText);

// The installed printers, then "PDF file".
QStringList PrinterEntries();
// The entry of the current (default) printer; "PDF file" when there is none.
int CurrentPrinterEntry(const QStringList &entries);
bool IsPdfEntry(const QString &entry);

// Asks for the PDF file through the question seam; empty when cancelled. A name without a
// suffix gets ".pdf".
QString AskPdfFile(Questions &questions);

// What one print job paints, whatever it is printed on.
struct PrintJob {
    QString Title;          // the job's name in the queue, the PDF's title
    QPageLayout Layout;     // paper, orientation, margins
    // The pages cover the whole paper and bring their own margins: the job's paper and
    // orientation replace the printer's. Otherwise the printer keeps its own (the user's) and
    // the job paints inside its margins.
    bool FullPage = true;
    int PdfResolution = 1200;  // dots per inch of a "PDF file"
    // The error when the printer cannot start; empty: "Could not print on <printer>."
    QString FailText;
    // Paints one copy; the painter is begun on the device and the first page is current, so
    // it starts a new page before every further one.
    std::function<void(QPagedPaintDevice &device, QPainter &painter)> PaintCopy;
    // Asked once the job is printed: what the user is told then (a report cut at the page
    // limit); empty or unset: nothing.
    std::function<QString()> Warning;
};

// The job of a laid-out report (the job shares the document's pages; a document not laid out
// in full is laid out page by page as it prints, holding one page at a time).
PrintJob ReportPrintJob(const ReportDocument &document);

// Prints every copy in one job on the printer of the entry; "PDF file" asks for the file and
// writes every copy into it. False when nothing was printed: cancelled, or failed (the error
// message shown).
bool PrintJobOnEntry(const PrintJob &job, const QString &entry, int copies, Questions &questions);
// The same on a printer the print dialog set up, with the copies chosen there; a PDF printer
// without a file name asks for the file.
bool PrintJobOnPrinter(const PrintJob &job, QPrinter &printer, Questions &questions);
// PrintJobOnEntry of ReportPrintJob.
bool PrintReportDocument(const ReportDocument &document, const QString &entry, int copies, Questions &questions);

// The message when a PDF file cannot be written.
QString PdfWriteErrorText(const QString &path);

} // namespace kv
