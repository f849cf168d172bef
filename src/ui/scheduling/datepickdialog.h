#pragma once

#include "core/document/datelist.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace kv {

// A date, or a first and last date, picked from drop-down calendars. The last date starts on
// the first and follows it until the user sets it; it cannot lie before the first.
class DatePickDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Date, Range };
    DatePickDialog(Kind kind, const QString &title, QWidget *parent = nullptr);

    // Opens on this date; a range opens as that one day.
    void setDate(const QDate &date);
    // The picked date or range (from and to the same for a date).
    DateRange picked() const;

private:
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;  // a range only
    bool m_toSet = false;
};

} // namespace kv
