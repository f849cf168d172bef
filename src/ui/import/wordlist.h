#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace kv {

// An editable list of words under a title, with "+" and "-" buttons: "+" (or Insert) asks for a
// new word, a double-click (or F2) edits the current one, "-" (or Delete) removes it.
// The list widget carries the object name given; the buttons that name plus "Add" and "Remove".
class WordList : public QWidget {
    Q_OBJECT
public:
    // Asks for a word: window caption, label, the text to start from; nothing when cancelled.
    using Prompt = std::function<std::optional<QString>(const QString &caption, const QString &label,
                                                        const QString &text)>;

    WordList(const QString &name, const QString &title, const QString &addCaption,
             const QStringList &words, QWidget *parent = nullptr);

    QStringList words() const;
    QListWidget *list() const { return m_list; }
    // Replaces the input box (tests answer it themselves).
    void setPrompt(Prompt prompt) { m_prompt = std::move(prompt); }

    void addClicked();
    void removeClicked();
    void editCurrent();

protected:
    // Insert, Delete and F2 in the list add, remove and edit.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<QString> ask(const QString &caption, const QString &label, const QString &text);
    // Another entry holding the same word in capitals, or nullptr.
    QListWidgetItem *duplicateOf(const QString &word, const QListWidgetItem *except) const;

    QString m_addCaption;
    QLabel *m_title = nullptr;
    QListWidget *m_list = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    Prompt m_prompt;
};

// The label of the box asking for a new word.
QString AddWordPrompt();
// The caption and label of the box editing a word.
QString EditWordPrompt();

} // namespace kv
