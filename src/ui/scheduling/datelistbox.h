#pragma once

#include "core/scheduling/datelistedit.h"
#include "ui/scheduling/datepickdialog.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

// A captioned list of dates with "Add..." and "Remove", and a red line when the stored text is
// no list of dates. The object names of its controls begin with a prefix: "Holiday" gives
// HolidayList, HolidayAddBut, HolidayRemoveBut and HolidayError.
class DateListBox : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString Caption;    // above the list
        QString Error;      // "%1" stands for the stored text
        QString PickTitle;  // of the date picker
    };
    DateListBox(DatePickDialog::Kind kind, const QString &prefix, const Texts &texts, QWidget *parent = nullptr);

    // Shows a stored text; Add... opens on `pickFrom` while no date is selected.
    void setStored(const QString &stored, const QDate &pickFrom);
    // The text to store: the stored one as it stands until the list is edited.
    QString text() const { return DateListText(m_page); }
    bool edited() const { return m_page.Edited; }

    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

    void addClicked();
    void removeClicked();

private:
    void fill(int select);
    void selectionChanged();

    DatePickDialog::Kind m_kind;
    Texts m_texts;
    DateListPage m_page;
    QDate m_pickFrom;
    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace kv
