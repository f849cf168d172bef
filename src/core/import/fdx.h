#pragma once

#include "core/import/screenplay.h"

#include <QByteArray>
#include <QString>

namespace kv {

// Final Draft (.fdx): XML with a FinalDraft root whose Content holds the script's Paragraph
// elements, each with a Type and Text runs; scene headings carry a Number and SceneProperties
// (Length in eighths, Page). The TitlePage's Content gives the title and the author.

struct FdxResult {
    bool Ok = true;
    int ErrorLine = 0;  // 1-based line of the fault
    QString Error;      // what is wrong, for the message
    Screenplay Script;
};

// Reads the whole file's bytes. Entity declarations are refused (a Final Draft file has none,
// and nested ones make a small file expand without bound), and so are nesting deeper than any
// Final Draft file goes and an element with more than a thousand attributes.
FdxResult ParseFdx(const QByteArray &data);

// Is this the start of an XML file whose root element is FinalDraft?
bool LooksLikeFdx(const QByteArray &head);

} // namespace kv
