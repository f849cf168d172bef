#pragma once

#include <QString>

namespace kv {

// What a board command did, and the text (if any) the window should show for it.
enum class BoardOutcome {
    Done,     // the command did its work (for all but Copy: the schedule changed)
    Ignored,  // nothing to do and nothing to show
    Refused,  // nothing changed; Message says why
};

enum class MessageKind { None, Information, Warning, Error };

struct BoardResult {
    BoardOutcome Outcome = BoardOutcome::Ignored;
    QString Message;                     // empty when there is nothing to show
    MessageKind Kind = MessageKind::None;

    bool done() const { return Outcome == BoardOutcome::Done; }

    static BoardResult changed() { return {BoardOutcome::Done, QString(), MessageKind::None}; }
    static BoardResult ignored() { return {}; }
    static BoardResult refused(const QString &text, MessageKind kind = MessageKind::Error)
    {
        return {BoardOutcome::Refused, text, kind};
    }
};

// Texts for commands that would overfill a table.
QString PasteStripsFullText(int adding, int stripCount);
QString PasteElementFullText();
QString BoardFullText();

} // namespace kv
