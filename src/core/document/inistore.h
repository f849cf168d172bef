#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv {

// A plain INI file: "[Section]" and "key=value" lines, values as they stand. Lines end with
// CR LF, LF or a lone CR, as the line reader takes them; a leading UTF-8 byte order mark is skipped.
// Section and key names match without regard to case; what was read is written back
// in its order and spelling, new keys at the end of their section, new sections at the end.
class IniStore {
public:
    IniStore() = default;
    explicit IniStore(QString path);

    const QString &path() const { return m_path; }

    // Reads the file; a missing file gives an empty store. Returns false, the store left
    // empty, on a read error or a file past MaxFileBytes or with a line past MaxLineBytes.
    bool load();
    // Writes the file atomically as UTF-8 with "\n" line ends, making its directory if needed.
    // Only a regular file (or a link to one) is replaced.
    bool save() const;

    // The text after the first '=' of the key's first line in the section's first occurrence.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback) const;
    // A whole number, else the fallback.
    int intValue(const QString &section, const QString &key, int fallback) const;
    // True for any whole number but 0; the fallback when missing or not a number.
    bool boolValue(const QString &section, const QString &key, bool fallback) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void setInt(const QString &section, const QString &key, int value);
    void setBool(const QString &section, const QString &key, bool value);

    QStringList sections() const;
    // The whole file as it would be saved.
    QByteArray toBytes() const;
    // Replaces the contents with the given file text.
    void parse(const QByteArray &bytes);

private:
    struct Line {
        QString key;   // empty for a comment, a blank or any other line without a key
        QString text;  // the value, or the whole line when there is no key
        QString raw;   // the line as read, written back while the value is unchanged
    };
    struct Section {
        QString name;
        QString header;  // the "[name]" line as read; empty for lines before any section
        std::vector<Line> lines;
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    static const Line *findLine(const Section &section, const QString &key);

    QString m_path;
    std::vector<Section> m_sections;  // the first may have no header: lines before any section
};

} // namespace kv
