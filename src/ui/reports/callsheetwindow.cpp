#include "ui/reports/callsheetwindow.h"

#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"
#include "core/reports/templates.h"
#include "ui/reports/previewwindow.h"
#include "ui/widgets/questions.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kv {

namespace {
constexpr int RowHeight = 17;

QString NotWebAddressText(const QString &url)
{
    return QStringLiteral("The weather address \"%1\" is not a web address (http:// or https://), so it was "
                          "not opened. You can set it in Preferences.").arg(url);
}
}

// A grid whose rows can be dragged to another place; the dialog moves the sheet's row.
class SheetGrid : public QTableWidget {
public:
    SheetGrid(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent) {}
    std::function<void(int from, int to)> RowMoved;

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
        if (event->source() != this || !RowMoved) {
            event->ignore();
            return;
        }
        int to = rowAt(event->position().toPoint().y());
        if (to < 0)
            to = rowCount() - 1;
        const int from = currentRow();
        // The view must not move the cells itself: the sheet's rows are moved and shown anew.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (from >= 0 && from != to)
            RowMoved(from, to);
    }
};

CallSheetWindow::CallSheetWindow(Schedule &schedule, Questions &questions, IniStore &ini, QWidget *parent)
    : FormDialog(HelpContext::CallSheet, parent), m_schedule(schedule), m_questions(questions), m_ini(ini)
{
    setObjectName(QStringLiteral("frmCallSheet"));
    setWindowTitle(QStringLiteral("Print Call Sheet"));
    ShowPreview = [this](ReportDocument document) {
        PreviewWindow preview(m_questions, this);
        preview.setDocument(std::move(document));
        preview.exec();
    };
    PrintDialog = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    OpenUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    buildControls();
}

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
    grid->setContextMenuPolicy(Qt::PreventContextMenu);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    return grid;
}

void CallSheetWindow::buildControls()
{
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DatePicker"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    m_weather = new QLineEdit(this);
    m_weather->setObjectName(QStringLiteral("WeatherEdit"));
    auto *net = new QPushButton(QStringLiteral("Net..."), this);
    net->setObjectName(QStringLiteral("NetBut"));
    net->setToolTip(QStringLiteral("Click for internet weather report"));
    net->setAutoDefault(false);
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->installEventFilter(this);
        return e;
    };
    m_unit = edit("UnitEdit");
    m_costume = edit("CostumeEdit");
    m_makeup = edit("MakeupEdit");
    m_wrap = edit("WrapEdit");

    m_scenes = makeGrid("SceneGrid", SceneGridHeadings, {70, 190, 45, 30, 250});
    m_scenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_scenes->setToolTip(QStringLiteral("Drag scenes to move. Right click to edit. INSERT or DELETE to add or remove."));
    m_pages = new QLabel(QStringLiteral("Total pages: "), this);
    m_pages->setObjectName(QStringLiteral("PagesLab"));
    m_cast = makeGrid("CastGrid", CastGridHeadings, {150, 150, 56, 56, 56, 80});
    for (QTableWidget *grid : {m_scenes, m_cast}) {
        auto *sheetGrid = static_cast<SheetGrid *>(grid);
        sheetGrid->allowRowDrags();
        sheetGrid->RowMoved = [this, grid](int from, int to) { moveGridRow(grid, from, to); };
    }
    m_cast->setToolTip(QStringLiteral("Right click to select cast"));
    m_extras = makeGrid("ExtrasGrid", ExtrasGridHeadings, {180, 60});
    m_crew = makeGrid("CrewGrid", CrewGridHeadings, {180, 60});
    m_other = makeGrid("OtherGrid", OtherGridHeadings, {85, 155});
    m_other->setToolTip(QStringLiteral("Right click to select a standard category"));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("NotesMemo"));

    // The pick lists, hidden until asked for.
    m_sList = new QTableWidget(0, 5, this);
    m_sList->setObjectName(QStringLiteral("SList"));
    m_sList->horizontalHeader()->hide();
    m_sList->verticalHeader()->hide();
    m_sList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sList->setToolTip(QStringLiteral("Press Escape to cancel"));
    m_cList = new QTableWidget(0, 3, this);
    m_cList->setObjectName(QStringLiteral("CList"));
    m_cList->horizontalHeader()->hide();
    m_cList->verticalHeader()->hide();
    m_cList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cList->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    m_unshotOnly = new QCheckBox(QStringLiteral("Only show un-shot scenes in drop down"), this);
    m_unshotOnly->setObjectName(QStringLiteral("UnshotCheck"));
    m_unshotOnly->setChecked(true);
    m_unshotOnly->hide();

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *preview = button(QStringLiteral("Preview..."), "PreviewBut");
    QPushButton *print = button(QStringLiteral("&Print..."), "PrintBut");
    print->setDefault(true);
    QPushButton *cancel = button(QStringLiteral("&Cancel"), "CancelBut");
    QPushButton *save = button(QStringLiteral("Save..."), "SaveBut");
    QPushButton *open = button(QStringLiteral("Open..."), "OpenBut");

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Date :"), this), 0, 0);
    top->addWidget(m_date, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Weather :"), this), 0, 2);
    top->addWidget(m_weather, 0, 3);
    top->addWidget(net, 0, 4);
    const QList<std::pair<QString, QLineEdit *>> calls{{QStringLiteral("Unit call :"), m_unit},
                                                       {QStringLiteral("Costume call :"), m_costume},
                                                       {QStringLiteral("Makeup call :"), m_makeup},
                                                       {QStringLiteral("Estimated wrap :"), m_wrap}};
    auto *callRow = new QHBoxLayout;
    for (const auto &[caption, box] : calls) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        callRow->addWidget(label);
        callRow->addWidget(box);
    }
    auto *left = new QVBoxLayout;
    left->addWidget(m_scenes, 3);
    left->addWidget(m_pages);
    left->addWidget(m_cast, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(m_extras, 2);
    right->addWidget(m_crew, 2);
    right->addWidget(m_other, 2);
    right->addWidget(new QLabel(QStringLiteral("Notes :"), this));
    right->addWidget(m_notes, 2);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(callRow);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    setFixedSize(1020, 640);

    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling)
            datePickerChanged();
    });
    // A pick in the calendar closes it; the date has changed by the time the queued call runs.
    for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(m_date->calendarWidget(), signal, this, &CallSheetWindow::datePickerClosedUp, Qt::QueuedConnection);
    connect(net, &QPushButton::clicked, this, &CallSheetWindow::netClicked);
    connect(preview, &QPushButton::clicked, this, &CallSheetWindow::previewClicked);
    connect(print, &QPushButton::clicked, this, &CallSheetWindow::printClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &CallSheetWindow::saveClicked);
    connect(open, &QPushButton::clicked, this, &CallSheetWindow::openClicked);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_sheet.markManual();
    });
    connect(m_sList, &QTableWidget::cellClicked, this, [this](int row, int) { sceneListPicked(row); });
    connect(m_cList, &QTableWidget::cellClicked, this, [this](int row, int) { castListPicked(row); });
    connect(m_oList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { otherListPicked(m_oList->row(item)); });
}

void CallSheetWindow::formShow()
{
    m_schedule.RecalcDays();
    StartCallSheet(m_sheet, m_schedule, DateNumberOf(QDate::currentDate().addDays(1)));
    ProposeCallSheet(m_sheet, m_schedule);
    m_sheet.SheetDate = m_sheet.Date;
    closeLists();
    showSheet();
    m_unit->setFocus();
}

void CallSheetWindow::showGrid(QTableWidget *grid, const CallSheetGrid &data)
{
    grid->setRowCount(data.rowCount());
    for (int r = 0; r < data.rowCount(); ++r)
        for (int c = 0; c < data.Columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(data.Rows[r].value(c)));
}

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
    m_filling = true;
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
    m_pages->setText(m_sheet.PagesText);
    m_filling = false;
}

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
    m_sheet.Notes = notes.isEmpty() ? QStringList() : notes.split(u'\n');
}

const CallSheet &CallSheetWindow::sheet()
{
    readSheet();
    return m_sheet;
}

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
    readSheet();
    const double date = DateNumberOf(m_date->date());
    bool refill = true;
    if (DateChangeAsks(m_sheet, date))
        refill = m_questions.ask(MsgKind::Warning, ManualEditsQuestion, MsgButtons::YesNo) == Answer::Yes;
    ChangeCallSheetDate(m_sheet, m_schedule, date, refill);
    showSheet();
}

void CallSheetWindow::datePickerClosedUp()
{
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
    OpenUrl(url);
}

bool CallSheetWindow::fill(Report &report)
{
    readSheet();
    const QString path = TemplatePath(CallSheetTemplate, ProgramDir);
    if (!report.LoadTemplate(path)) {
        m_questions.error(CallSheetTemplateError(path));
        return false;
    }
    report.LoadLogo(m_schedule.LogoFile);
    FillCallSheet(report, m_schedule, m_sheet);
    return true;
}

void CallSheetWindow::previewClicked()
{
    Report report;
    if (fill(report))
        ShowPreview(report.Layout());
}

void CallSheetWindow::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!PrintDialog || !PrintDialog(printer))
        return;
    Report report;
    if (fill(report)) {
        const ReportDocument document = report.Layout();
        const int copies = std::max(1, printer.copyCount());
        printer.setCopyCount(1);
        printer.setFullPage(true);
        printer.setPageLayout(document.PageLayout());
        printer.setDocName(document.JobTitle());
        QPainter painter;
        if (!painter.begin(&printer)) {
            m_questions.error(QStringLiteral("Could not print the call sheet."));
        } else {
            for (int c = 0; c < copies; ++c)
                for (int i = 0; i < document.PageCount(); ++i) {
                    if (c > 0 || i > 0)
                        printer.newPage();
                    document.PaintPage(i, painter, printer.resolution());
                }
            painter.end();
        }
    }
    accept();
}

void CallSheetWindow::saveClicked()
{
    const QString path = m_questions.saveFileName(CallSheetSaveTitle, CallSheetFilter, QStringLiteral("kvc"));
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
    readSheet();
    const QString error = OpenCallSheetFile(m_sheet, m_schedule, path);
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
    for (int c = 0; c < 5; ++c)
        m_sList->setColumnWidth(c, m_scenes->columnWidth(c) + 1);
    const int row = std::max(0, m_scenes->currentRow());
    const QPoint at = m_scenes->mapTo(this, QPoint(0, m_scenes->rowViewportPosition(row) + m_scenes->horizontalHeader()->height()));
    m_sList->setGeometry(at.x(), at.y(), m_scenes->width(), 250);
    m_sList->show();
    m_sList->raise();
    m_sList->setFocus();
}

void CallSheetWindow::sceneListPicked(int row)
{
    const QTableWidgetItem *item = m_sList->item(row, 0);
    readSheet();
    QString error;
    if (!item || !PickScene(m_sheet, m_schedule, std::max(0, m_scenes->currentRow()), item->text(), &error)) {
        m_questions.error(error.isEmpty() ? SceneNotFoundText : error);
        return;
    }
    DoTotalPages(m_sheet, m_schedule);
    m_sheet.markManual();
    showSheet();
    closeLists();
    m_scenes->setFocus();
}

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
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    const QStringList moved = rows[from];
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, moved);
    showSheet();
    grid->setCurrentCell(to, 0);
}

void CallSheetWindow::gridKey(QTableWidget *grid, int key)
{
    readSheet();
    CallSheetGrid &data = gridData(grid);
    int top = grid->rowCount(), bottom = -1;
    for (const QTableWidgetSelectionRange &range : grid->selectedRanges()) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    if (bottom < 0)
        top = bottom = std::max(0, grid->currentRow());
    if (key == Qt::Key_Delete)
        data.deleteRows(top, bottom);
    else
        data.insertRow(top);
    m_sheet.markManual();
    if (grid == m_scenes)
        DoTotalPages(m_sheet, m_schedule);
    showSheet();
    grid->setCurrentCell(std::min(top, grid->rowCount() - 1), 0);
    if (grid == m_scenes && key == Qt::Key_Insert)
        doScenePopup();
}

bool CallSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *grid = qobject_cast<QTableWidget *>(watched);
    if (!grid && watched->parent())
        grid = qobject_cast<QTableWidget *>(watched->parent());
    const bool isGrid = grid && (grid == m_scenes || grid == m_cast || grid == m_extras || grid == m_crew || grid == m_other);
    if (event->type() == QEvent::KeyPress && (isGrid || watched == m_sList || watched == m_cList)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape && (watched == m_sList || grid == m_scenes || watched == m_cList || grid == m_cast)) {
            closeLists();
            return true;
        }
        if (isGrid && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
            gridKey(grid, key);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool right = mouse->button() == Qt::RightButton;
        if (watched == m_unit || watched == m_costume || watched == m_makeup || watched == m_wrap)
            m_sheet.markManual();
        if (isGrid && grid == m_scenes && watched != grid) {
            if (right || event->type() == QEvent::MouseButtonDblClick) {
                const int row = m_scenes->rowAt(mouse->position().toPoint().y());
                if (row >= 0)
                    m_scenes->setCurrentCell(row, 0);
                doScenePopup();
                return true;
            }
            closeLists();
        } else if (isGrid && grid == m_cast && watched != grid) {
            closeLists();
            if (right) {
                const int row = m_cast->rowAt(mouse->position().toPoint().y());
                if (row >= 0)
                    m_cast->setCurrentCell(row, 0);
                const std::vector<QStringList> rows = CastListRows(m_schedule);
                m_cList->setRowCount(static_cast<int>(rows.size()));
                for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                    for (int c = 0; c < 3; ++c)
                        m_cList->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
                const QPoint at = m_cast->viewport()->mapTo(this, QPoint(0, mouse->position().toPoint().y()));
                m_cList->setGeometry(m_cast->mapTo(this, QPoint(0, 0)).x(), at.y(), 250, 150);
                m_cList->show();
                m_cList->raise();
                m_cList->setFocus();
                return true;
            }
        } else if (isGrid && grid == m_other && watched != grid) {
            closeLists();
            if (right) {
                const int row = m_other->rowAt(mouse->position().toPoint().y());
                if (row >= 0)
                    m_other->setCurrentCell(row, 0);
                m_oList->clear();
                m_oList->addItems(OtherListNames());
                const QPoint at = m_other->mapTo(this, QPoint(0, 0));
                m_oList->setGeometry(at.x(), at.y(), m_other->width(), 200);
                m_oList->show();
                m_oList->raise();
                m_oList->setFocus();
                return true;
            }
        }
    }
    return FormDialog::eventFilter(watched, event);
}

} // namespace kv
