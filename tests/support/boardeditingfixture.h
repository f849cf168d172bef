#pragma once

// The main window with helpers for driving the board commands: the board and element lists
// as text, a snapshot of both tables, items triggered as a click would, keys, modal dialogs.

#include "support/mainfixture.h"

#include "ui/board/boardview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

#include <functional>
#include <vector>

namespace kvtest {

// One entry per strip: the scene number, D a divider, R an automatic rest day, B:text a banner.
inline QString Board(const kv::Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, kv::StripField::StripType);
        if (type == kv::StripKind::Scene)
            out << s.strip(i, kv::StripField::SceneNo);
        else if (type == kv::StripKind::Divider)
            out << QStringLiteral("D");
        else if (type == kv::StripKind::RestDay)
            out << QStringLiteral("R");
        else
            out << QStringLiteral("B:") + s.strip(i, kv::StripField::Synopsis);
    }
    return out.join(',');
}

inline QStringList Elements(const kv::Schedule &s)
{
    QStringList out;
    for (int e = 1; e <= s.ElementCount; ++e)
        out << s.element(e, kv::ElementField::Description);
    return out;
}

// Both tables as they stand, to show that a command changed nothing.
struct Tables {
    std::vector<kv::Record> strips, elements;
    int undoDepth = 0;
    bool operator==(const Tables &) const = default;
};

inline Tables Snapshot(const kv::Schedule &s)
{
    return {std::vector<kv::Record>(s.Strips.begin() + 1, s.Strips.begin() + 1 + s.StripCount),
            std::vector<kv::Record>(s.ElementTable.begin() + 1, s.ElementTable.begin() + 1 + s.ElementCount),
            s.UndoDepth()};
}

class BoardEditing : public kvtest::MainWindowFixture {
protected:
    void scenes(int n)
    {
        for (int i = 0; i < n; ++i)
            addScene(schedule, QStringLiteral("1"));
    }
    // The document as a command finds it: days counted, scroll bars fitted, items enabled.
    void settle()
    {
        schedule.SetModified();
        window->board()->SetScrolls();
    }
    void select(int first, int last)
    {
        schedule.SelectedStrip = first;
        schedule.SelectionEnd = last;
        schedule.SelectedElement = -1;
        Q_EMIT window->board()->selectionChanged();
    }
    void selectElement(int e)
    {
        schedule.SelectedStrip = schedule.SelectionEnd = 0;
        schedule.SelectedElement = e;
        Q_EMIT window->board()->selectionChanged();
    }
    // Triggers an item the way a click does: only when it is enabled.
    void run(const char *name)
    {
        QAction *a = action(name);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    bool enabled(const char *name) { return action(name)->isEnabled(); }
    QString undoText() { return action("Undo1")->text(); }

    // A key press on the active main window, as the keyboard gives it.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(target, &release);
    }

    // Runs `command`; the modal dialog of type D it opens is handed to `fill`, which closes it.
    // True when such a dialog opened. A dialog that `fill` leaves open is cancelled.
    template <class D> bool withDialog(const std::function<void(D &)> &fill, const std::function<void()> &command)
    {
        bool opened = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<D *>(modal)) {
                opened = true;
                fill(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            } else if (auto *other = qobject_cast<QDialog *>(modal)) {
                other->reject();
            }
        });
        timer.start(0);
        command();
        timer.stop();
        return opened;
    }
    template <class W> static W *control(QWidget &dialog, const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

} // namespace kvtest
