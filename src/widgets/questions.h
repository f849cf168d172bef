#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kv {

class IniStore;
struct Silencer;

enum class MsgKind { Plain, Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// The one seam through which every message box, question and file dialog goes.
// The program installs the real boxes; tests install a recorder that answers and records.
// Texts use "\n" for a line break.
class Questions {
public:
    virtual ~Questions() = default;

    virtual Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) = 0;
    // A box with the check box "&Don't show this message again."; once ticked the answer is
    // remembered under the silencer's keys of the settings file and returned without asking.
    virtual Answer askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons,
                                  IniStore &ini, const Silencer &silencer) = 0;
    // Empty when cancelled.
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    virtual void beep() = 0;

    // Shorthands.
    void error(const QString &text) { ask(MsgKind::Error, text, MsgButtons::Ok); }
    void warning(const QString &text) { ask(MsgKind::Warning, text, MsgButtons::Ok); }
    void information(const QString &text) { ask(MsgKind::Information, text, MsgButtons::Ok); }
    void plain(const QString &text) { ask(MsgKind::Plain, text, MsgButtons::Ok); }
    bool confirm(const QString &text) { return ask(MsgKind::Confirmation, text, MsgButtons::YesNo) == Answer::Yes; }
};

// The real boxes: QMessageBox, QFileDialog, QApplication::beep.
class WidgetQuestions : public Questions {
public:
    explicit WidgetQuestions(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) override;
    Answer askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons, IniStore &ini,
                          const Silencer &silencer) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix) override;
    void beep() override;

private:
    QWidget *m_parent = nullptr;
};

// For tests: answers from a queue (default Ok/Yes... as set), records every call.
class RecordingQuestions : public Questions {
public:
    struct Asked {
        MsgKind kind;
        QString text;
        MsgButtons buttons;
    };
    QList<Asked> asked;
    QList<Answer> answers;        // taken from the front; when empty, defaultAnswer
    Answer defaultAnswer = Answer::Ok;
    QStringList fileNames;        // answers for the file dialogs, from the front; empty = cancel
    QStringList fileTitles;
    QStringList fileFilters;      // the filter of each file dialog asked
    QStringList fileSuffixes;     // the default suffix of each save dialog asked
    int beeps = 0;
    bool dontShowAgain = false;   // what the user ticks in a silenceable box

    Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) override;
    Answer askSilenceable(MsgKind kind, const QString &text, MsgButtons buttons, IniStore &ini,
                          const Silencer &silencer) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix) override;
    void beep() override { ++beeps; }

    QStringList texts() const;
};

// The filter of the schedule file dialogs.
inline const QString ScheduleFileFilter = QStringLiteral("Kelvandrossa file (*.kvf);;All files (*.*)");

} // namespace kv
