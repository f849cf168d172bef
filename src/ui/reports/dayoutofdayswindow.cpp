/*
 * Shows the day out of days chart, cast rows against production days, in a grid whose titles stay
 * in place, and prints it or saves it as CSV. build() is the centre: it fills m_chart from the
 * schedule, gives the model the conflict cells, resets the model and then has the grid lay out its
 * fixed views, in that order. The model reads m_chart by reference, so a new chart must be
 * followed by a reset. Hold days change the chart and need build(); colour only changes how cells
 * are painted.
 */
#include "ui/reports/dayoutofdayswindow.h"

#include "core/board/papersize.h"
#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/scheduling/conflicts.h"
#include "ui/printing/printdialog.h"
#include "ui/printing/printers.h"
#include "ui/widgets/questions.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

namespace kv {

namespace {
constexpr int TitleWidth = 150;
constexpr int DayWidth = 40;
constexpr int RowHeight = 17;
const QColor FixedBack(232, 232, 232);
const QColor RestBack(128, 128, 128);
const QColor WorkBack(176, 255, 160);
const QColor HoldBack(176, 255, 255);

QString DodJobTitle()
{
    return QCoreApplication::translate("DayOutOfDaysWindow", "Day out of days");
}
}

// The chart as the grid shows it: row r, column c is the chart's cell.
class DodModel : public QAbstractTableModel {
public:
    explicit DodModel(const DodChart &chart, QObject *parent) : QAbstractTableModel(parent), m_chart(chart) {}

    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // The cells (row, column) of cast members booked on a day they are not available.
    void setConflicts(std::vector<std::pair<int, int>> cells)
    {
        // conflict() uses a binary search and needs the cells in order, by row and then by column:
        // (3, 9) comes before (4, 1). Nothing is repainted here; build() resets the model next.
        std::sort(cells.begin(), cells.end());
        m_conflicts = std::move(cells);
    }
    bool conflict(int row, int column) const
    {
        return std::binary_search(m_conflicts.begin(), m_conflicts.end(), std::pair<int, int>(row, column));
    }
    void setColour(bool on)
    {
        m_colour = on;
        // Only the background role changes, so the views repaint but keep their selection and
        // scroll position. With no rows there is no cell to name in the signal.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_chart.rowCount(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || m_chart.Cells.empty() ? 0 : m_chart.columnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int r = index.row(), c = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return m_chart.cell(r, c);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        case Qt::FontRole:
            if (c == 0 && r < DodRow::FirstElement) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (conflict(r, c))
                return DayOutOfDaysWindow::tr("Not available on this day");
            return {};
        case Qt::BackgroundRole: {
            // The first match wins: a conflict shows over a rest day, and a rest day stays grey
            // even where the cell holds a W.
            if (c == 0 || r < DodRow::FirstElement)
                return FixedBack;
            // With colour or without: a conflict must be seen.
            if (conflict(r, c))
                return DodConflictBack;
            if (m_chart.RestColumn[c])
                return RestBack;
            const QString &text = m_chart.cell(r, c);
            // Any text with a capital W counts as work, so "SW" would turn green, while a hold
            // must be exactly "H".
            if (m_colour && text.contains(u'W'))
                return WorkBack;
            if (m_colour && text == QLatin1String("H"))
                return HoldBack;
            return QColor(Qt::white);
        }
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

private:
    const DodChart &m_chart;
    std::vector<std::pair<int, int>> m_conflicts;
    bool m_colour = false;
};

// The grid with column 0 and rows 0 to 2 fixed: three views over the same model lie on the
// grid's viewport, the titles column following the vertical scroll, the day rows the horizontal.
class DodGrid : public QTableView {
public:
    explicit DodGrid(QAbstractItemModel *model, QWidget *parent) : QTableView(parent)
    {
        setModel(model);
        setup(this);
        // All four views scroll by pixels, so a scroll bar value means the same offset in each and
        // can be copied across.
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        for (QTableView *&view : m_fixed) {
            view = new QTableView(this);
            view->setModel(model);
            // setModel gives each view a selection model of its own, so sharing the grid's must
            // come after it. A cell selected in a fixed view is then selected in the grid too.
            view->setSelectionModel(selectionModel());
            setup(view);
            view->setFocusPolicy(Qt::NoFocus);
            view->setFrameShape(QFrame::NoFrame);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setHorizontalScrollMode(ScrollPerPixel);
            view->setVerticalScrollMode(ScrollPerPixel);
            view->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid gray; }"));
        }
        m_fixed[0]->setStyleSheet(QString());
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_fixed[1]->verticalScrollBar(), &QScrollBar::setValue);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fixed[2]->horizontalScrollBar(), &QScrollBar::setValue);
        for (QTableView *view : m_fixed)
            view->show();
    }
    // After the chart is rebuilt.
    void chartChanged()
    {
        // Column 0 exists only once the model has columns, so its width is set after the reset,
        // and in all four views, or the days would not line up.
        for (QTableView *view : {static_cast<QTableView *>(this), m_fixed[0], m_fixed[1], m_fixed[2]})
            view->setColumnWidth(0, TitleWidth);
        placeFixed();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTableView::resizeEvent(event);
        placeFixed();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QTableView::scrollContentsBy(dx, dy);
        // Setting a bar to the value it already has emits nothing, and the fixed bars do not drive
        // the main ones, so this cannot loop with the connections.
        m_fixed[1]->verticalScrollBar()->setValue(verticalScrollBar()->value());
        m_fixed[2]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }

private:
    static void setup(QTableView *view)
    {
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        // 10 is below both default sizes, so a style with a larger minimum cannot widen the 40
        // pixel columns or raise the 17 pixel rows.
        view->horizontalHeader()->setMinimumSectionSize(10);
        view->verticalHeader()->setMinimumSectionSize(10);
        view->horizontalHeader()->setDefaultSectionSize(DayWidth);
        view->verticalHeader()->setDefaultSectionSize(RowHeight);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
    }
    void placeFixed()
    {
        // The fixed views are children of the grid, not of its viewport, so they are placed at the
        // viewport's position and cut to its size, which keeps them off the scroll bars.
        const QRect area = viewport()->geometry();
        const int rows = std::min(model()->rowCount(), int(DodRow::FirstElement));
        // Three fixed rows give 3 * 17 + 1 = 52 pixels, and the titles column is 150 + 1 = 151
        // wide; without rows or columns the matching size is 0.
        const int fixedH = rows * RowHeight + (rows > 0 ? 1 : 0);
        const int fixedW = model()->columnCount() > 0 ? TitleWidth + 1 : 0;
        // [0] the corner, [1] the titles column, [2] the day rows.
        m_fixed[0]->setGeometry(area.x(), area.y(), std::min(fixedW, area.width()), std::min(fixedH, area.height()));
        m_fixed[1]->setGeometry(area.x(), area.y(), std::min(fixedW, area.width()), area.height());
        m_fixed[2]->setGeometry(area.x(), area.y(), area.width(), std::min(fixedH, area.height()));
        // The order matters: titles and day rows cross at the top left, where each would show
        // scrolled cells, so the corner goes on top last.
        m_fixed[1]->raise();
        m_fixed[2]->raise();
        m_fixed[0]->raise();
        m_fixed[1]->verticalScrollBar()->setValue(verticalScrollBar()->value());
        m_fixed[2]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }

    QTableView *m_fixed[3] = {};
};

DayOutOfDaysWindow::DayOutOfDaysWindow(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::DayOutOfDays, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmDOD"));
    setWindowTitle(tr("Day out of days"));

    m_model = new DodModel(m_chart, this);
    m_grid = new DodGrid(m_model, this);
    m_grid->setObjectName(QStringLiteral("DODGrid"));

    m_holds = new QCheckBox(tr("Show hold days"), this);
    m_holds->setObjectName(QStringLiteral("HoldCheck"));
    m_holds->setChecked(true);
    m_colour = new QCheckBox(tr("Use color"), this);
    m_colour->setObjectName(QStringLiteral("ColorCheck"));
    m_print = new QPushButton(tr("Print..."), this);
    m_print->setObjectName(QStringLiteral("PrintBut"));
    m_csv = new QPushButton(tr("Save as CSV..."), this);
    m_csv->setObjectName(QStringLiteral("CsvBut"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBut"));
    for (QPushButton *b : {m_print, m_csv, m_cancel})
        b->setAutoDefault(false);
    GiveAltPTo(m_print);

    connect(m_holds, &QCheckBox::clicked, this, &DayOutOfDaysWindow::holdCheckClicked);
    connect(m_colour, &QCheckBox::clicked, this, &DayOutOfDaysWindow::colourCheckClicked);
    connect(m_print, &QPushButton::clicked, this, &DayOutOfDaysWindow::printClicked);
    connect(m_csv, &QPushButton::clicked, this, &DayOutOfDaysWindow::csvClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setMinimumSize(400, 250);
    resize(900, 560);
}

DayOutOfDaysWindow::~DayOutOfDaysWindow() = default;

void DayOutOfDaysWindow::build()
{
    m_chart = BuildDayOutOfDays(m_schedule, m_holds->isChecked());
    // Column d + 1 is production day d (0-based) of the scene; rows are the cast's.
    std::vector<std::pair<int, int>> cells;
    for (const Conflict &conflict : FindConflicts(m_schedule)) {
        // The search starts at the first cast row, so a value in the heading rows cannot match.
        const auto row = std::find(m_chart.RowElement.begin() + DodRow::FirstElement, m_chart.RowElement.end(),
                                   conflict.element);
        // Day 4 gives column 5. A strip without a number for its day gives -1 + 1 = 0, the titles
        // column, which the next test drops, as it drops days past the chart's end and elements
        // without a row.
        const int column = ParseIntOr(m_schedule.strip(conflict.strip, StripField::ProductionDay), -1) + 1;
        if (row != m_chart.RowElement.end() && column >= 1 && column < m_chart.columnCount())
            cells.emplace_back(int(row - m_chart.RowElement.begin()), column);
    }
    m_model->setConflicts(std::move(cells));
    // After the conflicts are in, so the repaint shows them, and before chartChanged(), which
    // needs the new row and column counts.
    m_model->reset();
    static_cast<DodGrid *>(m_grid)->chartChanged();
}

void DayOutOfDaysWindow::formShow()
{
    build();
}

void DayOutOfDaysWindow::holdCheckClicked()
{
    build();
}

void DayOutOfDaysWindow::colourCheckClicked()
{
    m_model->setColour(m_colour->isChecked());
}

void DayOutOfDaysWindow::resizeEvent(QResizeEvent *event)
{
    FormDialog::resizeEvent(event);
    const int w = width(), h = height();
    // At 900 x 560 the grid is 815 x 530 and the buttons stand at x 824, 72 wide. The lower limits
    // keep the sizes positive in a very small window.
    const int gridW = std::max(50, w - 85), gridH = std::max(50, h - 30);
    m_grid->setGeometry(4, 4, gridW, gridH);
    const int checkY = h - 20;
    m_holds->setGeometry(6, checkY, 114, 18);
    m_colour->setGeometry(120, checkY, 110, 18);
    const int buttonX = 4 + gridW + 5, buttonW = std::max(40, w - buttonX - 4);
    m_print->setGeometry(buttonX, 4, buttonW, 25);
    m_cancel->setGeometry(buttonX, 34, buttonW, 25);
    // Too wide for the column of buttons: it sits at the foot, after the check boxes.
    m_csv->setGeometry(240, h - 24, 110, 22);
}

void DayOutOfDaysWindow::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    // A first proposal the user can change in the dialog, since the job below does not replace the
    // printer's paper or orientation.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(DodJobTitle());
    if (m_questions.printDialog(printer)) {
        DodPrintOptions options;
        options.ProdTitle = m_schedule.ProdTitle;
        options.PrintedDate = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        options.UseColour = m_colour->isChecked();
        PrintJobOnPrinter(dodPrintJob(options), printer, m_questions);
    }
    // The chart stays open: it is often printed again, on another printer or with colour.
}

PrintJob DayOutOfDaysWindow::dodPrintJob(const DodPrintOptions &options) const
{
    PrintJob job;
    job.Title = DodJobTitle();
    // The chart keeps the paper, orientation and margins chosen in the print dialog.
    job.FullPage = false;
    // PrintJobOnPrinter passes over this layout, as FullPage is false; it and the PDF resolution
    // serve a job printed by list entry.
    job.Layout = QPageLayout(LocalePaperSize(), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    job.PdfResolution = 600;
    job.FailText = tr("Could not print the day out of days.");
    // The chart is copied into the job, so a rebuild in the window cannot change pages still to be
    // painted.
    job.PaintCopy = [chart = m_chart, options](QPagedPaintDevice &device, QPainter &painter) {
        PaintDayOutOfDays(chart, options, device, painter);
    };
    return job;
}

void DayOutOfDaysWindow::csvClicked()
{
    const QString path = m_questions.saveFileName(tr("Save day out of days as CSV"),
                                                  tr("CSV file (*.csv);;All files (*.*)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // The chart goes out as last built, so hold days follow the check box; an empty text back
    // means there is no error to show.
    const QString error = WriteCsvFile(path, DayOutOfDaysCsv(m_chart));
    if (!error.isEmpty())
        m_questions.error(error);
}

} // namespace kv
