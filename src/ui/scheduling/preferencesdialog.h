#pragma once

#include "core/scheduling/preferences.h"
#include "ui/widgets/formdialog.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kv {

class ColourButton;
class IniStore;
class Questions;
class Schedule;

// The preferences dialog: autosave, weather page, board pop-ups and days, the three messages
// that can be silenced, the strip colours, the description lines and the board font. OK puts
// the values into memory and writes the settings file; Cancel changes nothing.
class PreferencesDialog : public FormDialog {
    Q_OBJECT
public:
    PreferencesDialog(Schedule &schedule, IniStore &ini, Questions &questions, QWidget *parent = nullptr);

    void formShow() override;
    void okClicked();
    void closeClicked();
    // Every colour-index button: the pickers take the colours of the button now down.
    void cb1Click();
    void backColourChanged(const QColor &colour);
    void textColourChanged(const QColor &colour);
    void boardFontClicked();

private:
    QWidget *buildGeneralPage();
    QGroupBox *buildWarnGroup(QWidget *page);
    QWidget *buildStripPage();
    QGroupBox *buildColoursGroup(QWidget *page);
    // The ten colour-index buttons, five to a column.
    QLayout *buildIndexButtons(QGroupBox *colours);
    // The hint and the background and text colour pickers beside the index buttons.
    QLayout *buildPickers(QGroupBox *colours);
    QGroupBox *buildDescGroup(QWidget *page);
    void chainTabs();
    // Paints colour-index button k with the colours of the working values.
    void paintIndexButton(int k);
    void showPickers(int k);
    void setFontName(const QString &name);

    Schedule &m_schedule;
    IniStore &m_ini;
    Questions &m_questions;
    PreferenceValues m_values;  // the colours while the dialog is open
    QString m_fontName;
    int m_current = 1;          // the colour index whose button is down

    QTabWidget *m_pages = nullptr;
    QSpinBox *m_autoSave = nullptr;
    QCheckBox *m_scHints = nullptr;
    QLineEdit *m_weather = nullptr;
    QCheckBox *m_rest = nullptr;
    QCheckBox *m_prevNext = nullptr;
    QCheckBox *m_autoRest = nullptr;
    QCheckBox *m_restDay = nullptr;
    QButtonGroup *m_indexGroup = nullptr;
    std::array<QPushButton *, 11> m_indexButtons{};  // 1-based
    ColourButton *m_back = nullptr;
    ColourButton *m_text = nullptr;
    QComboBox *m_line1 = nullptr;
    QComboBox *m_line2 = nullptr;
    QPushButton *m_fontBut = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace kv
