/*
 * Asks for the most pages to shoot in a day and then has AutoPagesPerDay place the day dividers in
 * the schedule. The constructor builds the controls, connects them and fills the label that
 * repeats the page count. Nothing in the schedule is touched until OK is clicked. From there the
 * choices go to AutoPagesPerDay in one call, which can come back through askSplit with a question
 * about a single strip while it is working.
 */
#include "ui/board/autopagesdialog.h"

#include "core/board/autopages.h"
#include "core/document/schedule.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int MinPages = 1;
constexpr int MaxPages = 20;
constexpr int DefaultPages = 5;

} // namespace

AutoPagesDialog::AutoPagesDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::AutoPages, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmAutoPages"));
    setWindowTitle(tr("Automatic day dividers"));
    // Has to come before the connections, which use the spin box and the OK button it creates.
    buildControls();
    connect(m_pages, &QSpinBox::valueChanged, this, &AutoPagesDialog::pagesSpinChanged);
    connect(m_ok, &QPushButton::clicked, this, &AutoPagesDialog::okClicked);
    // The default was set before the signal was connected, so the label is filled by hand once.
    pagesSpinChanged();
}

void AutoPagesDialog::buildControls()
{
    QLabel *intro =
        WrappedLabel(this, tr("Please enter the maximum number of script pages you wish to shoot each day:"));
    m_pages = Spin(this, "PagesSpin", MinPages, MaxPages);
    m_pages->setValue(DefaultPages);
    auto *pagesRow = new QHBoxLayout;
    pagesRow->addWidget(new QLabel(tr("Maximum of"), this));
    pagesRow->addWidget(m_pages);
    pagesRow->addWidget(new QLabel(tr("pages per day"), this));
    pagesRow->addStretch();

    QGroupBox *group = buildLongScenes();

    m_remove = Check(this, "RemoveCheck", tr("Remove ALL existing day dividers"));
    m_remove->setChecked(true);

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(pagesRow);
    layout->addWidget(group);
    layout->addWidget(m_remove);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

// Builds the choices for a scene longer than the page limit. The label m_long gets no text here,
// because its text depends on the spin box and is written by pagesSpinChanged.
QGroupBox *AutoPagesDialog::buildLongScenes()
{
    auto *group = new QGroupBox(this);
    m_long = Named(new QLabel(group), "LongLab");
    m_keep = Choice(group, "KeepCheck", tr("Keep the entire scene on one day"),
                    tr("The day in question will have more pages than you entered above"));
    m_split = Choice(group, "SplitCheck", tr("Add day dividers and/or allow for in next days shoot"),
                     tr("Assumes you will need to shoot the scene over more than one day"));
    m_ask = Choice(group, "AskCheck", tr("Ask me each time"),
                   tr("Displays a dialog box asking what to do each time"));
    m_keep->setChecked(true);
    auto *choices = new QVBoxLayout(group);
    choices->addWidget(m_long);
    choices->addWidget(m_keep);
    choices->addWidget(m_split);
    choices->addWidget(m_ask);
    return group;
}

void AutoPagesDialog::formShow()
{
    // Brings the label in line with the spin box each time the form is shown. Selecting the number
    // lets the user type over it at once.
    pagesSpinChanged();
    m_pages->setFocus();
    m_pages->selectAll();
}

void AutoPagesDialog::pagesSpinChanged()
{
    m_long->setText(tr("If a single scene is longer than ") + QString::number(m_pages->value())
                    + tr(" pages..."));
}

bool AutoPagesDialog::askSplit(int strip)
{
    // Sent before the question, so that whoever listens can bring the board up to date while the
    // user decides.
    Q_EMIT boardRepaintRequested();
    const QString question =
        AutoPagesQuestion(m_schedule.strip(strip, StripField::SceneNo), m_pages->value());
    return m_questions.confirm(question);
}

void AutoPagesDialog::okClicked()
{
    // Keep is what remains when neither of the other two is checked, and it is also the choice set
    // at the start.
    const AutoPagesMode mode = m_split->isChecked() ? AutoPagesMode::Split
                               : m_ask->isChecked() ? AutoPagesMode::Ask
                                                    : AutoPagesMode::Keep;
    // Works on the schedule the dialog was given by reference, not on a copy. The callback uses
    // this dialog, which stays alive for the whole call.
    const AutoPagesResult result = AutoPagesPerDay(m_schedule, m_pages->value(), mode,
                                                   m_remove->isChecked(),
                                                   [this](int strip) { return askSplit(strip); });
    // A message is shown but does not hold the dialog open: it is accepted either way.
    if (!result.Message.isEmpty())
        m_questions.warning(result.Message);
    accept();
}

} // namespace kv
