/*
 * Builds the texts shown when a board command would push a table past its limit, putting the
 * limits and counts into fixed sentences.
 */
#include "core/board/boardresult.h"

#include "core/document/record.h"

namespace kv {

QString PasteStripsFullText(int adding, int stripCount)
{
    // The arg calls fill %1, %2 and %3 in order: limit, strips to add, strips already there.
    return QStringLiteral("The production board can hold at most %1 strips. Paste cancelled: it "
                          "would add %2 strips to a board of %3.")
        .arg(MaxStrips)
        .arg(adding)
        .arg(stripCount);
}

QString PasteElementFullText()
{
    return QStringLiteral("The schedule can hold at most %1 elements. Paste cancelled: the "
                          "element list is full.")
        .arg(MaxElements);
}

QString BoardFullText()
{
    return QStringLiteral("The production board can hold at most %1 strips and it is full. "
                          "Remove some strips before adding another.")
        .arg(MaxStrips);
}

} // namespace kv
