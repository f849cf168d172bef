/*
 * Builds the form once in the constructor and refills it from the schedule in formShow(), so one
 * dialog object serves adding, inserting and editing. What the controls hold stays in the dialog
 * until OK, when okClicked() passes it to ApplyBanner in a single call. BannerMode is read both on
 * show and on OK, so it must not change while the dialog is open.
 */
#include "ui/board/bannerdialog.h"

#include "core/board/dividers.h"
#include "core/document/schedule.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int MinDays = 1;

} // namespace

BannerDialog::BannerDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::Banner, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmBanner"));
    setWindowTitle(tr("Banner"));
    buildControls();
    // The connections come after buildControls(), which creates the widgets; before it these
    // pointers are null.
    connect(m_dayCheck, &QCheckBox::toggled, this, &BannerDialog::dayCheckClicked);
    connect(m_ok, &QPushButton::clicked, this, &BannerDialog::okClicked);
}

void BannerDialog::buildControls()
{
    m_text = Named(new QLineEdit(this), "BannerTextEdit");
    m_text->setMinimumWidth(260);
    m_stripColour = Named(new ColourButton(this), "StripColorBut");
    m_textColour = Named(new ColourButton(this), "TextColorBut");

    auto *form = new QFormLayout;
    form->addRow(new QLabel(tr("Banner text :"), this), m_text);
    form->addRow(new QLabel(tr("Strip color :"), this), m_stripColour);
    form->addRow(new QLabel(tr("Text color :"), this), m_textColour);

    m_dayCheck = Check(this, "DayCheck", tr("Make banner a day change of"));
    m_daySpin = Spin(this, "DaySpin", MinDays, MaxBannerDays);
    m_daySpin->setValue(MinDays);
    // Matches the check box, which starts unticked; from here on the spin box is enabled just
    // while the box is ticked.
    m_daySpin->setEnabled(false);
    auto *days = new QHBoxLayout;
    days->addWidget(m_dayCheck);
    days->addWidget(m_daySpin);
    days->addWidget(new QLabel(tr("days."), this));
    days->addStretch();

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(days);
    layout->addStretch();
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void BannerDialog::formShow()
{
    const BannerDialogValues values = BannerDialogInit(m_schedule, m_schedule.BannerMode);
    m_text->setText(values.Text);
    m_stripColour->setColour(values.FillColour);
    m_textColour->setColour(values.TextColour);
    m_daySpin->setValue(values.Days);
    m_dayCheck->setChecked(values.DayCheck);
    // toggled fires only when the tick really changes, so the enabled state is set outright here
    // instead of being left to the signal.
    m_daySpin->setEnabled(values.DayCheck);
    m_text->setFocus();
}

void BannerDialog::dayCheckClicked()
{
    m_daySpin->setEnabled(m_dayCheck->isChecked());
}

void BannerDialog::okClicked()
{
    // The day count is passed even when the box is unticked; the tick goes along as its own
    // argument.
    const BoardResult result =
        ApplyBanner(m_schedule, m_schedule.BannerMode, m_text->text(), m_stripColour->colour(),
                    m_textColour->colour(), m_dayCheck->isChecked(), m_daySpin->value());
    if (result.Outcome == BoardOutcome::Refused) {
        // Nothing changed (the board filled up or the banner went away meanwhile).
        m_questions.error(result.Message);
        // Closes the dialog as if cancelled, so a caller testing the result does not take the
        // refusal for an applied banner.
        reject();
        return;
    }
    accept();
}

} // namespace kv
