#pragma once

#include "ui/widgets/formdialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class Questions;
class Schedule;

// The automatic day dividers dialog: cuts the board into days of at most PagesSpin pages.
// Made once and reused; the choices stay as the user last left them.
class AutoPagesDialog : public FormDialog {
    Q_OBJECT
public:
    AutoPagesDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    void formShow() override;
    void pagesSpinChanged();
    void okClicked();

Q_SIGNALS:
    // Emitted just before a long scene is asked about, once the rule has scrolled to it and
    // selected it: the board must be drawn now, so the user sees the scene in question.
    void boardRepaintRequested();

private:
    void buildControls();
    // What to do with a scene longer than the pages of a day.
    QGroupBox *buildLongScenes();
    bool askSplit(int strip);

    Schedule &m_schedule;
    Questions &m_questions;
    QSpinBox *m_pages = nullptr;
    QLabel *m_long = nullptr;
    QRadioButton *m_keep = nullptr;
    QRadioButton *m_split = nullptr;
    QRadioButton *m_ask = nullptr;
    QCheckBox *m_remove = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
