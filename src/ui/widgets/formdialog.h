#pragma once

#include "ui/widgets/helpcontexts.h"

#include <QDialog>

class QDialogButtonBox;
class QPushButton;

namespace kv {

// A dialog of the program: made once, refilled by formShow every time it is shown, and F1
// asks for its help topic.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(HelpContext::Id helpContext, QWidget *parent = nullptr);

    int helpContext() const { return m_helpContext; }
    // Fills the controls from the document; runs on every show.
    virtual void formShow() {}

Q_SIGNALS:
    // F1: the main window opens its help window at this context.
    void helpRequested(int context);

protected:
    // The "OK" (default, OKBut) and "Cancel" (CancelBut, rejects) buttons in a button box;
    // the caller connects OK to its own handler.
    QDialogButtonBox *makeOkCancel(QPushButton *&ok, QPushButton *&cancel);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_helpContext;
};

} // namespace kv
