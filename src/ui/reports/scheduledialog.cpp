#include "ui/reports/scheduledialog.h"

#include "core/document/schedule.h"
#include "core/reports/templates.h"
#include "ui/printing/printprogresswindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {
constexpr int MaxDays = 999;
}

ScheduleDialog::ScheduleDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress, QWidget *parent)
    : ReportDialog(HelpContext::ShootingSchedule, schedule, questions, progress, parent)
{
    setObjectName(QStringLiteral("frmShootSch"));
    setWindowTitle(QStringLiteral("Print schedule"));

    auto *range = new QGroupBox(QStringLiteral(" Print range "), this);
    range->setObjectName(QStringLiteral("RangeBox"));
    m_all = new QRadioButton(QStringLiteral("All"), range);
    m_all->setObjectName(QStringLiteral("AllRadio"));
    m_day = new QRadioButton(QStringLiteral("Day"), range);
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
    dayRow->addWidget(new QLabel(QStringLiteral("to"), range));
    dayRow->addWidget(m_to);
    dayRow->addWidget(m_days);
    dayRow->addStretch(1);
    auto *rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(m_all);
    rangeLayout->addLayout(dayRow);

    m_shootingOnly = new QCheckBox(QStringLiteral("Shooting days only"), this);
    m_shootingOnly->setObjectName(QStringLiteral("ShootDaysCheck"));
    m_shootingOnly->setChecked(true);

    auto *type = new QGroupBox(QStringLiteral("Type :"), this);
    type->setObjectName(QStringLiteral("TypeBox"));
    m_full = new QRadioButton(QStringLiteral("Full shooting schedule"), type);
    m_full->setObjectName(QStringLiteral("FullRadio"));
    m_full->setChecked(true);
    m_oneline = new QRadioButton(QStringLiteral("Oneline schedule"), type);
    m_oneline->setObjectName(QStringLiteral("OnelineRadio"));
    auto *typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(m_full);
    typeLayout->addWidget(m_oneline);

    body()->addWidget(range);
    body()->addWidget(m_shootingOnly);
    body()->addWidget(type);
    finishButtons(QStringLiteral("Pre&view..."), QStringLiteral("&Print"), QStringLiteral("&Cancel"), false);

    connect(m_from, &QSpinBox::valueChanged, this, &ScheduleDialog::fromSpinChanged);
    connect(m_to, &QSpinBox::valueChanged, this, &ScheduleDialog::toSpinChanged);
}

void ScheduleDialog::formShow()
{
    ReportDialog::formShow();
    m_all->setChecked(true);
    const int days = ProductionDays(m_schedule);
    m_days->setText(ProductionDaysLabel(m_schedule));
    m_from->setMaximum(days > 0 ? days : MaxDays);
    m_to->setMaximum(days > 0 ? days : MaxDays);
}

void ScheduleDialog::fromSpinChanged(int value)
{
    if (value > m_to->value())
        m_to->setValue(value);
}

void ScheduleDialog::toSpinChanged(int value)
{
    if (value < m_from->value())
        m_from->setValue(value);
}

ScheduleRange ScheduleDialog::range() const
{
    ScheduleRange r;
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

bool ScheduleDialog::createPages(Report &report)
{
    BusyCursor busy;
    if (m_progress)
        m_progress->start(m_schedule.StripCount);
    const QString name = ScheduleTemplateName(oneline());
    if (!loadTemplate(report, name, ScheduleTemplateError)) {
        if (m_progress)
            m_progress->finish();
        return false;
    }
    FillSchedule(report, m_schedule, range(), [this](int strip) {
        if (m_progress)
            m_progress->step(strip);
    });
    if (m_progress)
        m_progress->finish();
    return true;
}

} // namespace kv
