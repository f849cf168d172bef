/*
 * Turns a PrintJob into paper or a PDF file, and builds the list of printers to choose from. A job
 * comes in with a list entry or with a printer already set up; both routes end in PaintCopies,
 * which owns the painter and repeats the job's painting for each copy. The job's warning is asked
 * only after painting has succeeded. A cancelled file dialog returns false silently, while a
 * failed print shows an error and returns false.
 */
#include "ui/printing/printers.h"

#include "core/reports/report.h"
#include "ui/widgets/questions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kv {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("Printing", text);
}

// Every copy, one after the other, in one job.
bool PaintCopies(const PrintJob &job, QPagedPaintDevice &device, int copies)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int c = 0; c < copies; ++c) {
        // The device starts on its first page, so 3 copies need two page breaks here; breaks
        // inside a copy are PaintCopy's.
        if (c > 0)
            device.newPage();
        if (job.PaintCopy)
            job.PaintCopy(device, painter);
    }
    return painter.end();
}

void WarnAfter(const PrintJob &job, Questions &questions)
{
    if (!job.Warning)
        return;
    const QString warning = job.Warning();
    if (!warning.isEmpty())
        questions.warning(warning);
}

bool WritePdf(const PrintJob &job, const QString &path, int copies, Questions &questions)
{
    QPdfWriter writer(path);
    // A report's PaintCopy reads this resolution back as the device's logicalDpiX.
    writer.setResolution(job.PdfResolution);
    writer.setTitle(job.Title);
    writer.setCreator(QStringLiteral("Kelvandrossa"));
    writer.setPageLayout(job.Layout);
    if (!PaintCopies(job, writer, copies)) {
        questions.error(PdfWriteErrorText(path));
        return false;
    }
    WarnAfter(job, questions);
    return true;
}

// The printer is set up; its copy count becomes the copies printed.
bool PrintOn(const PrintJob &job, QPrinter &printer, int copies, Questions &questions)
{
    // PaintCopies repeats the pages itself. With the count left at 3, the printer could repeat
    // that whole job again and give 9 copies.
    printer.setCopyCount(1);
    printer.setDocName(job.Title);
    if (printer.isValid() && PaintCopies(job, printer, copies)) {
        WarnAfter(job, questions);
        return true;
    }
    const QString name = printer.outputFormat() == QPrinter::PdfFormat
                             ? QDir::toNativeSeparators(printer.outputFileName())
                             : printer.printerName();
    questions.error(job.FailText.isEmpty() ? Tr("Could not print on ") + name + QLatin1Char('.') : job.FailText);
    return false;
}

} // namespace

QStringList PrinterEntries()
{
    QStringList entries = QPrinterInfo::availablePrinterNames();
    entries << Tr("PDF file");
    return entries;
}

int CurrentPrinterEntry(const QStringList &entries)
{
    const QString current = QPrinterInfo::defaultPrinterName();
    // With entries A, B and "PDF file", a default of B gives 1; no default, or one not in the
    // list, gives 2.
    const int found = current.isEmpty() ? -1 : static_cast<int>(entries.indexOf(current));
    return found >= 0 ? found : static_cast<int>(entries.indexOf(Tr("PDF file")));
}

bool IsPdfEntry(const QString &entry)
{
    // Both spellings count, so a caller may pass the fixed constant or the text the list shows.
    return entry == PdfFileEntry || entry == Tr("PDF file");
}

QString AskPdfFile(Questions &questions)
{
    QString path = questions.saveFileName(Tr(PdfFileTitleText), Tr(PdfFileFilterText), QStringLiteral("pdf"));
    // Any suffix is kept: "chart" becomes "chart.pdf", "chart.v2" stays as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

QString PdfWriteErrorText(const QString &path)
{
    return Tr("Could not write the PDF file ") + QDir::toNativeSeparators(path) + QLatin1Char('.');
}

PrintJob ReportPrintJob(const ReportDocument &document)
{
    PrintJob job;
    job.Title = document.JobTitle();
    job.Layout = document.PageLayout();
    // The lambdas hold copies of the document, so the job may outlive the caller's variable.
    job.PaintCopy = [document](QPagedPaintDevice &device, QPainter &painter) {
        PaintReportPages(document, device, painter, device.logicalDpiX());
    };
    // Printing laid the document out to its end.
    job.Warning = [document] { return document.Cut() ? ReportCutMessage() : QString(); };
    return job;
}

bool PrintJobOnEntry(const PrintJob &job, const QString &entry, int copies, Questions &questions)
{
    copies = std::max(1, copies);
    if (IsPdfEntry(entry)) {
        const QString path = AskPdfFile(questions);
        return !path.isEmpty() && WritePdf(job, path, copies, questions);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(entry);
    printer.setFullPage(job.FullPage);
    // This printer is new and holds no choices of the user, so the job's layout is set whatever
    // FullPage says.
    printer.setPageLayout(job.Layout);
    return PrintOn(job, printer, copies, questions);
}

bool PrintJobOnPrinter(const PrintJob &job, QPrinter &printer, Questions &questions)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        const QString path = AskPdfFile(questions);
        if (path.isEmpty())
            return false;
        printer.setOutputFileName(path);
    }
    // Read before PrintOn, which sets the printer's own count to 1.
    const int copies = std::max(1, printer.copyCount());
    if (job.FullPage) {
        printer.setFullPage(true);
        printer.setPageLayout(job.Layout);
    }
    return PrintOn(job, printer, copies, questions);
}

bool PrintReportDocument(const ReportDocument &document, const QString &entry, int copies, Questions &questions)
{
    return PrintJobOnEntry(ReportPrintJob(document), entry, copies, questions);
}

} // namespace kv
