#pragma once

#include "ui/widgets/formdialog.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kv {

class Questions;
class Schedule;
struct ProductionDetails;

// The production details dialog: title, company, address, the key people, the logo, the
// default call times and the crew contacts. OK writes everything back and marks the schedule
// modified (no undo step); Cancel leaves it untouched.
class ProductionDetailsDialog : public FormDialog {
    Q_OBJECT
public:
    ProductionDetailsDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    void formShow() override;
    void okClicked();
    void cancelClicked();
    void logoClicked();

    // The path OK will store as the logo.
    const QString &chosenLogoFile() const { return m_logoFile; }

    static constexpr int GridRows = 51;  // the heading row and 50 contacts

private:
    void buildControls();
    QFormLayout *buildPeople();
    QLayout *buildLogo();
    QGroupBox *buildDefaults();
    // The crew grid, and the caption that stands for it.
    QLabel *buildCrew();
    void chainTabs();
    void fillCrew(const ProductionDetails &d);
    void showLogo(const QImage &fitted);

    Schedule &m_schedule;
    Questions &m_questions;
    QString m_logoFile;

    QLineEdit *m_title = nullptr;
    QLineEdit *m_company = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QLineEdit *m_producer = nullptr;
    QLineEdit *m_director = nullptr;
    QLineEdit *m_ad = nullptr;
    QLineEdit *m_pm = nullptr;
    QLineEdit *m_script = nullptr;
    QLineEdit *m_ref = nullptr;
    QLineEdit *m_schBy = nullptr;
    QPushButton *m_logoBut = nullptr;
    QLabel *m_image = nullptr;
    QLineEdit *m_unit = nullptr;
    QLineEdit *m_costume = nullptr;
    QLineEdit *m_makeup = nullptr;
    QLineEdit *m_wrap = nullptr;
    QTableWidget *m_crew = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
