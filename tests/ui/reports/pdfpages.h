#pragma once

#include "support/testsupport.h"

#include <QRegularExpression>
#include <QString>

namespace kvtest {

// The pages of a PDF file as Qt writes it: one "/Type /Page" object each ("/Pages" is the tree).
inline int PdfPages(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(readFile(path)).count(page));
}

} // namespace kvtest
