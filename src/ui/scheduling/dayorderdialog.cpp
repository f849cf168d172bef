#include "ui/scheduling/dayorderdialog.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace kv {

namespace {

namespace CastColumn {
enum : int { Name = 0, Rate, WorkBefore, HoldBefore, WorkAfter, HoldAfter, Count };
}
namespace DayColumn {
enum : int { Pin = 0, Day, NewDay, Date, Scenes, Count };
}

constexpr int DefaultTimeLimit = 10;

QTableWidgetItem *ReadOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget *Table(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *table = Named(new QTableWidget(0, int(headers.size()), parent), name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

QString CountText(int n)
{
    return QString::number(n);
}

} // namespace

DayOrderDialog::DayOrderDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::DayOrder, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmDayOrder"));
    setWindowTitle(tr("Suggest day order"));
    buildControls();
    connect(m_run, &QPushButton::clicked, this, &DayOrderDialog::runClicked);
    connect(m_stopButton, &QPushButton::clicked, this, &DayOrderDialog::stopClicked);
    connect(m_apply, &QPushButton::clicked, this, &DayOrderDialog::applyClicked);
    connect(m_cancel, &QPushButton::clicked, this, &DayOrderDialog::reject);
    // A rate or a pin changed after a run: that order no longer answers the question.
    connect(m_cast, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == CastColumn::Rate)
            forgetResult();
    });
    connect(m_days, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == DayColumn::Pin)
            forgetResult();
    });
}

DayOrderDialog::~DayOrderDialog()
{
    stopSearch();
}

void DayOrderDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WrappedLabel(this, tr("Orders the shooting days so that each cast member's days lie close "
                                            "together. Pinned days and banners that count days keep their places.")));
    m_cast = Table(this, "CastGrid",
                   {tr("Cast"), tr("Daily rate"), tr("Work before"), tr("Hold before"), tr("Work after"),
                    tr("Hold after")});
    m_days = Table(this, "DaysGrid", {tr("Pin"), tr("Day"), tr("New day"), tr("Date"), tr("Scenes")});
    auto *tables = new QHBoxLayout;
    tables->addWidget(m_cast, 3);
    tables->addWidget(m_days, 2);
    layout->addLayout(tables, 1);

    auto *run = new QHBoxLayout;
    m_timeLimit = NearestSpin(this, "TimeLimitSpin", 1, 3600, tr("How long the search may take"));
    m_timeLimit->setValue(DefaultTimeLimit);
    m_timeLimit->setSuffix(tr(" s"));
    run->addWidget(Label(this, tr("&Time limit:"), m_timeLimit));
    run->addWidget(m_timeLimit);
    m_run = Button(this, "RunBut", tr("&Run"));
    m_stopButton = Button(this, "StopBut", tr("St&op"), tr("Ends the search with the best order found so far"));
    run->addWidget(m_run);
    run->addWidget(m_stopButton);
    m_progress = Named(new QProgressBar(this), "ProgressBar");
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    run->addWidget(m_progress, 1);
    layout->addLayout(run);
    m_progressText = Named(new QLabel(this), "ProgressLabel");
    layout->addWidget(m_progressText);
    m_result = Named(WrappedLabel(this, QString()), "ResultLabel");
    // Room for the costs, the proof and the availability note without the window growing.
    m_result->setMinimumHeight(m_result->fontMetrics().lineSpacing() * 4);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_result);

    auto *buttons = new QDialogButtonBox(this);
    m_apply = Button(this, "ApplyBut", tr("&Apply"));
    m_cancel = Button(this, "CancelBut", tr("Cancel"));
    buttons->addButton(m_apply, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    resize(1100, 600);  // both tables whole on a 1366 x 768 screen
}

void DayOrderDialog::formShow()
{
    stopSearch();
    m_timeLimit->setValue(DefaultTimeLimit);
    m_plan = PlanDayOrder(m_schedule, {});
    m_outcome.reset();
    fillCast();
    fillDays();
    showCounts();
    m_progressText->clear();
    m_result->setText(m_plan.error.isEmpty() ? QString() : tr("The board needs at least two shooting days to reorder."));
    enableControls();
}

void DayOrderDialog::fillCast()
{
    m_filling = true;
    m_cast->setRowCount(0);
    for (int e = 1; e <= m_schedule.ElementCount; ++e) {
        if (m_schedule.element(e, ElementField::Category) != QLatin1String("1"))
            continue;
        const int row = m_cast->rowCount();
        m_cast->insertRow(row);
        QTableWidgetItem *name = ReadOnlyItem(m_schedule.element(e, ElementField::ElementID) + QStringLiteral(" - ")
                                              + m_schedule.element(e, ElementField::Description));
        name->setData(Qt::UserRole, e);
        m_cast->setItem(row, CastColumn::Name, name);
        m_cast->setItem(row, CastColumn::Rate, new QTableWidgetItem(m_schedule.element(e, ElementField::DailyRate)));
        for (int c = CastColumn::WorkBefore; c < CastColumn::Count; ++c)
            m_cast->setItem(row, c, ReadOnlyItem(QString()));
    }
    m_cast->resizeColumnsToContents();
    m_filling = false;
}

void DayOrderDialog::fillDays()
{
    m_filling = true;
    m_days->setRowCount(0);
    for (const DayUnit &unit : m_plan.units) {
        const int row = m_days->rowCount();
        m_days->insertRow(row);
        auto *pin = new QTableWidgetItem;
        // Banners that count days never move: shown pinned, not to be unpinned.
        pin->setFlags(unit.banner ? Qt::ItemIsUserCheckable : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        pin->setCheckState(unit.banner ? Qt::Checked : Qt::Unchecked);
        m_days->setItem(row, DayColumn::Pin, pin);
        m_days->setItem(row, DayColumn::Day, ReadOnlyItem(QString::number(unit.shootDay)));
        m_days->setItem(row, DayColumn::NewDay, ReadOnlyItem(QString()));
        m_days->setItem(row, DayColumn::Date, ReadOnlyItem(unit.date.isValid() ? FormatBoardDate(NumberFromDate(unit.date)) : QString()));
        QStringList scenes;
        for (int i = unit.first; i <= unit.last; ++i)
            if (m_schedule.isStripType(i, StripKind::Scene))
                scenes << m_schedule.strip(i, StripField::SceneNo);
        QString text = scenes.join(QStringLiteral(", "));
        if (unit.banner)
            text = tr("Banner: %1").arg(m_schedule.strip(unit.last, StripField::Synopsis)) + (text.isEmpty() ? QString() : QStringLiteral("  ") + text);
        m_days->setItem(row, DayColumn::Scenes, ReadOnlyItem(text));
    }
    m_days->resizeColumnsToContents();
    m_filling = false;
}

DayOrderRequest DayOrderDialog::request() const
{
    DayOrderRequest r;
    for (int row = 0; row < m_days->rowCount(); ++row)
        if (m_days->item(row, DayColumn::Pin)->checkState() == Qt::Checked
            && m_days->item(row, DayColumn::Pin)->flags().testFlag(Qt::ItemIsEnabled))
            r.pinnedDays.push_back(row + 1);
    for (int row = 0; row < m_cast->rowCount(); ++row) {
        const int e = m_cast->item(row, CastColumn::Name)->data(Qt::UserRole).toInt();
        const QString text = m_cast->item(row, CastColumn::Rate)->text();
        if (text.trimmed() != m_schedule.element(e, ElementField::DailyRate).trimmed())
            r.rates.push_back({e, text});
    }
    return r;
}

// The work and hold days before the search, and after it once there is an order, with the
// place each day gets in that order.
void DayOrderDialog::showCounts()
{
    if (!m_plan.error.isEmpty())
        return;
    m_filling = true;
    for (int row = 0; row < m_days->rowCount(); ++row)
        m_days->item(row, DayColumn::NewDay)->setText(QString());
    if (m_outcome)
        for (int k = 0; k < int(m_outcome->order.size()); ++k)
            if (m_outcome->order[size_t(k)] < m_days->rowCount())
                m_days->item(m_outcome->order[size_t(k)], DayColumn::NewDay)->setText(QString::number(k + 1));
    m_filling = false;
    DayOrderSolution current;
    current.result.order = m_plan.problem.initialOrder;
    const DayOrderOutcome now = m_outcome ? *m_outcome : DescribeDayOrder(m_schedule, m_plan, current);
    m_filling = true;
    for (int row = 0; row < m_cast->rowCount() && row < int(now.cast.size()); ++row) {
        const CastDayCounts &c = now.cast[size_t(row)];
        m_cast->item(row, CastColumn::WorkBefore)->setText(CountText(c.workBefore));
        m_cast->item(row, CastColumn::HoldBefore)->setText(CountText(c.holdBefore));
        m_cast->item(row, CastColumn::WorkAfter)->setText(m_outcome ? CountText(c.workAfter) : QString());
        m_cast->item(row, CastColumn::HoldAfter)->setText(m_outcome ? CountText(c.holdAfter) : QString());
    }
    m_filling = false;
}

void DayOrderDialog::runClicked()
{
    if (running())
        return;
    m_plan = PlanDayOrder(m_schedule, request());
    m_outcome.reset();
    showCounts();
    if (!m_plan.error.isEmpty()) {
        m_result->setText(m_plan.error == DayOrderTooFewDays ? tr("The board needs at least two shooting days to reorder.")
                                                             : m_plan.error);
        enableControls();
        return;
    }
    m_stop = std::make_shared<std::atomic<bool>>(false);
    TalentOptions options;
    options.timeLimitSeconds = m_timeLimit->value();
    options.stop = m_stop.get();
    QPointer<DayOrderDialog> self(this);
    options.progress = [self](const TalentProgress &p) {
        QMetaObject::invokeMethod(self, [self, p] {
            if (self)
                self->showProgress(p.elapsedSeconds, p.bestCost, p.bound);
        }, Qt::QueuedConnection);
    };
    DayOrderPlan plan = m_plan;
    std::shared_ptr<std::atomic<bool>> stop = m_stop;  // lives as long as the search
    const int generation = ++m_generation;
    QThread *thread = QThread::create([self, plan = std::move(plan), options, stop, generation] {
        const DayOrderSolution solution = SolveDayOrder(plan, options);
        QMetaObject::invokeMethod(self, [self, solution, generation] {
            if (self)
                self->searchDone(generation, solution);
        }, Qt::QueuedConnection);
    });
    m_thread = thread;
    m_result->clear();
    m_progressText->setText(tr("Searching..."));
    m_progress->setRange(0, 0);  // busy
    enableControls();
    thread->start();
}

void DayOrderDialog::showProgress(double seconds, double bestCost, double bound)
{
    if (!running())
        return;
    m_progressText->setText(tr("Searching... %1 s, best cost so far %2 (at least %3)")
                                .arg(QString::number(seconds, 'f', 1), FormatGeneral(bestCost), FormatGeneral(bound)));
}

void DayOrderDialog::searchDone(int generation, const DayOrderSolution &solution)
{
    if (!m_thread || generation != m_generation)
        return;  // a search ended by Cancel: nothing to show
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_progress->setRange(0, 1);
    m_progress->setValue(1);
    m_progressText->clear();
    m_outcome = DescribeDayOrder(m_schedule, m_plan, solution);
    QStringList lines;
    lines << tr("Cost before: %1   after: %2").arg(FormatGeneral(m_outcome->costBefore), FormatGeneral(m_outcome->costAfter));
    if (m_outcome->optimal) {
        lines << tr("Proven best order");
    } else if (m_outcome->bound > 0) {
        const double percent = std::ceil((m_outcome->costAfter - m_outcome->bound) / m_outcome->bound * 1000) / 10;
        lines << tr("Best order found; at most %1 % above the best possible").arg(FormatGeneral(percent));
    } else {
        lines << tr("Best order found; not proven the best");
    }
    if (!m_outcome->availabilityMet)
        lines << tr("No day order avoids every unavailable date.") + QLatin1Char(' ')
                     + tr("The order shown ignores the dates cast and elements are unavailable.");
    m_result->setText(lines.join(QLatin1Char('\n')));
    showCounts();
    enableControls();
    Q_EMIT searchEnded();
}

void DayOrderDialog::stopClicked()
{
    if (m_stop)
        m_stop->store(true);
}

// Ends a search without waiting for its outcome (Cancel, closing, showing again).
void DayOrderDialog::stopSearch()
{
    if (!m_thread)
        return;
    ++m_generation;
    m_stop->store(true);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
}

void DayOrderDialog::forgetResult()
{
    if (!m_outcome)
        return;
    m_outcome.reset();
    m_result->setText(tr("Rates or pins changed: run again for an order."));
    showCounts();
    enableControls();
}

void DayOrderDialog::applyClicked()
{
    if (running() || !m_outcome)
        return;
    if (!ApplyDayOrder(m_schedule, m_outcome->plan, m_outcome->order)) {
        m_questions.error(tr("The board has changed since the search: run it again."));
        return;
    }
    accept();
}

void DayOrderDialog::reject()
{
    stopSearch();
    FormDialog::reject();
}

void DayOrderDialog::enableControls()
{
    const bool busy = running();
    m_run->setEnabled(!busy && m_plan.error != DayOrderTooFewDays);
    m_stopButton->setEnabled(busy);
    m_timeLimit->setEnabled(!busy);
    m_cast->setEnabled(!busy);
    m_days->setEnabled(!busy);
    m_apply->setEnabled(!busy && m_outcome.has_value());
}

} // namespace kv
