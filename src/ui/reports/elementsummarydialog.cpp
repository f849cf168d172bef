/*
 * Lets the user tick element categories and turns the ticks into the request for an element
 * summary. The constructor fits the list between the printer row and the buttons that ReportDialog
 * supplies, and formShow fills it. When Preview or Print is clicked, the base class calls
 * reportKind and reportRequest, so the ticks are read at that moment.
 */
#include "ui/reports/elementsummarydialog.h"

#include "core/document/schedule.h"
#include "core/reports/reportrecords.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

ElementSummaryDialog::ElementSummaryDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress, QWidget *parent)
    : ReportDialog(HelpContext::ElementSummary, schedule, questions, progress, parent)
{
    setObjectName(QStringLiteral("frmElUse"));
    setWindowTitle(tr("Print element summary"));

    m_categories = new QListWidget(this);
    m_categories->setObjectName(QStringLiteral("CategoryList"));
    // Three columns of five: the names flow down, then across.
    m_categories->setFlow(QListView::TopToBottom);
    m_categories->setWrapping(true);
    m_categories->setResizeMode(QListView::Adjust);
    // Five rows a column, so the fifteen names make three columns.
    const QSize cell(170, m_categories->fontMetrics().height() + 8);
    m_categories->setGridSize(cell);
    // The frame is drawn inside the fixed size, so its width counts twice; the few spare pixels
    // keep the third column and fifth row from wrapping, as both scroll bars are off.
    m_categories->setFixedSize(3 * cell.width() + 2 * m_categories->frameWidth() + 8,
                               5 * cell.height() + 2 * m_categories->frameWidth() + 4);
    m_categories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categories->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *label = new QLabel(tr("Categories to print :"), this);
    label->setBuddy(m_categories);
    body()->addWidget(label);
    body()->addWidget(m_categories);
    // True makes Cancel the default button, so Enter leaves without printing.
    finishButtons(tr("Preview..."), tr("Print..."), tr("Cancel"), true);
}

void ElementSummaryDialog::formShow()
{
    ReportDialog::formShow();
    // Emptying the list first keeps a second showing from doubling the names; it also drops the
    // earlier ticks.
    m_categories->clear();
    for (int c = 1; c <= 15; ++c) {
        auto *item = new QListWidgetItem(CategoryNames[c], m_categories);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c == 1 ? Qt::Checked : Qt::Unchecked);
    }
    m_cancel->setFocus();
}

std::set<int> ElementSummaryDialog::categories() const
{
    std::set<int> ticked;
    // Rows count from 0 and categories from 1, so row 0 gives category 1. This holds while
    // formShow adds the names in order. With nothing ticked the set is empty.
    for (int i = 0; i < m_categories->count(); ++i)
        if (m_categories->item(i)->checkState() == Qt::Checked)
            ticked.insert(i + 1);
    return ticked;
}

ReportKind ElementSummaryDialog::reportKind() const
{
    return ReportKind::ElementSummary;
}

ReportRequest ElementSummaryDialog::reportRequest() const
{
    ReportRequest request;
    request.Categories = categories();
    return request;
}

} // namespace kv
