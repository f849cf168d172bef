#include "ui/printing/printers.h"

#include "core/reports/report.h"
#include "ui/widgets/questions.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kv {

QStringList PrinterEntries()
{
    QStringList entries = QPrinterInfo::availablePrinterNames();
    entries << PdfFileEntry;
    return entries;
}

int CurrentPrinterEntry(const QStringList &entries)
{
    const QString current = QPrinterInfo::defaultPrinterName();
    const int found = current.isEmpty() ? -1 : static_cast<int>(entries.indexOf(current));
    return found >= 0 ? found : static_cast<int>(entries.indexOf(PdfFileEntry));
}

bool IsPdfEntry(const QString &entry)
{
    return entry == PdfFileEntry;
}

QString AskPdfFile(Questions &questions)
{
    QString path = questions.saveFileName(PdfFileTitle, PdfFileFilter, QStringLiteral("pdf"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

QString PdfWriteErrorText(const QString &path)
{
    return QStringLiteral("Could not write the PDF file ") + QDir::toNativeSeparators(path) + QLatin1Char('.');
}

bool PrintReportDocument(const ReportDocument &document, const QString &entry, int copies, Questions &questions)
{
    copies = std::max(1, copies);
    if (IsPdfEntry(entry)) {
        const QString path = AskPdfFile(questions);
        if (path.isEmpty())
            return false;
        if (!WriteReportPdf(document, path, copies)) {
            questions.error(PdfWriteErrorText(path));
            return false;
        }
        return true;
    }
    for (int c = 0; c < copies; ++c) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(entry);
        printer.setFullPage(true);
        printer.setPageLayout(document.PageLayout());
        printer.setDocName(document.JobTitle());
        QPainter painter;
        if (!printer.isValid() || !painter.begin(&printer)) {
            questions.error(QStringLiteral("Could not print on ") + entry + QLatin1Char('.'));
            return false;
        }
        for (int i = 0; i < document.PageCount(); ++i) {
            if (i > 0)
                printer.newPage();
            document.PaintPage(i, painter, printer.resolution());
        }
        painter.end();
    }
    return true;
}

} // namespace kv
