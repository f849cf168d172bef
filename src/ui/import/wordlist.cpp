/*
 * Shows a list of words that the user can add to, edit and shorten. The list widget itself holds
 * the words: the constructor fills its rows and words() reads them back. Buttons, keys and
 * double-clicks end in the same three methods, so each route obeys the same rules. Adding and
 * editing take their text through ask(), trim it, drop it when blank and look for duplicates; the
 * words given to the constructor go in without these checks.
 */
#include "ui/import/wordlist.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

QString AddWordPrompt()
{
    return WordList::tr("Type the new word here :");
}

QString EditWordPrompt()
{
    return WordList::tr("Edit word");
}

WordList::WordList(const QString &name, const QString &title, const QString &addCaption,
                   const QStringList &words, QWidget *parent)
    : QWidget(parent), m_addCaption(addCaption)
{
    setObjectName(name + QStringLiteral("Panel"));
    m_title = new QLabel(title, this);
    m_title->setObjectName(name + QStringLiteral("Title"));
    m_list = new QListWidget(this);
    m_list->setObjectName(name);
    m_list->addItems(words);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Gives F2 and Delete a word to work on from the start.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // An & shortcut in the title moves the focus to the list.
    m_title->setBuddy(m_list);

    m_add = new QToolButton(this);
    m_add->setObjectName(name + QStringLiteral("Add"));
    m_add->setText(tr("+"));
    m_add->setToolTip(addCaption);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(name + QStringLiteral("Remove"));
    m_remove->setText(tr("-"));
    m_remove->setToolTip(tr("Remove the selected word"));
    for (QToolButton *b : {m_add, m_remove})
        b->setMinimumWidth(28);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_add, &QToolButton::clicked, this, &WordList::addClicked);
    connect(m_remove, &QToolButton::clicked, this, &WordList::removeClicked);
    // Not on Enter: in the wizard Enter goes on to the next page.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { editCurrent(); });
    // The list receives the key presses while it has the focus, so they are caught before it
    // handles them.
    m_list->installEventFilter(this);
}

bool WordList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With any modifier, the keypad one included, the key passes on to the list.
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Insert) {
            addClicked();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            removeClicked();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F2) {
            editCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList WordList::words() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

// An empty optional means cancelled, an empty string a blank answer; both callers treat the two
// alike and change nothing.
std::optional<QString> WordList::ask(const QString &caption, const QString &label, const QString &text)
{
    if (m_prompt)
        return m_prompt(caption, label, text);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

// Ignores case, so "Day" matches "DAY". Passing the edited row as except lets "day" become "Day"
// without clashing with itself.
QListWidgetItem *WordList::duplicateOf(const QString &word, const QListWidgetItem *except) const
{
    const QString upper = word.toUpper();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        if (item != except && item->text().toUpper() == upper)
            return item;
    }
    return nullptr;
}

void WordList::addClicked()
{
    const std::optional<QString> answer = ask(m_addCaption, AddWordPrompt(), QString());
    // A blank word would match every line.
    const QString word = answer.value_or(QString()).trimmed();
    if (word.isEmpty())
        return;
    // A word already present is selected and scrolled to instead of being added twice.
    QListWidgetItem *item = duplicateOf(word, nullptr);
    if (!item) {
        m_list->addItem(word);
        item = m_list->item(m_list->count() - 1);
    }
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
}

void WordList::removeClicked()
{
    const int row = m_list->currentRow();
    // A row can be current yet deselected, and then nothing is removed. An empty list gives row
    // -1, which must be tested first because currentItem() is then null.
    if (row < 0 || !m_list->currentItem()->isSelected())
        return;
    // takeItem() hands ownership to the caller, so the item is deleted here.
    delete m_list->takeItem(row);
    // Selects the word that moved up, or the new last one: removing row 2 of three leaves two, and
    // min(2, 1) gives row 1.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
}

void WordList::editCurrent()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    const std::optional<QString> answer = ask(EditWordPrompt(), EditWordPrompt(), item->text());
    const QString word = answer.value_or(QString()).trimmed();
    if (word.isEmpty() || duplicateOf(word, item))
        return;
    item->setText(word);
}

} // namespace kv
