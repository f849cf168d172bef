#pragma once

#include "ui/widgets/formdialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kv {

class ColourButton;
class Questions;
class Schedule;

// The banner dialog: adds, inserts or edits a banner as the schedule's BannerMode says.
// The caller checks BannerDialogRefusal before opening it; OK applies the banner.
class BannerDialog : public FormDialog {
    Q_OBJECT
public:
    BannerDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    // Fills the controls for the current BannerMode; runs on every show.
    void formShow() override;
    void okClicked();
    void dayCheckClicked();

private:
    void buildControls();

    Schedule &m_schedule;
    Questions &m_questions;
    QLineEdit *m_text = nullptr;
    ColourButton *m_stripColour = nullptr;
    ColourButton *m_textColour = nullptr;
    QCheckBox *m_dayCheck = nullptr;
    QSpinBox *m_daySpin = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
