#pragma once

#include "ui/reports/reportdialog.h"

#include <vector>

class QListWidget;
class QRadioButton;

namespace kv {

// "Print script breakdown sheets": one sheet per scene strip, of all of them or of the entries
// chosen in the list.
class BreakdownSheetsDialog : public ReportDialog {
    Q_OBJECT
public:
    BreakdownSheetsDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress = nullptr,
                QWidget *parent = nullptr);

    // The scene list rebuilt from the board, "All" chosen.
    void formShow() override;
    ReportKind reportKind() const override;
    ReportRequest reportRequest() const override;

    void allRadioClicked();
    void specificRadioClicked();

    // The strips to print: every strip with "All", else those of the selected entries in list
    // order.
    std::vector<int> strips() const;

private:
    QRadioButton *m_all = nullptr, *m_specific = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace kv
