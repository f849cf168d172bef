#include "widgets/formdialog.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace kv {

FormDialog::FormDialog(int helpContext, QWidget *parent) : QDialog(parent), m_helpContext(helpContext) {}

void FormDialog::showEvent(QShowEvent *event)
{
    // Not when the window system merely shows it again (un-minimising).
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Q_EMIT helpRequested(m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kv
