/*
 * Lets the user choose which strips get a breakdown sheet, either all of them or those selected in
 * a list. Each showing refills the list from the schedule and goes back to "All". The choice is
 * read from the controls when reportRequest() is called, and it travels as strip numbers in the
 * request beside the report kind.
 */
#include "ui/reports/breakdownsheetsdialog.h"

#include "core/document/schedule.h"
#include "core/reports/reportrecords.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

BreakdownSheetsDialog::BreakdownSheetsDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress, QWidget *parent)
    : ReportDialog(HelpContext::BreakdownSheets, schedule, questions, progress, parent)
{
    setObjectName(QStringLiteral("frmPrintBS"));
    setWindowTitle(tr("Print script breakdown sheets"));

    auto *range = new QGroupBox(tr(" Print range "), this);
    range->setObjectName(QStringLiteral("RangeBox"));
    m_all = new QRadioButton(tr("All"), range);
    m_all->setObjectName(QStringLiteral("AllRadio"));
    m_specific = new QRadioButton(tr("Specific:"), range);
    m_specific->setObjectName(QStringLiteral("SpecificRadio"));
    m_list = new QListWidget(range);
    m_list->setObjectName(QStringLiteral("StripList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(560, 200);
    auto *note = new QLabel(tr("(Use CTRL and SHIFT to select multiple items)"), range);
    note->setObjectName(QStringLiteral("NoteLab"));

    auto *choices = new QVBoxLayout;
    choices->addWidget(m_all);
    choices->addWidget(m_specific);
    choices->addStretch(1);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(note);
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->addLayout(choices);
    rangeLayout->addLayout(listColumn, 1);
    body()->addWidget(range, 1);
    finishButtons(tr("Pre&view..."), tr("&Print"), tr("&Cancel"), false);

    // clicked fires for the user's clicks and not for setChecked, which is why formShow calls
    // allRadioClicked itself.
    connect(m_all, &QRadioButton::clicked, this, &BreakdownSheetsDialog::allRadioClicked);
    connect(m_specific, &QRadioButton::clicked, this, &BreakdownSheetsDialog::specificRadioClicked);
}

void BreakdownSheetsDialog::formShow()
{
    // The base class does its own showing work first; the range controls are set after it.
    ReportDialog::formShow();
    m_list->clear();
    for (int strip : SceneStrips(m_schedule)) {
        auto *item = new QListWidgetItem(BreakdownListEntry(m_schedule, strip), m_list);
        // The strip number travels with the row, because a row's position in the list need not
        // equal its strip number.
        item->setData(Qt::UserRole, strip);
    }
    m_all->setChecked(true);
    allRadioClicked();
}

void BreakdownSheetsDialog::allRadioClicked()
{
    // Disabling the list keeps its selection, so switching to "All" and back to "Specific" brings
    // the same rows back.
    m_list->setEnabled(false);
}

void BreakdownSheetsDialog::specificRadioClicked()
{
    m_list->setEnabled(true);
}

std::vector<int> BreakdownSheetsDialog::strips() const
{
    // "All" asks the schedule through AllStrips and does not read the list, which is filled from
    // SceneStrips.
    if (m_all->isChecked())
        return AllStrips(m_schedule);
    std::vector<int> chosen;
    // Walking the rows from the top gives the strips in list order, whatever order they were
    // clicked in: rows 5 and then 2 come out as 2, 5. With nothing selected the result is empty.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            chosen.push_back(m_list->item(i)->data(Qt::UserRole).toInt());
    return chosen;
}

ReportKind BreakdownSheetsDialog::reportKind() const
{
    return ReportKind::Breakdown;
}

ReportRequest BreakdownSheetsDialog::reportRequest() const
{
    ReportRequest request;
    request.Strips = strips();
    return request;
}

} // namespace kv
