/*
 * Lets the user type a new strip order, shows it in a grid and rebuilds the board from it on OK.
 * m_list holds the order and the grid mirrors it: entries, deletions and moves go to m_list first
 * and are then redrawn, so a grid row number is also an index into m_list.Rows(). The event filter
 * is the way in for Enter, Delete, Alt with an arrow key and dragging. formShow has to come before
 * any input, as it resets m_list, and the rows reach the schedule when okClicked calls Apply.
 */
#include "ui/scheduling/conformdialog.h"

#include "core/document/schedule.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

constexpr int RowHeight = 18;
constexpr int VisibleRows = 11;
constexpr int ColumnWidths[3] = {40, 297, 27};
constexpr int HiddenColumn = 2;

const QColor Orange(239, 111, 0);

// Fill and text colours of a row's visible cells.
std::pair<QColor, QColor> ConformGridGetCellProps(const ConformRow &row)
{
    if (row.Code == ConformDividerCode)
        return {Qt::black, Qt::white};
    if (row.Code == ConformBannerCode || row.Code == ConformRestDayCode)
        return {Orange, Qt::white};
    return {Qt::white, Qt::black};
}

// A row that setRowCount has just added has no items yet, so they are made on first use. The flags
// are set once, while text and colours are rewritten at each call.
void SetCell(QTableWidget *grid, int r, int c, const QString &text, const QColor &fill, const QColor &ink)
{
    QTableWidgetItem *item = grid->item(r, c);
    if (!item) {
        item = new QTableWidgetItem;
        // The hidden column takes no selection, whose highlight would show its number.
        item->setFlags(c == HiddenColumn ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, c, item);
    }
    item->setText(text);
    item->setBackground(fill);
    item->setForeground(ink);
}

void ShowRow(QTableWidget *grid, int r, const ConformRow &row)
{
    const auto [fill, ink] = ConformGridGetCellProps(row);
    SetCell(grid, r, 0, row.Code, fill, ink);
    SetCell(grid, r, 1, row.Description, fill, ink);
    // The copy number is kept out of sight: white on white.
    SetCell(grid, r, HiddenColumn, row.Copy > 0 ? QString::number(row.Copy) : QString(), Qt::white, Qt::white);
}

} // namespace

ConformDialog::ConformDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::Conform, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmConform"));
    setWindowTitle(tr("Conform strip order"));
    buildControls();
    // The filters can be installed only after buildControls has made the widgets. Keys reach the
    // grid itself but mouse events reach its viewport, so both are watched.
    m_edit->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &ConformDialog::okClicked);
}

void ConformDialog::buildControls()
{
    auto *intro = new QVBoxLayout;
    // QT_TR_NOOP only marks a text for the translators; tr(line) below looks the translation up
    // when the dialog is built, so both are needed.
    for (const char *line : {QT_TR_NOOP("Enter each strips breakdown number, followed by the Enter key"),
                             QT_TR_NOOP("To enter a divider type + (plus). To enter a Rest day type - (minus)."),
                             QT_TR_NOOP("To enter a banner type * (star) followed by some text")})
        intro->addWidget(new QLabel(tr(line), this));
    // The entered rest days take the place of the automatic ones, which OK switches off.
    m_restRule = Named(new QLabel(tr("This schedule has automatic rest days: OK switches them off, so enter "
                                     "each rest day you want with - (minus)."),
                                  this),
                       "RestRuleLabel");
    m_restRule->setWordWrap(true);
    m_restRule->hide();
    intro->addWidget(m_restRule);

    m_edit = Named(new QLineEdit(this), "ConformEdit");
    auto *entry = new QHBoxLayout;
    entry->addWidget(Label(this, tr("Entry :"), m_edit));
    entry->addWidget(m_edit, 1);

    buildGrid();

    // No default button, and no button box (which would make OK the default when shown):
    // Enter belongs to the entry box and must never close the dialog half-typed.
    m_ok = Button(this, "OKBut", tr("OK"));
    m_cancel = Button(this, "CancelBut", tr("Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(intro);
    layout->addLayout(entry);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    ChainTabOrder({m_edit, m_grid, m_ok, m_cancel});
}

void ConformDialog::buildGrid()
{
    m_grid = Named(new QTableWidget(1, 3, this), "ConformGrid");
    m_grid->setHorizontalHeaderLabels({tr("#"), tr("Description"), QString()});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With whole rows and single selection, currentRow() names the one row that Delete and Alt
    // with an arrow act on.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setWordWrap(false);
    // Narrow columns such as "#" keep the width given them.
    m_grid->horizontalHeader()->setMinimumSectionSize(16);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    int width = 0;
    for (int c = 0; c < 3; ++c) {
        m_grid->setColumnWidth(c, ColumnWidths[c]);
        width += ColumnWidths[c];
    }
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int frame = 2 * m_grid->frameWidth();
    // The columns add up to 40 + 297 + 27 = 364 pixels. The frame and the permanent vertical
    // scroll bar come on top, or they would cover part of the last column, which cannot be
    // scrolled into view.
    m_grid->setFixedWidth(width + frame + m_grid->verticalScrollBar()->sizeHint().width());
    // Room for 11 rows of 18 pixels, 198 in all, below the header.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() + VisibleRows * RowHeight + frame);
}

void ConformDialog::formShow()
{
    // Reset comes before fillGrid, which draws whatever m_list holds, so rows from an earlier
    // showing do not come back.
    m_list.Reset(m_schedule);
    m_restRule->setVisible(ConformSwitchesOffRestDays(m_schedule));
    m_edit->clear();
    fillGrid();
    m_edit->setFocus();
}

// Redraws the whole grid from m_list, for changes that can shift row numbers. The row count is set
// before the model's signals are blocked, because the view must hear of added and removed rows.
// The cell changes go unheard, which is why the viewport is updated by hand at the end.
void ConformDialog::fillGrid()
{
    const std::vector<ConformRow> &rows = m_list.Rows();
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(static_cast<int>(rows.size()));
    {
        // One repaint at the end instead of a notice per cell.
        const QSignalBlocker quiet(m_grid->model());
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            ShowRow(m_grid, r, rows[r]);
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->viewport()->update();
}

// Enter gives back an empty string when it took the text, otherwise the message to show. The box
// is emptied either way, so a refused entry has to be typed again.
void ConformDialog::conformEditKeyPress()
{
    const QString error = m_list.Enter(m_edit->text());
    if (!error.isEmpty()) {
        m_questions.error(error);
    } else {
        // Only the last row can have changed.
        const std::vector<ConformRow> &rows = m_list.Rows();
        const int last = static_cast<int>(rows.size()) - 1;
        // The count follows m_list, so an appended row exists in the grid before ShowRow fills it.
        // From the twelfth row on, one more than the 11 visible, the grid scrolls down to the end.
        m_grid->setRowCount(last + 1);
        ShowRow(m_grid, last, rows.back());
        if (m_grid->rowCount() > VisibleRows)
            m_grid->scrollToBottom();
    }
    m_edit->clear();
    m_edit->setFocus();
}

void ConformDialog::conformGridKeyDown()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    m_list.Remove(row);
    fillGrid();
    // The same row number is made current again, so pressing Delete repeatedly works down the
    // list. When the last row goes, the one above it is taken: deleting row 4 of five leaves four
    // rows, and min(4, 3) selects row 3.
    m_grid->setCurrentCell(std::min(row, m_grid->rowCount() - 1), 1);
}

// Serves both dragging and the arrow keys. The target is clamped before it is compared, so Alt+Up
// on row 0 asks for -1, gets 0, equals from and does nothing. A from outside the grid is refused,
// not clamped.
void ConformDialog::moveRow(int from, int to)
{
    const int last = m_grid->rowCount() - 1;
    to = std::clamp(to, 0, last);
    if (from < 0 || from > last || from == to)
        return;
    m_list.Move(from, to);
    fillGrid();
    m_grid->setCurrentCell(to, 1);
}

// The question appears only when NeedsCountQuestion calls for it. An answer other than Yes leaves
// the dialog open, with the rows kept and nothing applied.
void ConformDialog::okClicked()
{
    if (m_list.NeedsCountQuestion(m_schedule)
        && m_questions.ask(MsgKind::Warning, ConformCountQuestion, MsgButtons::YesNo) != Answer::Yes)
        return;
    m_list.Apply(m_schedule);
    accept();
}

// A row is dragged to another place with the mouse: press on it, move past the drag distance,
// release over the row whose place it takes.
bool ConformDialog::gridMouseEvent(QEvent *event)
{
    // The cast holds because eventFilter passes on press, move and release events and no others.
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = false;
        // Another button, or a press below the rows, stores -1, and the moves that follow are then
        // ignored. Returning false lets the table handle the press as well, so a plain click still
        // selects.
        m_pressRow = mouse->button() == Qt::LeftButton ? m_grid->rowAt(pos.y()) : -1;
        m_pressPos = pos;
        return false;
    case QEvent::MouseMove:
        if (m_pressRow < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // The distance is the sum of both directions, so 6 pixels across and 4 down count as 10.
        // Below the limit the press remains a click. Once dragging, the moves are swallowed, or
        // the table would stretch its own selection after the mouse.
        if (!m_dragging && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            m_grid->viewport()->setCursor(Qt::ClosedHandCursor);
        }
        return m_dragging;
    case QEvent::MouseButtonRelease: {
        if (!m_dragging || mouse->button() != Qt::LeftButton) {
            m_pressRow = -1;
            return false;
        }
        // rowAt gives -1 where there is no row. A release above the viewport then means the first
        // row, and one in the empty space below means the last.
        int target = m_grid->rowAt(pos.y());
        if (target < 0)
            target = pos.y() < 0 ? 0 : m_grid->rowCount() - 1;
        // The pressed row is copied first, because the drag state is cleared before moveRow
        // rebuilds the grid.
        const int from = m_pressRow;
        m_pressRow = -1;
        m_dragging = false;
        m_grid->viewport()->unsetCursor();
        moveRow(from, target);
        return true;
    }
    default:
        return false;
    }
}

// Returning true uses the event up; false, or the base class's answer, lets it go on to the
// widget.
bool ConformDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport()) {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)
            return gridMouseEvent(event);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return FormDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Key_Return is the main key and Key_Enter the one on the keypad. The event is used up here so
    // that it does not travel on to the dialog.
    if (watched == m_edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        conformEditKeyPress();
        return true;
    }
    if (watched == m_grid) {
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            conformGridKeyDown();
            return true;
        }
        // Alt+Up and Alt+Down move the current row, for those who would rather not drag.
        if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // The key is used up even when no row is current, so the table does not act on it in
            // its own way.
            const int row = m_grid->currentRow();
            if (row >= 0)
                moveRow(row, row + (key->key() == Qt::Key_Up ? -1 : 1));
            return true;
        }
    }
    return FormDialog::eventFilter(watched, event);
}

} // namespace kv
