/*
 * Edits one call sheet, held in m_sheet, and prints, previews, saves or opens it. Data goes round
 * in a circle: showSheet fills the controls from m_sheet, the user edits them, and readSheet
 * copies them back before a handler changes the sheet and shows it again. A handler that left out
 * readSheet would lose typed text at the next showSheet. Keys and clicks on the grids pass through
 * eventFilter, which opens the pick lists and inserts or deletes rows, while dragged rows come
 * back through SheetGrid::RowMoved. While showSheet writes, m_filling mutes the signals that its
 * own changes set off.
 */
#include "ui/reports/callsheetwindow.h"

#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "core/document/textutil.h"
#include "core/reports/reportbuilder.h"
#include "ui/printing/printdialog.h"
#include "ui/printing/printers.h"
#include "ui/reports/reportdialog.h"
#include "ui/widgets/questions.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kv {

namespace {
// In pixels. makeGrid sets it as the minimum section size as well as the default, because the
// minimum is the smallest size a header allows and a style's own minimum may be larger than 17.
constexpr int RowHeight = 17;

QString NotWebAddressText(const QString &url)
{
    return QCoreApplication::translate("CallSheetWindow",
                                       "The weather address \"%1\" is not a web address (http:// or https://), so "
                                       "it was not opened. You can set it in Preferences.")
        .arg(url);
}
}

// A grid whose rows can be dragged to another place; the dialog moves the sheet's row.
class SheetGrid : public QTableWidget {
public:
    SheetGrid(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent) {}
    // Called with two different row numbers, the second being the row dropped on. While it is
    // empty, dropEvent refuses the drop.
    std::function<void(int from, int to)> RowMoved;

    // Only the scene and cast grids call this; the other grids keep their row order. Drops on a
    // scrolling view land on its viewport, so the viewport has to accept them too.
    void allowRowDrags()
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDropIndicatorShown(true);
    }

protected:
    void dropEvent(QDropEvent *event) override
    {
        // Rows from another grid have other columns, so only a drag that began in this grid is
        // taken.
        if (event->source() != this || !RowMoved) {
            event->ignore();
            return;
        }
        // The event's position is relative to the viewport, as rowAt expects. Below the last row
        // rowAt gives -1, which becomes the last row: with 4 rows, a drop in the empty space means
        // row 3.
        int to = rowAt(event->position().toPoint().y());
        if (to < 0)
            to = rowCount() - 1;
        // Pressing a cell to drag it makes it current, so the current row is the dragged one. One
        // row is moved even when several are selected.
        const int from = currentRow();
        // The view must not move the cells itself: the sheet's rows are moved and shown anew.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (from >= 0 && from != to)
            RowMoved(from, to);
    }
};

// The controls are built here but get their contents in formShow. The schedule, questions and ini
// store are kept as references and must outlive the window.
CallSheetWindow::CallSheetWindow(Schedule &schedule, Questions &questions, IniStore &ini, QWidget *parent)
    : FormDialog(HelpContext::CallSheet, parent), m_schedule(schedule), m_questions(questions), m_ini(ini)
{
    setObjectName(QStringLiteral("frmCallSheet"));
    setWindowTitle(tr("Print Call Sheet"));
    buildControls();
}

// Makes a SheetGrid of one empty row, with as many columns as there are headings. It is returned
// as a QTableWidget, and buildSceneColumn casts it back, so this must go on creating SheetGrid
// objects.
QTableWidget *CallSheetWindow::makeGrid(const char *name, const QStringList &headings, const QList<int> &widths)
{
    auto *grid = new SheetGrid(1, static_cast<int>(headings.size()), this);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
    // With this policy a right click reaches the grid as an ordinary mouse press, which
    // eventFilter needs in order to open a pick list.
    grid->setContextMenuPolicy(Qt::PreventContextMenu);
    // Both filters are needed: key presses go to the grid, which has the focus, while clicks on
    // cells go to its viewport.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    return grid;
}

void CallSheetWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildDateRow());
    layout->addLayout(buildCallRow());
    auto *middle = new QHBoxLayout;
    middle->addLayout(buildSceneColumn(), 3);
    middle->addLayout(buildListColumn(), 2);
    layout->addLayout(middle, 1);
    buildPickLists();
    layout->addLayout(buildButtonRow());
    // The pick lists are placed by window coordinates when they open. With a fixed size, no resize
    // can move a grid from under an open list.
    setFixedSize(1020, 640);
    // Comes last because it connects widgets that the build methods above create; before them the
    // pointers are still null.
    connectControls();
}

QGridLayout *CallSheetWindow::buildDateRow()
{
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DatePicker"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    m_weather = new QLineEdit(this);
    m_weather->setObjectName(QStringLiteral("WeatherEdit"));
    m_net = new QPushButton(tr("Net..."), this);
    m_net->setObjectName(QStringLiteral("NetBut"));
    m_net->setToolTip(tr("Click for internet weather report"));
    // An auto-default button becomes the dialog's default once it has the focus, and Enter would
    // then press it instead of Print.
    m_net->setAutoDefault(false);
    auto *top = new QGridLayout;
    top->addWidget(new QLabel(tr("Date :"), this), 0, 0);
    top->addWidget(m_date, 0, 1);
    top->addWidget(new QLabel(tr("Weather :"), this), 0, 2);
    top->addWidget(m_weather, 0, 3);
    top->addWidget(m_net, 0, 4);
    // The day of the shoot the picked date is, as the printed sheet shows it.
    auto *day = new QLabel(this);
    // No member keeps this label: showSheet finds it by this object name, so the two strings must
    // stay the same.
    day->setObjectName(QStringLiteral("DayLab"));
    top->addWidget(day, 0, 5);
    return top;
}

QHBoxLayout *CallSheetWindow::buildCallRow()
{
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // Lets eventFilter see a mouse press in a call time box. The press itself marks the sheet
        // as edited by hand, before anything is typed.
        e->installEventFilter(this);
        return e;
    };
    m_unit = edit("UnitEdit");
    m_costume = edit("CostumeEdit");
    m_makeup = edit("MakeupEdit");
    m_wrap = edit("WrapEdit");
    const QList<std::pair<QString, QLineEdit *>> calls{{tr("Unit call :"), m_unit},
                                                       {tr("Costume call :"), m_costume},
                                                       {tr("Makeup call :"), m_makeup},
                                                       {tr("Estimated wrap :"), m_wrap}};
    auto *callRow = new QHBoxLayout;
    for (const auto &[caption, box] : calls) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        callRow->addWidget(label);
        callRow->addWidget(box);
    }
    return callRow;
}

QVBoxLayout *CallSheetWindow::buildSceneColumn()
{
    m_scenes = makeGrid("SceneGrid", SceneGridHeadings, {70, 190, 45, 30, 250});
    // Scene rows are not typed in; they come from the proposal, the pick list or an opened file.
    // This also leaves the double click free to open the pick list.
    m_scenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_scenes->setToolTip(tr("Drag scenes to move. Right click to edit. INSERT or DELETE to add or remove."));
    m_pages = new QLabel(tr("Total pages: "), this);
    m_pages->setObjectName(QStringLiteral("PagesLab"));
    m_cast = makeGrid("CastGrid", CastGridHeadings, {150, 150, 56, 56, 56, 80});
    m_cast->setToolTip(tr("Right click to select cast"));
    for (QTableWidget *grid : {m_scenes, m_cast}) {
        // The cast is valid because makeGrid creates nothing but SheetGrid objects.
        auto *sheetGrid = static_cast<SheetGrid *>(grid);
        sheetGrid->allowRowDrags();
        // The lambda holds its own copy of the grid pointer, so the scene and cast grids each
        // report their own moves.
        sheetGrid->RowMoved = [this, grid](int from, int to) { moveGridRow(grid, from, to); };
    }
    auto *left = new QVBoxLayout;
    left->addWidget(m_scenes, 3);
    left->addWidget(m_pages);
    left->addWidget(m_cast, 3);
    return left;
}

QVBoxLayout *CallSheetWindow::buildListColumn()
{
    m_extras = makeGrid("ExtrasGrid", ExtrasGridHeadings, {180, 60});
    m_crew = makeGrid("CrewGrid", CrewGridHeadings, {180, 60});
    m_other = makeGrid("OtherGrid", OtherGridHeadings, {85, 155});
    m_other->setToolTip(tr("Right click to select a standard category"));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("NotesMemo"));
    auto *right = new QVBoxLayout;
    right->addWidget(m_extras, 2);
    right->addWidget(m_crew, 2);
    right->addWidget(m_other, 2);
    right->addWidget(new QLabel(tr("Notes :"), this));
    right->addWidget(m_notes, 2);
    return right;
}

// The pick lists, hidden until asked for, and the un-shot option of the scene list.
void CallSheetWindow::buildPickLists()
{
    // The lists are children of the window but belong to no layout, so they can lie over the
    // grids. Their geometry is set whenever they are opened.
    auto table = [this](const char *name, int columns) {
        auto *list = new QTableWidget(0, columns, this);
        list->setObjectName(QLatin1String(name));
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    };
    // Has the same five columns as the scene grid, whose widths doScenePopup copies.
    m_sList = table("SList", 5);
    m_sList->setToolTip(tr("Press Escape to cancel"));
    // castListPicked takes column 0 as the id and column 1 as the description, so the order of the
    // columns matters.
    m_cList = table("CList", 3);
    m_cList->setColumnWidth(0, 30);
    m_cList->setColumnWidth(1, 100);
    m_cList->setColumnWidth(2, 100);
    m_oList = new QListWidget(this);
    m_oList->setObjectName(QStringLiteral("OList"));
    for (QWidget *list : std::initializer_list<QWidget *>{m_sList, m_cList, m_oList}) {
        list->hide();
        list->installEventFilter(this);
    }
    // Nothing marks scenes as shot yet, so the option filters nothing; it stays out of sight.
    m_unshotOnly = new QCheckBox(tr("Only show un-shot scenes in drop down"), this);
    m_unshotOnly->setObjectName(QStringLiteral("UnshotCheck"));
    // Hidden or not, its state is what doScenePopup passes to SceneListRows.
    m_unshotOnly->setChecked(true);
    m_unshotOnly->hide();
}

QHBoxLayout *CallSheetWindow::buildButtonRow()
{
    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *preview = button(tr("Preview..."), "PreviewBut");
    QPushButton *print = button(tr("&Print..."), "PrintBut");
    // The one default button: the others have auto-default off, so Enter goes on meaning Print
    // wherever the focus is among them.
    print->setDefault(true);
    QPushButton *cancel = button(tr("&Cancel"), "CancelBut");
    QPushButton *save = button(tr("Save..."), "SaveBut");
    QPushButton *open = button(tr("Open..."), "OpenBut");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    connect(preview, &QPushButton::clicked, this, &CallSheetWindow::previewClicked);
    connect(print, &QPushButton::clicked, this, &CallSheetWindow::printClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &CallSheetWindow::saveClicked);
    connect(open, &QPushButton::clicked, this, &CallSheetWindow::openClicked);
    GiveAltPTo(print);
    return buttons;
}

void CallSheetWindow::connectControls()
{
    // showSheet sets the date before the other controls. Without the m_filling test, that change
    // would run datePickerChanged and its readSheet halfway through, and the old contents of the
    // other controls would overwrite the new sheet.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling)
            datePickerChanged();
    });
    // A pick in the calendar closes it; the date has changed by the time the queued call runs.
    for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(m_date->calendarWidget(), signal, this, &CallSheetWindow::datePickerClosedUp, Qt::QueuedConnection);
    connect(m_net, &QPushButton::clicked, this, &CallSheetWindow::netClicked);
    // Filling the memo in showSheet also emits textChanged; the test keeps that from counting as
    // an edit by the user.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_sheet.markManual();
    });
    // The column is dropped because a click anywhere in a row picks the whole entry.
    connect(m_sList, &QTableWidget::cellClicked, this, [this](int row, int) { sceneListPicked(row); });
    connect(m_cList, &QTableWidget::cellClicked, this, [this](int row, int) { castListPicked(row); });
    connect(m_oList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { otherListPicked(m_oList->row(item)); });
}

void CallSheetWindow::formShow()
{
    // The days are brought up to date before the next shooting date is looked up and the sheet is
    // proposed from them.
    m_schedule.RecalcDays();
    // Today is left out of the search: opened on the 10th, it starts at the 11th.
    const double tomorrow = DateNumberOf(QDate::currentDate().addDays(1));
    StartCallSheet(m_sheet, m_schedule, NextShootingDate(m_schedule, tomorrow));
    ProposeCallSheet(m_sheet, m_schedule);
    // readSheet overwrites Date with whatever the picker holds; it does not touch SheetDate, so
    // the date the proposal was made for is still known after a new pick.
    m_sheet.SheetDate = m_sheet.Date;
    // The same window can be shown again after it was closed with a list still open.
    closeLists();
    showSheet();
    m_unit->setFocus();
}

// setRowCount drops surplus rows, and setItem replaces and deletes the item that was in a cell. A
// row with fewer strings than columns is padded, since value() gives an empty string past the end:
// 2 strings in a 5-column grid leave three blank cells.
void CallSheetWindow::showGrid(QTableWidget *grid, const CallSheetGrid &data)
{
    grid->setRowCount(data.rowCount());
    for (int r = 0; r < data.rowCount(); ++r)
        for (int c = 0; c < data.Columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(data.Rows[r].value(c)));
}

// Gives each row exactly data.Columns strings. A cell that was never filled has no item and is
// read as empty text.
void CallSheetWindow::readGrid(QTableWidget *grid, CallSheetGrid &data)
{
    data.Rows.clear();
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < data.Columns; ++c)
            row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        data.Rows.push_back(row);
    }
    if (data.Rows.empty())
        data.clear();
}

void CallSheetWindow::showSheet()
{
    // Nothing may return between here and the reset at the end, or later edits of the date and the
    // notes would be ignored.
    m_filling = true;
    // A Date that is no valid day shows as today. The next readSheet then stores today in the
    // sheet.
    m_date->setDate(DateFromNumber(m_sheet.Date).value_or(QDate::currentDate()));
    m_weather->setText(m_sheet.Weather);
    m_unit->setText(m_sheet.UnitCall);
    m_costume->setText(m_sheet.CostumeCall);
    m_makeup->setText(m_sheet.MakeupCall);
    m_wrap->setText(m_sheet.Wrap);
    showGrid(m_scenes, m_sheet.Scenes);
    showGrid(m_cast, m_sheet.Cast);
    showGrid(m_extras, m_sheet.Extras);
    showGrid(m_crew, m_sheet.Crew);
    showGrid(m_other, m_sheet.Other);
    m_notes->setPlainText(m_sheet.Notes.join(u'\n'));
    // The page total and the day label are only shown. readSheet does not take them back, so
    // whoever changes the scenes has to renew PagesText through DoTotalPages.
    m_pages->setText(m_sheet.PagesText);
    if (auto *day = findChild<QLabel *>(QStringLiteral("DayLab")))
        day->setText(DayOfDaysText(m_schedule, m_sheet.Date));
    m_filling = false;
}

// Copies what the user can edit and leaves the other fields of m_sheet alone. It is cheap to
// repeat, and a handler calls it before changing m_sheet.
void CallSheetWindow::readSheet()
{
    m_sheet.Date = DateNumberOf(m_date->date());
    m_sheet.Weather = m_weather->text();
    m_sheet.UnitCall = m_unit->text();
    m_sheet.CostumeCall = m_costume->text();
    m_sheet.MakeupCall = m_makeup->text();
    m_sheet.Wrap = m_wrap->text();
    readGrid(m_scenes, m_sheet.Scenes);
    readGrid(m_cast, m_sheet.Cast);
    readGrid(m_extras, m_sheet.Extras);
    readGrid(m_crew, m_sheet.Crew);
    readGrid(m_other, m_sheet.Other);
    const QString notes = m_notes->toPlainText();
    // Splitting an empty string would give a list with one empty line, so empty notes are stored
    // as no lines. "a\nb" gives two lines, which showSheet joins again.
    m_sheet.Notes = notes.isEmpty() ? QStringList() : notes.split(u'\n');
}

// The reference is to m_sheet itself, so a later handler changes what it shows; copy it to keep a
// state.
const CallSheet &CallSheetWindow::sheet()
{
    readSheet();
    return m_sheet;
}

// Returns a reference into m_sheet, so changes through it are changes to the sheet. A grid that is
// none of the first four counts as the other grid, so pass only the five sheet grids.
CallSheetGrid &CallSheetWindow::gridData(QTableWidget *grid)
{
    if (grid == m_scenes)
        return m_sheet.Scenes;
    if (grid == m_cast)
        return m_sheet.Cast;
    if (grid == m_extras)
        return m_sheet.Extras;
    if (grid == m_crew)
        return m_sheet.Crew;
    return m_sheet.Other;
}

void CallSheetWindow::datePickerChanged()
{
    // Saves the typed text before the sheet is changed. It also puts the new date into
    // m_sheet.Date, so from here on Date no longer tells which day the sheet was filled for.
    readSheet();
    const double date = DateNumberOf(m_date->date());
    // The sheet is refilled without asking unless DateChangeAsks says a question is due; then any
    // answer but Yes keeps the contents.
    bool refill = true;
    if (DateChangeAsks(m_sheet, date))
        refill = m_questions.ask(MsgKind::Warning, ManualEditsQuestion, MsgButtons::YesNo) == Answer::Yes;
    ChangeCallSheetDate(m_sheet, m_schedule, date, refill);
    showSheet();
}

void CallSheetWindow::datePickerClosedUp()
{
    // Only a warning: the picked date stays and the sheet is not changed.
    if (IsAutoRestDate(m_schedule, DateNumberOf(m_date->date())))
        m_questions.askSilenceable(MsgKind::Warning, RestDayPickedText, MsgButtons::Ok, m_ini, CallSheetRestSilencer);
}

void CallSheetWindow::netClicked()
{
    const QString address = m_schedule.Prefs.WeatherUrl.trimmed();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only web pages: any other address could start a program or open a local file.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_questions.warning(NotWebAddressText(address));
        return;
    }
    m_questions.openUrl(url);
}

// Takes the sheet through sheet(), so edits still sitting in the controls are included. An empty
// result means the error has been shown and the caller has nothing left to report.
std::optional<ReportDocument> CallSheetWindow::createDocument()
{
    ReportRequest request;
    request.Sheet = sheet();
    request.ProgramDir = ProgramDir;
    ReportBuild built = BuildReport(ReportKind::CallSheet, m_schedule, request);
    if (!built.ok()) {
        ShowReportBuildError(m_questions, built);
        return std::nullopt;
    }
    // Document is a member of a local object, which a plain return would copy; the move avoids
    // copying the whole document.
    return std::move(built.Document);
}

void CallSheetWindow::previewClicked()
{
    // The preview keeps its own Print: once, on the current printer.
    if (const std::optional<ReportDocument> document = createDocument())
        m_questions.showPreview(*document, {});
}

void CallSheetWindow::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    // Cancelling the print dialog leaves the window open with its edits, and no document has been
    // built yet.
    if (!m_questions.printDialog(printer))
        return;
    if (const std::optional<ReportDocument> document = createDocument()) {
        PrintJob job = ReportPrintJob(*document);
        job.FailText = tr("Could not print the call sheet.");
        PrintJobOnPrinter(job, printer, m_questions);
    }
    accept();
}

void CallSheetWindow::saveClicked()
{
    const QString path = m_questions.saveFileName(CallSheetSaveTitle, CallSheetFilter, QStringLiteral("kvc"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    const QString error = SaveCallSheetFile(sheet(), path);
    if (!error.isEmpty())
        m_questions.error(error);
}

void CallSheetWindow::openClicked()
{
    const QString path = m_questions.openFileName(CallSheetOpenTitle, CallSheetFilter);
    if (path.isEmpty())
        return;
    // showSheet runs below even when the file cannot be opened. Without this step it would then
    // put older values over what the user has typed.
    readSheet();
    const QString error = OpenCallSheetFile(m_sheet, m_schedule, path);
    // Shown before the message, so the controls already match m_sheet while the user reads it.
    showSheet();
    if (!error.isEmpty())
        m_questions.error(error);
}

void CallSheetWindow::closeLists()
{
    m_sList->hide();
    m_cList->hide();
    m_oList->hide();
}

void CallSheetWindow::doScenePopup()
{
    const std::vector<QStringList> rows = SceneListRows(m_schedule, m_unshotOnly->isChecked());
    m_sList->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 5; ++c)
            m_sList->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    // Takes over the scene grid's present widths, so the columns of the list line up with those
    // beneath.
    for (int c = 0; c < 5; ++c)
        m_sList->setColumnWidth(c, m_scenes->columnWidth(c) + 1);
    // Without a current row (-1) the list opens at row 0, the same row that sceneListPicked will
    // fill.
    const int row = std::max(0, m_scenes->currentRow());
    // rowViewportPosition counts from the viewport, which starts below the header, so the header's
    // height is added. In an unscrolled grid with a header of 20 pixels, row 2 lies at 2 * 17 + 20
    // = 54 below the grid's top.
    const QPoint at = m_scenes->mapTo(this, QPoint(0, m_scenes->rowViewportPosition(row) + m_scenes->horizontalHeader()->height()));
    m_sList->setGeometry(at.x(), at.y(), m_scenes->width(), 250);
    m_sList->show();
    m_sList->raise();
    // With the focus here, Escape reaches the list through its event filter and closes it.
    m_sList->setFocus();
}

void CallSheetWindow::sceneListPicked(int row)
{
    const QTableWidgetItem *item = m_sList->item(row, 0);
    // PickScene changes m_sheet, so the controls are read first; otherwise showSheet would undo
    // recent typing.
    readSheet();
    QString error;
    // The text in column 0 identifies the scene. On failure the list stays open, so another entry
    // can be picked.
    if (!item || !PickScene(m_sheet, m_schedule, std::max(0, m_scenes->currentRow()), item->text(), &error)) {
        m_questions.error(error.isEmpty() ? SceneNotFoundText : error);
        return;
    }
    // Must run before showSheet, which displays the total.
    DoTotalPages(m_sheet, m_schedule);
    m_sheet.markManual();
    showSheet();
    closeLists();
    m_scenes->setFocus();
}

// Works like sceneListPicked for the current cast row, or row 0 when none is current. A missing
// cell counts as empty text, and a failed pick leaves the list open. No page total is needed, as
// the cast does not affect it.
void CallSheetWindow::castListPicked(int row)
{
    readSheet();
    QString error;
    const QString id = m_cList->item(row, 0) ? m_cList->item(row, 0)->text() : QString();
    const QString description = m_cList->item(row, 1) ? m_cList->item(row, 1)->text() : QString();
    if (!PickCast(m_sheet, m_schedule, std::max(0, m_cast->currentRow()), id, description, &error)) {
        m_questions.error(error.isEmpty() ? CastNotFoundText : error);
        return;
    }
    m_sheet.markManual();
    showSheet();
    closeLists();
    m_cast->setFocus();
}

// row must be an existing entry of the list, because its item is used without a test; the
// connected click passes the row of the clicked item.
void CallSheetWindow::otherListPicked(int row)
{
    readSheet();
    PickCategory(m_sheet, std::max(0, m_other->currentRow()), m_oList->item(row)->text());
    m_sheet.markManual();
    showSheet();
    closeLists();
    m_other->setFocus();
}

void CallSheetWindow::moveGridRow(QTableWidget *grid, int from, int to)
{
    readSheet();
    std::vector<QStringList> &rows = gridData(grid).Rows;
    const int count = static_cast<int>(rows.size());
    // Checked against the sheet's rows after reading, because an index outside them would make the
    // erase and insert below undefined.
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    const QStringList moved = rows[from];
    // Since the row is removed first, to is its final position in both directions. With A B C D,
    // moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, moved);
    showSheet();
    grid->setCurrentCell(to, 0);
}

void CallSheetWindow::gridKey(QTableWidget *grid, int key)
{
    readSheet();
    CallSheetGrid &data = gridData(grid);
    // Start values that any range replaces; bottom is still -1 if nothing is selected. Several
    // ranges become one span: rows 1-2 and 4-5 give top 1 and bottom 5, so Delete also removes row
    // 3.
    int top = grid->rowCount(), bottom = -1;
    for (const QTableWidgetSelectionRange &range : grid->selectedRanges()) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    // Without a selection the key acts on the current row, or on row 0 if there is none.
    if (bottom < 0)
        top = bottom = std::max(0, grid->currentRow());
    // gridKeyPressed passes only Insert and Delete, so the other branch is Insert: one row, at the
    // top of the span.
    if (key == Qt::Key_Delete)
        data.deleteRows(top, bottom);
    else
        data.insertRow(top);
    m_sheet.markManual();
    if (grid == m_scenes)
        DoTotalPages(m_sheet, m_schedule);
    showSheet();
    // After deleting the last rows, top lies past the end: with 5 rows, removing 3 and 4 leaves 3,
    // and the current row becomes 2.
    grid->setCurrentCell(std::min(top, grid->rowCount() - 1), 0);
    // An inserted scene row is filled from the list. This has to follow setCurrentCell, because
    // the list opens at the current row and fills it.
    if (grid == m_scenes && key == Qt::Key_Insert)
        doScenePopup();
}

// A viewport's parent is its grid, so a click on cells leads to the same grid as a key press. The
// scene and cast pick lists are table widgets too, hence the comparison with the five members.
// While the window is being built those are null, and the result is null as well.
QTableWidget *CallSheetWindow::sheetGridOf(QObject *watched) const
{
    auto *grid = qobject_cast<QTableWidget *>(watched);
    if (!grid && watched->parent())
        grid = qobject_cast<QTableWidget *>(watched->parent());
    for (QTableWidget *sheetGrid : {m_scenes, m_cast, m_extras, m_crew, m_other})
        if (grid == sheetGrid)
            return grid;
    return nullptr;
}

// Escape closes the pick lists; Insert and Delete add and remove grid rows.
bool CallSheetWindow::gridKeyPressed(QObject *watched, QTableWidget *grid, int key)
{
    // Returning true keeps Escape from the dialog, which would otherwise close and lose the edits.
    // On the scene and cast grids this holds even when no list is open.
    if (key == Qt::Key_Escape && (watched == m_sList || grid == m_scenes || watched == m_cList || grid == m_cast)) {
        closeLists();
        return true;
    }
    if (grid && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
        gridKey(grid, key);
        return true;
    }
    return false;
}

// A click in a grid's cells: the pick lists of the scene, cast and other grids open on the
// clicked row; any other click there closes them.
bool CallSheetWindow::gridClicked(QTableWidget *grid, const QMouseEvent &mouse)
{
    // For the scene grid a right click or a double click opens the list, while the cast and other
    // grids need the right button.
    const bool right = mouse.button() == Qt::RightButton;
    const int y = mouse.position().toPoint().y();
    if (grid == m_scenes) {
        if (!right && mouse.type() != QEvent::MouseButtonDblClick) {
            closeLists();
            // False lets the table handle the press as well, so selecting and dragging rows go on
            // working.
            return false;
        }
        // The table never sees this click, because true is returned, so the row has to be made
        // current by hand.
        pickRow(m_scenes, y);
        doScenePopup();
        return true;
    }
    // The extras and crew grids have no pick list, so their clicks are left to the table.
    if (grid != m_cast && grid != m_other)
        return false;
    closeLists();
    if (!right)
        return false;
    pickRow(grid, y);
    if (grid == m_cast)
        showCastList(y);
    else
        showOtherList();
    return true;
}

// A click below the last row leaves the current row as it was.
void CallSheetWindow::pickRow(QTableWidget *grid, int y)
{
    const int row = grid->rowAt(y);
    if (row >= 0)
        grid->setCurrentCell(row, 0);
}

void CallSheetWindow::showList(QWidget *list, const QRect &geometry)
{
    list->setGeometry(geometry);
    list->show();
    // The list overlaps sibling widgets, so it is raised to lie above them.
    list->raise();
    list->setFocus();
}

void CallSheetWindow::showCastList(int y)
{
    const std::vector<QStringList> rows = CastListRows(m_schedule);
    m_cList->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 3; ++c)
            m_cList->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    // The top edge is at the click, translated from the viewport to the window, while the left
    // edge is that of the grid.
    const QPoint at = m_cast->viewport()->mapTo(this, QPoint(0, y));
    showList(m_cList, QRect(m_cast->mapTo(this, QPoint(0, 0)).x(), at.y(), 250, 150));
}

void CallSheetWindow::showOtherList()
{
    // Emptied first, or a second opening would list the names twice.
    m_oList->clear();
    m_oList->addItems(OtherListNames());
    const QPoint at = m_other->mapTo(this, QPoint(0, 0));
    showList(m_oList, QRect(at.x(), at.y(), m_other->width(), 200));
}

bool CallSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    QTableWidget *grid = sheetGridOf(watched);
    if (event->type() == QEvent::KeyPress && (grid || watched == m_sList || watched == m_cList)) {
        if (gridKeyPressed(watched, grid, static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    // The second press of a double click arrives as MouseButtonDblClick, not as another press, so
    // both types are handled.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_unit || watched == m_costume || watched == m_makeup || watched == m_wrap)
            m_sheet.markManual();
        // Clicks on the cells come through the viewport; the grid itself has its header and frame.
        if (grid && watched != grid && gridClicked(grid, *static_cast<QMouseEvent *>(event)))
            return true;
    }
    // Events not used up above go on to the base class, including presses in the call time boxes,
    // which still need to place the cursor.
    return FormDialog::eventFilter(watched, event);
}

} // namespace kv
