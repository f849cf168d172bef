/*
 * Runs a sort on a preview and writes it to the schedule only on OK. Showing the dialog builds
 * m_preview from the schedule and puts it in the grid; Sort reorders that preview by the keys in
 * the three lists, and OK hands it to ApplySortedOrder. The grid is only a display: it is refilled
 * from m_preview after each change and never read back. Un-sort starts over by running formShow
 * again, so the work done there must stay repeatable.
 */
#include "ui/scheduling/sortdialog.h"

#include "core/document/schedule.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// The items follow SortKeyNames, and the code turns list positions into SortColumn values by
// casting, so the names must keep the order of that enum. With withNone, each key sits one place
// lower than its value.
QComboBox *KeyList(QWidget *parent, const char *name, bool withNone)
{
    QStringList keys;
    if (withNone)
        keys << SortDialog::tr("(None)");
    for (const QString &key : SortKeyNames)
        keys << key;
    return ListCombo(parent, name, keys);
}

// The key of a list whose first item is "(None)".
std::optional<SortColumn> OptionalKey(const QComboBox *combo)
{
    // Index 0 is "(None)" and -1 means that nothing is selected; both give no key. Otherwise the
    // extra first item is taken off: index 3 becomes SortColumn value 2.
    const int index = combo->currentIndex();
    if (index <= 0)
        return std::nullopt;
    return static_cast<SortColumn>(index - 1);
}

} // namespace

SortDialog::SortDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::SortStrips, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmSort"));
    setWindowTitle(tr("Sort strips"));
    // The connections below use the buttons as senders, so the controls must exist first.
    buildControls();
    connect(m_sort, &QPushButton::clicked, this, &SortDialog::sortClicked);
    connect(m_unsort, &QPushButton::clicked, this, &SortDialog::unsortClicked);
    connect(m_ok, &QPushButton::clicked, this, &SortDialog::okClicked);
}

void SortDialog::buildControls()
{
    // The three builders fill in the member pointers, so they run before the layout and the tab
    // chain that use them. buildGrid hands back the sum of the column widths, from which the
    // opening width is taken: columns of 600 in total give a window 660 wide.
    QLayout *top = buildKeys();
    const int width = buildGrid();
    QLayout *bottom = buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(width + 60, 520);

    ChainTabOrder({m_high, m_mid, m_low, m_sort, m_unsort, m_ok, m_cancel, m_grid});
}

QLayout *SortDialog::buildKeys()
{
    m_info = Named(WrappedLabel(this, QString()), "InfoLab");
    m_info->setMinimumWidth(180);

    m_high = KeyList(this, "HighCombo", false);
    m_mid = KeyList(this, "MidCombo", true);
    m_low = KeyList(this, "LowCombo", true);
    auto *keys = new QGridLayout;
    // QT_TR_NOOP only marks the captions for translation and leaves them as plain strings; the
    // tr(text) call in the loop looks up the translation.
    const std::pair<const char *, QComboBox *> lists[] = {{QT_TR_NOOP("Highest priority is :"), m_high},
                                                          {QT_TR_NOOP("Next priority is :"), m_mid},
                                                          {QT_TR_NOOP("Lowest priority is :"), m_low}};
    int row = 0;
    for (const auto &[text, combo] : lists) {
        keys->addWidget(Label(this, tr(text), combo), row, 0);
        keys->addWidget(combo, row, 1);
        ++row;
    }
    auto *top = new QHBoxLayout;
    top->addWidget(m_info, 1);
    top->addLayout(keys);
    return top;
}

int SortDialog::buildGrid()
{
    m_grid = Named(new QTableWidget(0, SortColumnCount, this), "SortGrid");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->setWordWrap(false);
    // Codes such as "DWN" just fit their narrow columns: show what fits rather than "D...".
    m_grid->setTextElideMode(Qt::ElideNone);
    // Narrow columns such as "#" keep the width given them.
    m_grid->horizontalHeader()->setMinimumSectionSize(16);
    QStringList headers;
    int width = 0;
    for (int c = 0; c < SortColumnCount; ++c) {
        headers << SortColumnHeaders[c];
        // The smaller minimum section size has to be set before this, because the header raises
        // any narrower width to its current minimum.
        m_grid->setColumnWidth(c, SortColumnWidths[c]);
        width += SortColumnWidths[c];
    }
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setMinimumSize(width + 24, 300);
    return width;
}

QLayout *SortDialog::buildButtons()
{
    m_sort = Button(this, "SortBut", tr("&Sort"), tr("Updates the sort preview"));
    m_unsort = Button(this, "UnsortBut", tr("&Un-sort"),
                      tr("Returns preview to the strips back to their original, un-sorted order"));
    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    m_ok->setToolTip(tr("Updates production board with sorted strips"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_sort);
    bottom->addWidget(m_unsort);
    bottom->addStretch();
    bottom->addWidget(buttons);
    return bottom;
}

void SortDialog::formShow()
{
    // The text is set here rather than in buildKeys, where the label is created empty.
    m_info->setText(tr("Strips will be sorted according to the order shown on the right. The "
                       "table below shows a preview of the sort."));
    // Taking the rows afresh from the schedule is what undoes an earlier sort, as
    // SortPreviewByKeys changes m_preview in place.
    m_preview = BuildSortPreview(m_schedule);
    fillGrid();
    // This list has no "(None)" item, so the key value is the index itself; the other two add 1 to
    // step over theirs. A default of value 2 is index 2 here and index 3 there.
    m_high->setCurrentIndex(static_cast<int>(DefaultHighKey));
    m_mid->setCurrentIndex(static_cast<int>(DefaultMidKey) + 1);
    m_low->setCurrentIndex(static_cast<int>(DefaultLowKey) + 1);
    // OK stays off until doSort has run, so the button cannot apply a preview that is still in
    // board order.
    m_ok->setEnabled(false);
    m_unsort->setEnabled(false);
    m_high->setFocus();
}

void SortDialog::fillGrid()
{
    m_grid->setUpdatesEnabled(false);
    const int rows = static_cast<int>(m_preview.Rows.size());
    // The row count is set before the model's signals are blocked, because the view has to hear of
    // added or removed rows.
    m_grid->setRowCount(rows);
    // Thousands of cell changes one by one would each tell the view; one repaint at the end
    // does the same (nothing in the view depends on the texts but the painting).
    const QSignalBlocker quiet(m_grid->model());
    for (int r = 0; r < rows; ++r) {
        const SortRow &row = m_preview.Rows[r];
        for (int c = 0; c < SortColumnCount; ++c) {
            // Cells left from an earlier fill are reused and only get new text; new items are made
            // just for empty cells, with flags that leave them neither selectable nor editable.
            if (QTableWidgetItem *item = m_grid->item(r, c)) {
                item->setText(row[c]);
            } else {
                item = new QTableWidgetItem(row[c]);
                item->setFlags(Qt::ItemIsEnabled);
                m_grid->setItem(r, c, item);
            }
        }
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->viewport()->update();
}

void SortDialog::doSort()
{
    ScheduleListener &listener = m_schedule.listener();
    listener.busy(true);
    // Lets pending events such as repaints through before the sort holds up the thread. User input
    // is left out, so a second click cannot start another sort from inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The first list is cast directly, while the other two go through OptionalKey because of their
    // "(None)" item.
    SortPreviewByKeys(m_preview, static_cast<SortColumn>(m_high->currentIndex()), OptionalKey(m_mid),
                      OptionalKey(m_low));
    fillGrid();
    listener.busy(false);
    m_ok->setEnabled(true);
    m_unsort->setEnabled(true);
}

void SortDialog::sortClicked()
{
    doSort();
}

void SortDialog::unsortClicked()
{
    formShow();
}

// Without banners the dividers question is used, whatever HasDayDividers says; the second test
// therefore only separates banners alone from banners with day dividers.
QString SortDeleteQuestion(const SortPreview &preview)
{
    if (!preview.HasBanners)
        return SortDividersQuestion;
    if (!preview.HasDayDividers)
        return SortDialog::tr(
            "As you probably know, your schedule contains one or more banners. However, their "
            "positioning will be meaningless once you sort the strips, so the banners will be "
            "deleted if you continue. \n\nAre you sure you wish to delete these banners and sort "
            "the rest of the strips?");
    return SortDialog::tr(
        "As you probably know, your schedule contains one or more Day Dividers and banners. "
        "However, their positioning will be meaningless once you sort the strips, so the dividers "
        "and banners will be deleted if you continue. \n\nAre you sure you wish to delete these "
        "dividers and banners and sort the rest of the strips?");
}

void SortDialog::okClicked()
{
    // Any answer but Yes closes the whole dialog as cancelled and leaves the schedule as it was.
    if (m_preview.HasDividers
        && m_questions.ask(MsgKind::Warning, SortDeleteQuestion(m_preview), MsgButtons::YesAbort) != Answer::Yes) {
        reject();
        return;
    }
    // Applies the preview as last sorted. The key lists are read only in doSort, so a key changed
    // since then has no effect here.
    ApplySortedOrder(m_schedule, m_preview);
    accept();
}

} // namespace kv
