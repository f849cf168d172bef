#pragma once

// The reader of our template text: a tree of objects, one "Name = value" per line.
//
//     object Scenes: TBand          // objects nest; each ends with "end"
//       Kind = Detail               // an enum name (any identifier: True, clSilver, $00FFFFFF)
//       Height = 6.5                // numbers take '.' whatever the locale
//       Font.Style = [Bold, Italic] // sets; dotted names for sub-values
//       Margins = (10 10 10 12)     // lists of numbers or strings
//       Caption = 'It''s'#13'two' + // strings: '' for a quote, #nnn a character code, and
//                 ' lines'          //   a '+' at the end of a line joins the next line's string
//     end
//
// Blank lines and lines starting with "//" are skipped. The text is UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kv::reporttemplate {

struct Value {
    enum Type { String, Number, Ident, Set, List } type = Ident;
    QString text;          // String, Ident
    double number = 0;     // Number
    std::vector<Value> items;  // Set (Idents), List
};

struct Property {
    QString name;  // as written, e.g. "Font.Style"
    Value value;
    int line = 0;
};

struct Node {
    QString name;
    QString kind;  // "TBand"
    int line = 0;
    std::vector<Property> properties;
    std::vector<std::unique_ptr<Node>> children;
};

// The limits that keep a hostile file from using up memory or time.
constexpr qsizetype MaxTemplateBytes = 4 * 1024 * 1024;
constexpr int MaxDepth = 16;
constexpr int MaxObjects = 20000;

struct ParseResult {
    std::unique_ptr<Node> root;
    QString error;  // "file(line): what"; empty when root is set
};

ParseResult ParseTemplate(const QByteArray &text, const QString &fileName);

// "file(line): message", the form of every template error.
QString TemplateError(const QString &fileName, int line, const QString &message);

} // namespace kv::reporttemplate
