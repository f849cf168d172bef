/*
 * Converts memo text to lines and back, joining with LF alone.
 */
#include "core/scheduling/memotext.h"

namespace kv {

QStringList MemoLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString body = text;
    // CR LF must go first, or each pair would become two breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    return body.split(QLatin1Char('\n'));
}

QString MemoText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace kv
