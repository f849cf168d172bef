#include "ui/scheduling/datepickdialog.h"

#include "ui/widgets/formwidgets.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

QDateEdit *DateBox(QWidget *parent, const char *name)
{
    auto *edit = Named(new QDateEdit(parent), name);
    edit->setCalendarPopup(true);
    // As the lists show them.
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumWidth(140);
    return edit;
}

} // namespace

DatePickDialog::DatePickDialog(Kind kind, const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatePick"));
    setWindowTitle(title);
    auto *form = new QFormLayout;
    m_from = DateBox(this, "FromDate");
    if (kind == Kind::Range) {
        m_to = DateBox(this, "ToDate");
        form->addRow(Label(this, tr("&From:"), m_from), m_from);
        form->addRow(Label(this, tr("&To:"), m_to), m_to);
        connect(m_from, &QDateEdit::dateChanged, this, [this](const QDate &from) {
            // Only the user's own change of the last date counts as setting it.
            const QSignalBlocker quiet(m_to);
            m_to->setMinimumDate(from);
            if (!m_toSet)
                m_to->setDate(from);
        });
        connect(m_to, &QDateEdit::dateChanged, this, [this] { m_toSet = true; });
    } else {
        form->addRow(Label(this, tr("&Date:"), m_from), m_from);
    }

    // Plain buttons, as the program's other dialogs have.
    QPushButton *ok = Button(this, "OKBut", tr("OK"));
    ok->setDefault(true);
    QPushButton *cancel = Button(this, "CancelBut", tr("Cancel"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DatePickDialog::setDate(const QDate &date)
{
    m_toSet = false;
    if (m_to) {
        const QSignalBlocker quiet(m_to);
        m_to->setMinimumDate(date);
        m_to->setDate(date);
    }
    {
        const QSignalBlocker quiet(m_from);
        m_from->setDate(date);
    }
    m_from->setFocus();
}

DateRange DatePickDialog::picked() const
{
    const QDate from = m_from->date();
    return DateRange{from, m_to ? std::max(from, m_to->date()) : from};
}

} // namespace kv
