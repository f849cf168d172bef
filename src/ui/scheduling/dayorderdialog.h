#pragma once

#include "core/scheduling/dayorder.h"
#include "ui/widgets/formdialog.h"

#include <atomic>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;

namespace kv {

class Questions;
class Schedule;

// Strips | Suggest day order: the cast with their daily rates, the days with a pin each and
// the time limit; Run searches for the cheapest order off the user-interface thread, Stop ends
// the search with the best order so far, Apply reorders the board as one undoable step (the
// typed rates are stored in the same step) and Cancel changes nothing.
class DayOrderDialog : public FormDialog {
    Q_OBJECT
public:
    DayOrderDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);
    ~DayOrderDialog() override;

    // The cast and the days from the document; no result yet.
    void formShow() override;
    void runClicked();
    void stopClicked();
    void applyClicked();
    void reject() override;

    bool running() const { return m_thread != nullptr; }
    const std::optional<DayOrderOutcome> &outcome() const { return m_outcome; }
    // The rates and pins as the tables hold them.
    DayOrderRequest request() const;

Q_SIGNALS:
    // A search ended (finished, stopped or timed out) and its outcome is shown.
    void searchEnded();

private:
    void buildControls();
    void fillCast();
    void fillDays();
    void showCounts();
    void showProgress(double seconds, double bestCost, double bound);
    void searchDone(int generation, const DayOrderSolution &solution);
    void forgetResult();
    void stopSearch();
    void enableControls();

    Schedule &m_schedule;
    Questions &m_questions;
    DayOrderPlan m_plan;  // the plan of the search running or last run
    std::optional<DayOrderOutcome> m_outcome;
    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
    bool m_filling = false;
    int m_generation = 0;  // of the search running; an older one's outcome is dropped

    QTableWidget *m_cast = nullptr;
    QTableWidget *m_days = nullptr;
    QSpinBox *m_timeLimit = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_stopButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_progressText = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
