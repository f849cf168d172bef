/*
 * Edits the schedule's hold-day limit in one spin box: formShow copies HoldDays into the box and
 * okClicked hands the box's value to ApplyHoldDays, so cancelling leaves the schedule as it was.
 */
#include "ui/scheduling/holddaysdialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/startdate.h"
#include "ui/widgets/formwidgets.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

HoldDaysDialog::HoldDaysDialog(Schedule &schedule, QWidget *parent)
    : FormDialog(HelpContext::HoldDays, parent), m_schedule(schedule)
{
    setObjectName(QStringLiteral("frmHold"));
    setWindowTitle(tr("Hold days"));
    buildControls();
    // m_ok is null until buildControls has run, so the connection comes after it.
    connect(m_ok, &QPushButton::clicked, this, &HoldDaysDialog::okClicked);
}

void HoldDaysDialog::buildControls()
{
    // A value typed outside the limits is brought to the nearest one.
    m_days = NearestSpin(this, "HoldSpin", MinHoldDays, MaxHoldDays);
    auto *row = new QHBoxLayout;
    row->addWidget(Label(this, tr("Hold if there are"), m_days));
    row->addWidget(m_days);
    row->addWidget(new QLabel(tr("days or less"), this));
    row->addStretch();

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(new QLabel(tr("between a drop and pickup."), this));
    layout->addWidget(buttons);
    // The window keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ChainTabOrder({m_days, m_ok, m_cancel});
}

void HoldDaysDialog::formShow()
{
    // A stored value outside the box's limits is shown as the nearest limit. The number is then
    // selected, so typing replaces it.
    m_days->setValue(m_schedule.HoldDays);
    m_days->setFocus();
    m_days->selectAll();
}

void HoldDaysDialog::okClicked()
{
    // What is still being typed counts, as it would once the box lost the focus.
    m_days->interpretText();
    ApplyHoldDays(m_schedule, m_days->value());
    accept();
}

} // namespace kv
