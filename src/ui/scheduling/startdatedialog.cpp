/*
 * Lets the user set or remove the schedule's start date, with a tick box beside the date field
 * saying whether there is one. formShow loads both from StartDateInit. OK turns them into an
 * optional date, lets StartDateQuestion decide whether a confirmation is needed, and only then
 * passes the date to ApplyStartDate.
 */
#include "ui/scheduling/startdatedialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/startdate.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

StartDateDialog::StartDateDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::StartDate, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmStartDate1"));
    setWindowTitle(tr("Start date"));
    buildControls();
    connect(m_ok, &QPushButton::clicked, this, &StartDateDialog::okClicked);
    // As with the tick box of a date picker: choosing a date ticks it.
    connect(m_picker, &QDateEdit::dateChanged, this, [this] { m_check->setChecked(true); });
}

void StartDateDialog::buildControls()
{
    const QString hint = tr("Click the down arrow to select a date");
    m_check = Check(this, "DateCheck", QString(), hint);
    m_picker = Named(new QDateEdit(this), "DatePicker", hint);
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    m_picker->setMinimumWidth(220);
    QLabel *intro = Label(this, tr("Enter the first day of principle photography:"), m_picker);
    auto *pickerRow = new QHBoxLayout;
    pickerRow->setSpacing(2);
    pickerRow->addWidget(m_check);
    pickerRow->addWidget(m_picker, 1);

    QLabel *note =
        WrappedLabel(this, tr("Note: Un-check the box above to remove the start date from the schedule."));

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(pickerRow);
    layout->addWidget(note);
    layout->addWidget(buttons);
    setMinimumWidth(340);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ChainTabOrder({m_check, m_picker, m_ok, m_cancel});
}

void StartDateDialog::formShow()
{
    const StartDateShown shown = StartDateInit(m_schedule, QDate::currentDate());
    {
        // Without the blocker, loading a different date would tick the box through the connection
        // made in the constructor. The inner scope ends the blocking at once, so later choices by
        // the user still tick it.
        const QSignalBlocker quiet(m_picker);
        m_picker->setDate(shown.Date);
    }
    m_check->setChecked(shown.Ticked);
    m_picker->setFocus();
}

void StartDateDialog::okClicked()
{
    // An unticked box gives no date, whatever the field still shows, and that is how the start
    // date gets removed.
    const std::optional<QDate> picked =
        m_check->isChecked() ? std::optional<QDate>(m_picker->date()) : std::nullopt;
    switch (StartDateQuestion(m_schedule, picked, QDate::currentDate())) {
    case StartDateAsk::TimeTravel:
        // Reading *picked relies on StartDateQuestion returning TimeTravel only when a date was
        // given. Any answer but Yes returns with the dialog still open and the schedule unchanged,
        // so the date can be corrected.
        if (m_questions.ask(MsgKind::Confirmation, TimeTravelQuestion(*picked), MsgButtons::YesNo) != Answer::Yes)
            return;
        break;
    case StartDateAsk::RemoveWeekdayRule:
        if (m_questions.ask(MsgKind::Warning, RemoveStartDateQuestion, MsgButtons::YesNo) != Answer::Yes)
            return;
        break;
    case StartDateAsk::Nothing:
        break;
    }
    ApplyStartDate(m_schedule, picked);
    accept();
}

} // namespace kv
