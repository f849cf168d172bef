/*
 * Lets the user choose which days become rest days, by position in a cycle from the start day or
 * by day of the week, and edit the holiday list. The constructor builds the controls once;
 * formShow refills them from the schedule on each show. Both modes share one row of check boxes,
 * and showMode relabels that row and the hint when a radio button is clicked. Edits stay in the
 * controls until okClicked passes mode, ticks and holiday text on in one call.
 */
#include "ui/scheduling/restdaysdialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/datelistedit.h"
#include "ui/scheduling/datelistbox.h"
#include "ui/widgets/formwidgets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

RestDaysDialog::RestDaysDialog(Schedule &schedule, QWidget *parent)
    : FormDialog(HelpContext::RestDays, parent), m_schedule(schedule)
{
    setObjectName(QStringLiteral("frmCalender"));
    setWindowTitle(tr("Defualt rest days"));
    buildControls();
    // The clicked signal comes from the user and not from setChecked, so formShow has to call
    // showMode itself after setting a radio button. The connections need the pointers that
    // buildControls fills in.
    connect(m_startRadio, &QRadioButton::clicked, this, &RestDaysDialog::startRadioClicked);
    connect(m_dayRadio, &QRadioButton::clicked, this, &RestDaysDialog::dayRadioClicked);
    connect(m_ok, &QPushButton::clicked, this, &RestDaysDialog::okClicked);
}

void RestDaysDialog::buildControls()
{
    QLabel *intro = WrappedLabel(this, tr("Rest days will be automatically inserted into the schedule as follows;"));
    m_startRadio = Choice(this, "StartRadio", tr("Based from start day"));
    // The hint says why the choice is greyed out without a start date.
    m_dayRadio = Choice(this, "DayRadio", tr("Based on day-of-the-week"), RestDayNote);
    m_startRadio->setChecked(true);

    auto *boxes = new QHBoxLayout;
    // k counts from 1 for captions and object names, while the array counts from 0: k = 1 makes
    // "Check1" in m_boxes[0]. These captions last only until showMode sets those of the current
    // mode.
    for (int k = 1; k <= RestDayBoxes; ++k) {
        auto *box = new QCheckBox(RestDayBoxCaption(RestDayMode::DayOfWeek, k), this);
        box->setObjectName(QStringLiteral("Check%1").arg(k));
        m_boxes[k - 1] = box;
        boxes->addWidget(box);
    }
    boxes->addStretch();

    m_hint = Named(WrappedLabel(this, RestDayNote), "HintLab");
    // Room for two lines is reserved so that switching between a short and a longer hint does not
    // shift the controls below.
    m_hint->setMinimumHeight(2 * m_hint->fontMetrics().lineSpacing());

    m_holidays = new DateListBox(DatePickDialog::Kind::Date, QStringLiteral("Holiday"),
                                 {tr("Holidays"), tr("The holidays are not a list of dates: %1"), tr("Add holiday")},
                                 this);

    // Fills m_ok and m_cancel, so it must run before the tab order below uses them.
    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_startRadio);
    layout->addWidget(m_dayRadio);
    layout->addLayout(boxes);
    layout->addWidget(m_hint);
    layout->addSpacing(6);
    layout->addWidget(m_holidays, 1);
    layout->addWidget(buttons);
    setMinimumWidth(440);

    setTabOrder(m_startRadio, m_dayRadio);
    // Each link starts where the last one ended, which keeps the chain unbroken: day radio, first
    // box, second box and so on, then the holiday controls.
    QWidget *previous = m_dayRadio;
    for (QCheckBox *box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_holidays->list());
    setTabOrder(m_holidays->list(), m_holidays->addButton());
    setTabOrder(m_holidays->addButton(), m_holidays->removeButton());
    setTabOrder(m_holidays->removeButton(), m_ok);
    setTabOrder(m_ok, m_cancel);
}

void RestDaysDialog::formShow()
{
    const RestDaysShown shown = RestDaysInit(m_schedule);
    m_dayRadio->setEnabled(shown.DayOfWeekAvailable);
    (shown.Mode == RestDayMode::DayOfWeek ? m_dayRadio : m_startRadio)->setChecked(true);
    for (int k = 0; k < RestDayBoxes; ++k)
        m_boxes[k]->setChecked(shown.Ticks[k]);
    showMode(shown.Mode);
    // Add... starts on the first day of production.
    m_holidays->setStored(m_schedule.Holidays, StartDateInit(m_schedule, QDate::currentDate()).Date);
    (shown.Mode == RestDayMode::DayOfWeek ? m_dayRadio : m_startRadio)->setFocus();
}

// The radio buttons exclude each other, so testing one is enough.
RestDayMode RestDaysDialog::mode() const
{
    return m_dayRadio->isChecked() ? RestDayMode::DayOfWeek : RestDayMode::StartDay;
}

void RestDaysDialog::showMode(RestDayMode mode)
{
    for (int k = 1; k <= RestDayBoxes; ++k) {
        const QString caption = RestDayBoxCaption(mode, k);
        m_boxes[k - 1]->setText(caption);
        // The seventh box has no place in the cycle but keeps its tick.
        m_boxes[k - 1]->setVisible(!caption.isEmpty());
    }
    m_hint->setText(RestDayHint(mode, m_schedule));
}

void RestDaysDialog::startRadioClicked()
{
    showMode(RestDayMode::StartDay);
}

void RestDaysDialog::dayRadioClicked()
{
    showMode(RestDayMode::DayOfWeek);
}

void RestDaysDialog::okClicked()
{
    // Hidden boxes are read as well, so a tick made in one mode is still passed on when the other
    // mode hides its box.
    std::array<bool, RestDayBoxes> ticks{};
    for (int k = 0; k < RestDayBoxes; ++k)
        ticks[k] = m_boxes[k]->isChecked();
    ApplyRestDaysAndHolidays(m_schedule, mode(), ticks, m_holidays->text());
    accept();
}

} // namespace kv
