/*
 * Builds the dialogs' standard controls, handing most of them to Named for the object name and
 * tool tip. The parent given to a maker owns the control, so callers keep plain pointers and
 * delete nothing.
 */
#include "ui/widgets/formwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace kv {

QLabel *Label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel *WrappedLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit *LimitedEdit(QWidget *parent, const char *name, int maxLength, const QString &hint)
{
    auto *edit = Named(new QLineEdit(parent), name, hint);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    return Named(new QPushButton(text, parent), name, hint);
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    return Named(new QCheckBox(text, parent), name, hint);
}

QRadioButton *Choice(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    return Named(new QRadioButton(text, parent), name, hint);
}

QSpinBox *Spin(QWidget *parent, const char *name, int min, int max, const QString &hint)
{
    auto *spin = Named(new QSpinBox(parent), name, hint);
    spin->setRange(min, max);
    return spin;
}

QSpinBox *NearestSpin(QWidget *parent, const char *name, int min, int max, const QString &hint)
{
    QSpinBox *spin = Spin(parent, name, min, max, hint);
    // Without this Qt goes back to the previous value. With limits 1 to 30, a typed 45 becomes 30
    // here.
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return spin;
}

// Reads the text rather than value(), so a number still being typed counts. cleanText leaves out
// prefix and suffix. With limits 1 to 30, "45" gives 30, while an empty box gives 0, which is not
// raised to the minimum; callers can thus meet a value below it.
int SpinValue(const QSpinBox *spin)
{
    bool ok = false;
    const int value = spin->cleanText().trimmed().toInt(&ok);
    return ok ? std::clamp(value, spin->minimum(), spin->maximum()) : 0;
}

QComboBox *ListCombo(QWidget *parent, const char *name, const QStringList &entries, const QString &hint)
{
    auto *combo = Named(new QComboBox(parent), name, hint);
    combo->addItems(entries);
    return combo;
}

QComboBox *TextCombo(QWidget *parent, const char *name, const QString &hint)
{
    auto *combo = Named(new QComboBox(parent), name, hint);
    combo->setEditable(true);
    // Qt would otherwise add typed text to the list on Return.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void ChainTabOrder(const QList<QWidget *> &order)
{
    // Links neighbours from front to back, as setTabOrder needs for a chain: a to b, then b to c.
    // A list of none or one changes nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace kv
