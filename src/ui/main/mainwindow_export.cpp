// Export commands: the strips and the elements as CSV files for spreadsheets.
#include "ui/main/mainwindow.h"

#include "core/document/csvexport.h"
#include "ui/widgets/questions.h"
#include "ui/widgets/statusbar.h"

namespace kv {

namespace {

const QString CsvFileFilter = QStringLiteral("CSV file (*.csv);;All files (*.*)");

} // namespace

void MainWindow::exportStripsCsv()
{
    exportCsv(QStringLiteral("Export strips as CSV"), StripsCsv(m_schedule));
}

void MainWindow::exportElementsCsv()
{
    exportCsv(QStringLiteral("Export elements as CSV"), ElementsCsv(m_schedule));
}

// The caller has already built the whole CSV content in memory, so the bytes show the document as
// it was before the file dialog opened.
void MainWindow::exportCsv(const QString &title, const QByteArray &bytes)
{
    const QString path = m_questions.saveFileName(title, CsvFileFilter, QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // The busy state covers the write alone and ends before the result is looked at, so the error
    // box does not open in the busy state and both outcomes leave the calls paired.
    busy(true);
    const QString error = WriteCsvFile(path, bytes);
    busy(false);
    if (!error.isEmpty()) {
        m_questions.beep();
        m_questions.error(error);
        statusText(0, QStringLiteral("Error exporting file."));
        return;
    }
    statusText(0, QStringLiteral("Exported OK."));
}

} // namespace kv
