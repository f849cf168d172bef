#pragma once

#include <QString>
#include <QStringList>

namespace kv {

// The lines of a memo control's text: CR LF, CR and LF all end a line, and a break that ends
// the text adds no empty last line. Empty text gives no lines.
QStringList MemoLines(const QString &text);
// A memo's text from its lines.
QString MemoText(const QStringList &lines);

} // namespace kv
