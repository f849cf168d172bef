#pragma once

#include <QDialog>

namespace kv {

// A dialog of the program: made once, refilled by FormShow every time it is shown, and F1
// asks for its help topic.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(int helpContext, QWidget *parent = nullptr);

    int helpContext() const { return m_helpContext; }
    // Fills the controls from the document; runs on every show.
    virtual void FormShow() {}

Q_SIGNALS:
    // F1: the main window opens its help window at this context.
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_helpContext;
};

} // namespace kv
