/*
 * Lets the user choose which strips get a breakdown sheet and fills a report with those sheets.
 * FormShow rebuilds the list and goes back to printing all strips; the two radio buttons switch
 * the list off and on. CreatePages loads the template, asks strips() for the choice and has the
 * sheets filled, while a progress window, if there is one, follows along.
 */
#include "ui/reports/tfrmprintbs.h"

#include "core/document/schedule.h"
#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"
#include "ui/board/tfrmprintingit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

TfrmPrintBS::TfrmPrintBS(Schedule &schedule, Questions &questions, TfrmPrintingIt *progress, QWidget *parent)
    : ReportDialog(HelpContext::BreakdownSheets, schedule, questions, progress, parent)
{
    setObjectName(QStringLiteral("frmPrintBS"));
    setWindowTitle(QStringLiteral("Print script breakdown sheets"));

    auto *range = new QGroupBox(QStringLiteral(" Print range "), this);
    range->setObjectName(QStringLiteral("RangeBox"));
    // The two radio buttons exclude each other because they share the range box as parent, so
    // strips() needs to test m_all alone.
    m_all = new QRadioButton(QStringLiteral("All"), range);
    m_all->setObjectName(QStringLiteral("AllRadio"));
    m_specific = new QRadioButton(QStringLiteral("Specific:"), range);
    m_specific->setObjectName(QStringLiteral("SpecificRadio"));
    m_list = new QListWidget(range);
    m_list->setObjectName(QStringLiteral("StripList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(560, 200);
    auto *note = new QLabel(QStringLiteral("(Use CTRL and SHIFT to select multiple items)"), range);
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
    finishButtons(QStringLiteral("Pre&view..."), QStringLiteral("&Print"), QStringLiteral("&Cancel"), false);

    connect(m_all, &QRadioButton::clicked, this, &TfrmPrintBS::AllRadioClick);
    connect(m_specific, &QRadioButton::clicked, this, &TfrmPrintBS::SpecificRadioClick);
}

void TfrmPrintBS::FormShow()
{
    ReportDialog::FormShow();
    m_list->clear();
    for (int strip : SceneStrips(m_schedule)) {
        auto *item = new QListWidgetItem(BreakdownListEntry(m_schedule, strip), m_list);
        // A row number is not a strip number, as the rows come from SceneStrips; the strip is
        // stored in the item for strips() to read back.
        item->setData(Qt::UserRole, strip);
    }
    // setChecked does not emit clicked, so the handler is called by hand. Without that the list
    // would keep the enabled state of the last showing.
    m_all->setChecked(true);
    AllRadioClick();
}

void TfrmPrintBS::AllRadioClick()
{
    m_list->setEnabled(false);
}

void TfrmPrintBS::SpecificRadioClick()
{
    m_list->setEnabled(true);
}

// The items are walked by row, so the strips come out in list order whatever order they were
// clicked in. With Specific chosen and nothing selected the result is empty.
std::vector<int> TfrmPrintBS::strips() const
{
    if (m_all->isChecked())
        return AllStrips(m_schedule);
    std::vector<int> chosen;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            chosen.push_back(m_list->item(i)->data(Qt::UserRole).toInt());
    return chosen;
}

// m_progress may be null and is tested before each call. Once Start has run, Finish is called on
// both ways out. False means the template could not be loaded, and then no sheet is filled.
bool TfrmPrintBS::CreatePages(Report &report)
{
    BusyCursor busy;
    if (m_progress)
        m_progress->Start(m_schedule.StripCount);
    if (!loadTemplate(report, BreakdownTemplate, BreakdownTemplateError)) {
        if (m_progress)
            m_progress->Finish();
        return false;
    }
    FillBreakdownSheets(report, m_schedule, strips(), [this](int strip) {
        if (m_progress)
            m_progress->Step(strip);
    });
    if (m_progress)
        m_progress->Finish();
    return true;
}

} // namespace kv
