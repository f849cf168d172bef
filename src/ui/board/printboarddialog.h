#pragma once

#include "core/board/boardprint.h"
#include "ui/widgets/formdialog.h"

#include <QPageLayout>
#include <QPageSize>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace kv {

class IniStore;
class Questions;
class Schedule;
class PerforatedPaperDialog;
class PrintProgressWindow;

// "Print production board": printer ("PDF file" after the installed ones), copies, orientation,
// plain or perforated strip paper, the strip range, date line, page number, header on every
// page, black and white and the overall scale. Printing goes through PrintBoardPages.
class PrintBoardDialog : public FormDialog {
    Q_OBJECT
public:
    PrintBoardDialog(Schedule &schedule, Questions &questions, IniStore &ini, PrintProgressWindow *progress,
                QWidget *parent = nullptr);
    ~PrintBoardDialog() override;

    // Opening: landscape, the progress window reset, the scale shown, the selection cleared,
    // the range lists and the printer list filled, "All" chosen.
    void formShow() override;

    void printerComboChanged(int index);
    void printSetupClicked();
    void portRadioClicked();
    void landRadioClicked();
    void plainRadioClicked();
    void perfRadioClicked();
    void allRadioClicked();
    void stripsRadioClicked();
    void fromComboChanged(int index);
    void toComboChanged(int index);
    void scaleSpinChanged(int value);
    void printClicked();
    void perfClicked();

    // The options the controls say, as PrintBoardPages takes them.
    BoardPrintOptions options() const;
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QPageSize paper() const { return m_paper; }
    PerforatedPaperDialog *perfSetup() const { return m_perfSetup; }

private:
    void buildControls();
    QHBoxLayout *buildPrinterRow();
    QGroupBox *buildOrientationBox();
    QGroupBox *buildPaperBox();
    QGroupBox *buildRangeBox();
    QVBoxLayout *buildOptions();
    void connectControls();
    void setOrientation(QPageLayout::Orientation orientation);
    bool printOnPrinter(const BoardPrintOptions &o, int copies, BoardPrintResult &result);

    Schedule &m_schedule;
    Questions &m_questions;
    IniStore &m_ini;
    PrintProgressWindow *m_progress;
    PerforatedPaperDialog *m_perfSetup = nullptr;
    QPrinter *m_printer = nullptr;  // the current printer (an installed one)
    QPageLayout::Orientation m_orientation = QPageLayout::Landscape;
    QPageSize m_paper;

    QComboBox *m_printerCombo = nullptr;
    QSpinBox *m_copies = nullptr;
    QLabel *m_noPrinterNote = nullptr;
    QRadioButton *m_port = nullptr, *m_land = nullptr, *m_plain = nullptr, *m_perf = nullptr;
    QRadioButton *m_all = nullptr, *m_strips = nullptr;
    QComboBox *m_from = nullptr, *m_to = nullptr;
    QCheckBox *m_date = nullptr, *m_pageNum = nullptr, *m_allHeaders = nullptr, *m_bw = nullptr;
    QSpinBox *m_scale = nullptr;
    QPushButton *m_print = nullptr, *m_cancel = nullptr, *m_perfBut = nullptr, *m_setup = nullptr;
};

} // namespace kv
