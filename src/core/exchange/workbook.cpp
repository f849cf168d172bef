/*
 * Exports a schedule as an xlsx workbook with a strips sheet, an elements sheet and a
 * day-out-of-days chart with live totals. WriteWorkbook has Writer fill the sheets through
 * libxlsxwriter, closes the book so that the file gets written in a private folder, and only then
 * saves its bytes to the target. Writer keeps the first library error and carries on, so success
 * is decided once, after closing. A failed build therefore leaves the target untouched.
 */
#include "core/exchange/workbook.h"

#include "core/document/csvexport.h"
#include "core/document/regularfile.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/dayoutofdays.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kv {

namespace {

// The longest text a cell holds.
constexpr qsizetype MaxCellText = 32767;

// Columns of the CSV tables that hold numbers by nature.
constexpr int StripNumberColumn = 0;
// These are zero-based positions in the records of StripsRecords and must follow any change in its
// column order; a wrong one would merely turn the wrong column into numbers or dates.
constexpr int ShootingDayColumn = 13;
constexpr int ProductionDayColumn = 14;
constexpr int DateColumn = 15;
constexpr int ElementNumberColumn = 0;

QByteArray CellText(const QString &text)
{
    // The limit is counted in UTF-16 units, so the cut can fall inside a surrogate pair. The
    // orphaned first half is then dropped, as it has no UTF-8 form, leaving 32766 units.
    QString cut = text.left(MaxCellText);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut.toUtf8();
}

// A whole number written as the text reads, "0" or digits without a leading zero, so that the
// number shows the same text.
std::optional<double> PlainNumber(const QString &text)
{
    // Up to 15 digits fit a double exactly. "12" and "0" become numbers, while "012", "12A", "-3"
    // and "2.5" stay text and keep their spelling.
    if (text.isEmpty() || text.size() > 15 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toDouble();
}

// Fills the sheets of a workbook it does not own. The formats belong to the book and are freed
// with it by workbook_close, after which only error() may still be called.
class Writer {
public:
    explicit Writer(lxw_workbook *book) : m_book(book)
    {
        m_bold = workbook_add_format(book);
        format_set_bold(m_bold);
        m_date = workbook_add_format(book);
        format_set_num_format(m_date, "yyyy-mm-dd");
        m_rest = workbook_add_format(book);
        format_set_pattern(m_rest, LXW_PATTERN_SOLID);
        format_set_bg_color(m_rest, 0xE0E0E0);
        format_set_align(m_rest, LXW_ALIGN_CENTER);
        m_centre = workbook_add_format(book);
        format_set_align(m_centre, LXW_ALIGN_CENTER);
    }

    lxw_error error() const { return m_error; }

    // Later errors are often consequences of the first, so the first is the one kept for the
    // message.
    void check(lxw_error e)
    {
        if (m_error == LXW_NO_ERROR)
            m_error = e;
    }

    void text(lxw_worksheet *sheet, int row, int column, const QString &value, lxw_format *format = nullptr)
    {
        // An empty cell is written only when it has a format to show, such as the shading of a
        // rest column; otherwise the sheet has no cell there.
        if (value.isEmpty()) {
            if (format)
                check(worksheet_write_blank(sheet, row, column, format));
            return;
        }
        check(worksheet_write_string(sheet, row, column, CellText(value).constData(), format));
    }

    // A number where the text is plainly one, else the text.
    void numberOrText(lxw_worksheet *sheet, int row, int column, const QString &value,
                      lxw_format *format = nullptr)
    {
        if (const std::optional<double> n = PlainNumber(value))
            check(worksheet_write_number(sheet, row, column, *n, format));
        else
            text(sheet, row, column, value, format);
    }

    void isoDateOrText(lxw_worksheet *sheet, int row, int column, const QString &value)
    {
        // Text that does not parse as an ISO date is kept as text, so nothing from the record is
        // lost.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (!date.isValid()) {
            text(sheet, row, column, value);
            return;
        }
        lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0};
        check(worksheet_write_datetime(sheet, row, column, &dt, m_date));
    }

    // A header row and the records of a CSV table; numberColumns hold numbers, dateColumn a date.
    void table(const QString &name, const QStringList &header, const std::vector<QStringList> &records,
               std::initializer_list<int> numberColumns, int dateColumn)
    {
        lxw_worksheet *sheet = addSheet(name);
        if (!sheet)
            return;
        for (int c = 0; c < header.size(); ++c)
            text(sheet, 0, c, header[c], m_bold);
        for (size_t r = 0; r < records.size(); ++r) {
            const QStringList &fields = records[r];
            const int row = static_cast<int>(r) + 1;
            for (int c = 0; c < fields.size(); ++c) {
                // A dateColumn of -1 matches no column, which is how a table without dates is
                // asked for. The date test comes first and wins over numberColumns.
                if (c == dateColumn)
                    isoDateOrText(sheet, row, c, fields[c]);
                else if (std::find(numberColumns.begin(), numberColumns.end(), c) != numberColumns.end())
                    numberOrText(sheet, row, c, fields[c]);
                else
                    text(sheet, row, c, fields[c]);
            }
        }
        worksheet_freeze_panes(sheet, 1, 0);
        // The column range is inclusive, hence the minus one; qMax keeps an empty header from
        // giving a negative column.
        check(worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(qMax(0, int(header.size()) - 1)), 14, nullptr));
    }

    void dayOutOfDays(const DodChart &chart)
    {
        lxw_worksheet *sheet = addSheet(WorkbookDodSheet);
        if (!sheet)
            return;
        const int columns = chart.columnCount();
        for (int r = 0; r < chart.rowCount(); ++r) {
            for (int c = 0; c < columns; ++c) {
                // RestColumn may be shorter than the chart is wide; columns beyond its end count
                // as ordinary days.
                const bool rest = c < static_cast<int>(chart.RestColumn.size()) && chart.RestColumn[c];
                // Rest shading wins over the other formats. Otherwise column 0 is bold in the
                // heading rows and plain for elements, and the day cells are centred.
                lxw_format *format = rest ? m_rest : c == 0 ? (r < DodRow::FirstElement ? m_bold : nullptr) : m_centre;
                if (r == DodRow::ShootingDay && c > 0)
                    numberOrText(sheet, r, c, chart.cell(r, c), format);
                else
                    text(sheet, r, c, chart.cell(r, c), format);
            }
            // The totals start at the column right after the last day, the place that the cell
            // references in DodTotalsFormulas assume.
            totals(sheet, chart, r, columns);
        }
        worksheet_freeze_panes(sheet, DodRow::FirstElement, 1);
        check(worksheet_set_column(sheet, 0, 0, 28, nullptr));
        // With only the label column there are no day columns, and the range would run backwards
        // from 1 to 0.
        if (columns > 1)
            check(worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(columns - 1), 6, nullptr));
        // With 10 chart columns and five titles this covers columns 10 to 14.
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(columns),
                                   static_cast<lxw_col_t>(columns + DodTotalsTitles().size() - 1), 8, nullptr));
    }

private:
    lxw_worksheet *addSheet(const QString &name)
    {
        lxw_worksheet *sheet = workbook_add_worksheet(m_book, name.toUtf8().constData());
        // A sheet that could not be added must leave an error behind, or the workbook would be
        // saved without it and reported as made.
        if (!sheet)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return sheet;
    }

    // The totals columns of one chart row, formulas with the chart's own totals as their
    // results, so a reader that does not recalculate shows them too.
    void totals(lxw_worksheet *sheet, const DodChart &chart, int row, int first)
    {
        const QStringList cells = DodTotalsCells(chart, row);
        // Cells and formulas are matched by index, so both lists must keep the same order.
        const QStringList formulas = DodTotalsFormulas(chart, row);
        for (int i = 0; i < cells.size(); ++i) {
            const int column = first + i;
            // Heading rows hold captions, not sums, and DodTotalsFormulas returns nothing for
            // them.
            if (row < DodRow::FirstElement) {
                text(sheet, row, column, cells[i], row == DodRow::ShootingDay ? m_bold : nullptr);
                continue;
            }
            // Start and Finish are dates as the chart's date row reads; the rest are counts.
            const bool counted = i != 2 && i != 3;
            // A chart without day columns has no range to calculate over, so its totals go in as
            // plain values.
            if (formulas.isEmpty()) {
                if (counted)
                    check(worksheet_write_number(sheet, row, column, cells[i].toDouble(), m_centre));
                else
                    text(sheet, row, column, cells[i], m_centre);
                continue;
            }
            const QByteArray formula = formulas[i].toUtf8();
            if (counted)
                check(worksheet_write_formula_num(sheet, row, column, formula.constData(), m_centre,
                                                  cells[i].toDouble()));
            else
                check(worksheet_write_formula_str(sheet, row, column, formula.constData(), m_centre,
                                                  CellText(cells[i]).constData()));
        }
    }

    lxw_workbook *m_book;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_rest = nullptr;
    lxw_format *m_centre = nullptr;
    lxw_error m_error = LXW_NO_ERROR;
};

QString Cell(int column, int row, bool absolute = false)
{
    // Row and column are zero-based: Cell(1, 3) is "B4", or "$B$4" when absolute.
    const QString dollar = absolute ? QStringLiteral("$") : QString();
    return dollar + SheetColumnName(column) + dollar + QString::number(row + 1);
}

void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QString SheetColumnName(int column)
{
    QString name;
    // Letters run from 1 to 26 with no zero digit, hence the n - 1 in each step. Column 25 gives
    // "Z"; column 26 starts at n = 27, yields "A", goes on with n = 1 and ends as "AA".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QStringList DodTotalsFormulas(const DodChart &chart, int row)
{
    const int last = chart.columnCount() - 1;  // the last day column
    if (last < 1 || row < DodRow::FirstElement)
        return {};
    const QString days = Cell(1, row) + u':' + Cell(last, row);
    // Absolute, so that a formula copied to another element's row still reads the one date row.
    const QString dates = Cell(1, DodRow::Date, true) + u':' + Cell(last, DodRow::Date, true);
    // Work and hold are the first two totals columns. With 10 chart columns the days are B to J,
    // work is K and hold is L.
    const QString work = Cell(last + 1, row);
    const QString hold = Cell(last + 2, row);
    // Finish takes the highest sheet column holding a W and turns it into a position within the
    // dates. With days from B and the last W in F that is 6 - 2 + 1 = 5, the fifth date.
    // SUMPRODUCT makes the inner part work over the whole range without an array formula.
    const QString firstColumn = QStringLiteral("COLUMN(") + Cell(1, DodRow::Date, true) + u')';
    // Work counts each code containing a W, while hold needs the cell to be exactly H. Start and
    // Finish stay blank when work is 0, where the search for a W would otherwise end in an error.
    return {
        QStringLiteral("=COUNTIF(%1,\"*W*\")").arg(days),
        QStringLiteral("=COUNTIF(%1,\"H\")").arg(days),
        QStringLiteral("=IF(%1=0,\"\",INDEX(%2,MATCH(\"*W*\",%3,0)))").arg(work, dates, days),
        QStringLiteral("=IF(%1=0,\"\",INDEX(%2,SUMPRODUCT(MAX(ISNUMBER(SEARCH(\"W\",%3))*COLUMN(%3)))-%4+1))")
            .arg(work, dates, days, firstColumn),
        QStringLiteral("=%1+%2").arg(work, hold),
    };
}

bool WriteWorkbook(const Schedule &s, const QString &path, QString *error)
{
    // The library writes to a path of its own: a private folder, then the bytes go beside the
    // target through the safe save.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        SetError(error, CsvWriteErrorMessage(path));
        return false;
    }
    const QByteArray temporary = QFile::encodeName(folder.filePath(QStringLiteral("workbook.xlsx")));
    // Kept in a named array because the option takes a writable pointer that must still be valid
    // during the call below. It sends the library's own scratch files to the private folder too.
    QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook *book = workbook_new_opt(temporary.constData(), &options);
    if (!book) {
        SetError(error, CsvWriteErrorMessage(path));
        return false;
    }
    Writer writer(book);
    writer.table(WorkbookStripsSheet, StripsCsvHeader(), StripsRecords(s),
                 {StripNumberColumn, ShootingDayColumn, ProductionDayColumn}, DateColumn);
    writer.table(WorkbookElementsSheet, ElementsCsvHeader(), ElementsRecords(s), {ElementNumberColumn}, -1);
    writer.dayOutOfDays(BuildDayOutOfDays(s, true));
    // Closing is what writes the file, so it must come before the read below, and it is done even
    // after an earlier error.
    const lxw_error closed = workbook_close(book);  // frees the workbook whatever it returns
    // An error met while filling the sheets came first and is reported in preference to one from
    // closing.
    const lxw_error failed = writer.error() != LXW_NO_ERROR ? writer.error() : closed;
    if (failed != LXW_NO_ERROR) {
        SetError(error, QStringLiteral("Could not make the workbook %1: %2.")
                            .arg(path, QString::fromUtf8(lxw_strerror(failed))));
        return false;
    }
    QFile made;
    // The finished file is read whole into memory while the folder still exists; folder deletes it
    // when the function returns.
    if (!OpenRegularFile(made, QFile::decodeName(temporary)) || !SaveBytesSafely(path, made.readAll())) {
        SetError(error, CsvWriteErrorMessage(path));
        return false;
    }
    return true;
}

} // namespace kv
