/*
 * Gives dialogs a common life cycle: formShow refills the controls before the dialog appears, and
 * F1 is turned into a signal carrying the help context.
 */
#include "ui/widgets/formdialog.h"

#include "ui/widgets/formwidgets.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace kv {

FormDialog::FormDialog(HelpContext::Id helpContext, QWidget *parent) : QDialog(parent), m_helpContext(helpContext) {}

QDialogButtonBox *FormDialog::makeOkCancel(QPushButton *&ok, QPushButton *&cancel)
{
    ok = Button(this, "OKBut", tr("OK"));
    ok->setDefault(true);
    cancel = Button(this, "CancelBut", tr("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The box's own accepted signal is left unconnected, so OK closes nothing until the caller's
    // handler does so.
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    return buttons;
}

void FormDialog::showEvent(QShowEvent *event)
{
    // Not when the window system merely shows it again (un-minimising).
    if (!event->spontaneous())
        formShow();
    QDialog::showEvent(event);
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    // F1 with a modifier, such as Shift+F1, goes to QDialog like other keys.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Q_EMIT helpRequested(m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kv
