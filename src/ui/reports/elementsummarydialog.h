#pragma once

#include "ui/reports/reportdialog.h"

#include <set>

class QListWidget;

namespace kv {

// "Print element summary": the printer, copies and the categories to print (Cast ticked at
// first); one record per element of a ticked category that some strip carries.
class ElementSummaryDialog : public ReportDialog {
    Q_OBJECT
public:
    ElementSummaryDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress = nullptr,
              QWidget *parent = nullptr);

    void formShow() override;
    ReportKind reportKind() const override;
    ReportRequest reportRequest() const override;

    // The ticked categories, 1 to 15.
    std::set<int> categories() const;

protected:
    // It fills in one go.
    bool showsProgress() const override { return false; }

private:
    QListWidget *m_categories = nullptr;
};

} // namespace kv
