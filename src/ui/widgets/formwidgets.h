#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace kv {

// The small makers the dialogs build their controls with. Each takes the parent first, then
// the object name tests and help find the control by, then what the control needs, and last
// its hint (tool tip), set only when there is one.

// Gives a control made elsewhere its object name and hint; returns it, so it reads as a maker.
template <class W> W *Named(W *widget, const char *name, const QString &hint = QString())
{
    widget->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

// A caption, standing for the buddy control when there is one (its "&" key moves there).
QLabel *Label(QWidget *parent, const QString &text, QWidget *buddy = nullptr);
// A caption that wraps onto more lines rather than widening the window.
QLabel *WrappedLabel(QWidget *parent, const QString &text);

// A line edit taking at most maxLength characters.
QLineEdit *LimitedEdit(QWidget *parent, const char *name, int maxLength, const QString &hint = QString());
QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QString &hint = QString());
QCheckBox *Check(QWidget *parent, const char *name, const QString &text, const QString &hint = QString());
QRadioButton *Choice(QWidget *parent, const char *name, const QString &text, const QString &hint = QString());

// A spin box over min..max; a value typed outside them is refused on leaving the box.
QSpinBox *Spin(QWidget *parent, const char *name, int min, int max, const QString &hint = QString());
// A spin box over min..max; a value typed outside them becomes the nearest limit.
QSpinBox *NearestSpin(QWidget *parent, const char *name, int min, int max, const QString &hint = QString());
// A spin box's value as typed: text that is no number counts as 0, the limits apply.
int SpinValue(const QSpinBox *spin);

// A fixed list to choose from.
QComboBox *ListCombo(QWidget *parent, const char *name, const QStringList &entries,
                     const QString &hint = QString());
// A text box with a list of earlier entries below it. The list is the caller's to keep, so
// Return does not add the typed text to it.
QComboBox *TextCombo(QWidget *parent, const char *name, const QString &hint = QString());

// Tab moves through the controls in the order given.
void ChainTabOrder(const QList<QWidget *> &order);

} // namespace kv
