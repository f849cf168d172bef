/*
 * Edits a stored list of dates as rows, with Add, Remove and an error line for entries that cannot
 * be read. m_page holds the entries, and the list widget is only a picture of it: setStored,
 * addClicked and removeClicked change m_page and then call fill, which rebuilds all rows in the
 * same order. A row number therefore serves as an index into m_page.Items, which both button
 * handlers rely on.
 */
#include "ui/scheduling/datelistbox.h"

#include "ui/widgets/formwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kv {

namespace {

// A list that asks for room for a few rows, not the list widget's usual 192 pixels.
class ShortList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Six lines of text plus the frame and 4 pixels: with a line spacing of 16 and a frame width
    // of 1 that is 96 + 2 + 4 = 102. The width stays the list widget's own.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return {QListWidget::sizeHint().width(), 6 * fontMetrics().lineSpacing() + frame + 4};
    }
};

} // namespace

// The prefix starts every object name, which keeps several of these boxes in one dialog apart.
DateListBox::DateListBox(DatePickDialog::Kind kind, const QString &prefix, const Texts &texts, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_texts(texts)
{
    setObjectName(prefix + QStringLiteral("Box"));
    m_list = new ShortList(this);
    m_list->setObjectName(prefix + QStringLiteral("List"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_add = new QPushButton(tr("Add..."), this);
    m_add->setObjectName(prefix + QStringLiteral("AddBut"));
    m_add->setAutoDefault(false);
    m_remove = new QPushButton(tr("Remove"), this);
    m_remove->setObjectName(prefix + QStringLiteral("RemoveBut"));
    m_remove->setAutoDefault(false);
    m_error = WrappedLabel(this, QString());
    m_error->setObjectName(prefix + QStringLiteral("Error"));
    m_error->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_error->hide();

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Label(this, texts.Caption, m_list), 0, 0, 1, 2);
    // The list spans three rows; the third holds no button and takes the spare height, which keeps
    // Add and Remove at the top beside it.
    grid->addWidget(m_list, 1, 0, 3, 1);
    grid->addWidget(m_add, 1, 1);
    grid->addWidget(m_remove, 2, 1);
    grid->setRowStretch(3, 1);
    grid->addWidget(m_error, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_remove);
    connect(m_add, &QPushButton::clicked, this, &DateListBox::addClicked);
    connect(m_remove, &QPushButton::clicked, this, &DateListBox::removeClicked);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DateListBox::selectionChanged);
}

void DateListBox::setStored(const QString &stored, const QDate &pickFrom)
{
    m_page = DateListPageOf(stored);
    m_pickFrom = pickFrom;
    fill(-1);
}

// Rebuilds the rows and selects the given one; -1, or a row past the end, selects none.
void DateListBox::fill(int select)
{
    {
        // Clearing and selecting would otherwise call selectionChanged halfway through; it is
        // called once at the end instead.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const DateListItem &entry : m_page.Items) {
            auto *item = new QListWidgetItem(entry.Text, m_list);
            // An entry without a Range was not understood as a date and is shown in red.
            if (!entry.Range)
                item->setForeground(QColor(0xc0, 0, 0));
        }
        if (select >= 0 && select < m_list->count())
            m_list->setCurrentRow(select);
    }
    const bool invalid = DateListInvalid(m_page);
    // A long text written by hand would stretch the dialog: its start tells enough.
    constexpr int shownLength = 120;
    // A text of 130 characters shows its first 120 and three dots; one of exactly 120 is shown
    // whole.
    const QString bad = text().size() > shownLength ? text().left(shownLength) + QStringLiteral("...") : text();
    m_error->setText(invalid ? m_texts.Error.arg(bad) : QString());
    m_error->setVisible(invalid);
    selectionChanged();
}

void DateListBox::selectionChanged()
{
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

void DateListBox::addClicked()
{
    const int row = m_list->currentRow();
    // A current row need not be selected, so both are checked. The picker opens on the first day
    // of the selected entry, or on m_pickFrom when nothing is selected or the entry has no Range
    // to read.
    const bool onDate = !m_list->selectedItems().isEmpty() && row >= 0 && row < int(m_page.Items.size())
                        && m_page.Items[size_t(row)].Range;
    // Made for each use, so the dialog around the list holds no second OK button.
    DatePickDialog picker(m_kind, m_texts.PickTitle, this);
    picker.setDate(onDate ? m_page.Items[size_t(row)].Range->from : m_pickFrom);
    if (picker.exec() != QDialog::Accepted)
        return;
    // The result of AddDateListItem is the row to select; a cancelled picker has already returned
    // with the list untouched.
    fill(AddDateListItem(m_page, picker.picked()));
}

void DateListBox::removeClicked()
{
    const int row = m_list->currentRow();
    if (row < 0 || m_list->selectedItems().isEmpty())
        return;
    RemoveDateListItem(m_page, row);
    // Selects the entry that moved up into the gap, or the new last one: removing row 2 of 3 gives
    // min(2, 1) = 1. Removing the only entry gives -1, so nothing is selected and Remove goes off.
    fill(std::min(row, int(m_page.Items.size()) - 1));
}

} // namespace kv
