#pragma once

// The printer lists of the print dialogs: the installed printers (CUPS, through QPrinterInfo)
// and then "PDF file", which prints through the same path into a PDF file chosen in the file
// dialog. So printing works on a machine without printers.

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace kv {

class Questions;
class ReportDocument;

inline const QString PdfFileEntry = QStringLiteral("PDF file");
// The file dialog of the "PDF file" entry.
inline const QString PdfFileTitle = QStringLiteral("Print to PDF file");
inline const QString PdfFileFilter = QStringLiteral("PDF files (*.pdf);;All files (*.*)");

// The installed printers, then "PDF file".
QStringList PrinterEntries();
// The entry of the current (default) printer; "PDF file" when there is none.
int CurrentPrinterEntry(const QStringList &entries);
bool IsPdfEntry(const QString &entry);

// Asks for the PDF file through the question seam; empty when cancelled. A name without a
// suffix gets ".pdf".
QString AskPdfFile(Questions &questions);

// Prints the document on the printer of the entry, one job per copy, with the document's
// paper, orientation and job title; "PDF file" asks for the file and writes every copy into
// it. False when nothing was printed: cancelled, or failed (the error message shown).
bool PrintReportDocument(const ReportDocument &document, const QString &entry, int copies, Questions &questions);

// The message when a PDF file cannot be written.
QString PdfWriteErrorText(const QString &path);

} // namespace kv
