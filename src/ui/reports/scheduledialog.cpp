/*
 * Asks which days to print and whether in full or as a oneline schedule, and turns the answers
 * into the kind and request that ReportDialog builds from. The constructor makes the controls
 * once; formShow then fits the day range to the schedule at each showing. Two slots keep the From
 * and To days in order as either changes, so range() can pass them on without checking.
 */
#include "ui/reports/scheduledialog.h"

#include "core/document/schedule.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {
// Upper limit of the day boxes while the schedule gives no day count.
constexpr int MaxDays = 999;
}

ScheduleDialog::ScheduleDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress, QWidget *parent)
    : ReportDialog(HelpContext::ShootingSchedule, schedule, questions, progress, parent)
{
    setObjectName(QStringLiteral("frmShootSch"));
    setWindowTitle(tr("Print schedule"));

    QGroupBox *range = buildRangeBox();
    m_shootingOnly = new QCheckBox(tr("Shooting days only"), this);
    m_shootingOnly->setObjectName(QStringLiteral("ShootDaysCheck"));
    // Set in the constructor and not in formShow, so the user's choice here and in the type box
    // lasts if the same dialog is shown again.
    m_shootingOnly->setChecked(true);
    QGroupBox *type = buildTypeBox();

    body()->addWidget(range);
    body()->addWidget(m_shootingOnly);
    body()->addWidget(type);
    // False makes Print the default button, so Enter prints.
    finishButtons(tr("Pre&view..."), tr("&Print"), tr("&Cancel"), false);

    // Connected once both boxes exist, since each slot reads the other box.
    connect(m_from, &QSpinBox::valueChanged, this, &ScheduleDialog::fromSpinChanged);
    connect(m_to, &QSpinBox::valueChanged, this, &ScheduleDialog::toSpinChanged);
}

QGroupBox *ScheduleDialog::buildRangeBox()
{
    auto *range = new QGroupBox(tr(" Print range "), this);
    range->setObjectName(QStringLiteral("RangeBox"));
    // Radio buttons exclude one another within the same parent, so All and Day must belong to this
    // box to stay independent of the pair in the type box.
    m_all = new QRadioButton(tr("All"), range);
    m_all->setObjectName(QStringLiteral("AllRadio"));
    m_day = new QRadioButton(tr("Day"), range);
    m_day->setObjectName(QStringLiteral("DayRadio"));
    m_from = new QSpinBox(range);
    m_from->setObjectName(QStringLiteral("FromSpin"));
    m_from->setRange(1, MaxDays);
    m_to = new QSpinBox(range);
    m_to->setObjectName(QStringLiteral("ToSpin"));
    m_to->setRange(1, MaxDays);
    m_days = new QLabel(range);
    m_days->setObjectName(QStringLiteral("DaysLab"));
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(m_day);
    dayRow->addWidget(m_from);
    dayRow->addWidget(new QLabel(tr("to"), range));
    dayRow->addWidget(m_to);
    dayRow->addWidget(m_days);
    dayRow->addStretch(1);
    auto *rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(m_all);
    rangeLayout->addLayout(dayRow);
    return range;
}

QGroupBox *ScheduleDialog::buildTypeBox()
{
    auto *type = new QGroupBox(tr("Type :"), this);
    type->setObjectName(QStringLiteral("TypeBox"));
    m_full = new QRadioButton(tr("Full shooting schedule"), type);
    m_full->setObjectName(QStringLiteral("FullRadio"));
    m_full->setChecked(true);
    m_oneline = new QRadioButton(tr("Oneline schedule"), type);
    m_oneline->setObjectName(QStringLiteral("OnelineRadio"));
    auto *typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(m_full);
    typeLayout->addWidget(m_oneline);
    return type;
}

void ScheduleDialog::formShow()
{
    ReportDialog::formShow();
    m_all->setChecked(true);
    const int days = ProductionDays(m_schedule);
    m_days->setText(ProductionDaysLabel(m_schedule));
    // Lowering a maximum also lowers a value above it. With 20 to 25 left from an earlier showing
    // and now 12 days, From drops to 12, then To does as well, and the order holds throughout. A
    // count of 0 leaves the limit at 999, as a maximum of 0 would pull the minimum of 1 down with
    // it.
    m_from->setMaximum(days > 0 ? days : MaxDays);
    m_to->setMaximum(days > 0 ? days : MaxDays);
}

void ScheduleDialog::fromSpinChanged(int value)
{
    // With 5 to 5 chosen, raising From to 8 moves To to 8. That calls toSpinChanged, which finds 8
    // not below 8 and stops, so the two slots cannot chase each other.
    if (value > m_to->value())
        m_to->setValue(value);
}

void ScheduleDialog::toSpinChanged(int value)
{
    // The mirror case: with 5 to 8 chosen, lowering To to 3 pulls From down to 3.
    if (value < m_from->value())
        m_from->setValue(value);
}

ScheduleRange ScheduleDialog::range() const
{
    ScheduleRange r;
    // From and To are filled in even when All is chosen, so a reader of the range must look at All
    // first.
    r.All = m_all->isChecked();
    r.From = m_from->value();
    r.To = m_to->value();
    r.ShootingDaysOnly = m_shootingOnly->isChecked();
    return r;
}

bool ScheduleDialog::oneline() const
{
    return m_oneline->isChecked();
}

ReportKind ScheduleDialog::reportKind() const
{
    // The type decides the report kind alone; the request carries the same range for both.
    return oneline() ? ReportKind::Oneline : ReportKind::ShootingSchedule;
}

ReportRequest ScheduleDialog::reportRequest() const
{
    ReportRequest request;
    request.Range = range();
    return request;
}

} // namespace kv
