#include "core/document/inistore.h"

#include "core/document/safesave.h"

#include "core/document/linereader.h"
#include "core/document/regularfile.h"
#include "core/document/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace kv {

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a value would start a new line of the file when read back.
QString OneLine(const QString &value)
{
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The lines of the file, ended by CR LF, LF or a lone CR as in every text file of the program
// (so no line read holds a CR, and each is written back as it was read). A last line without
// an ending counts; nothing after the last ending does.
QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    const qsizetype n = bytes.size();
    // Byte order marks at the start are skipped, all of them: one left would be written back
    // at the start of the file and skipped when read again.
    qsizetype start = 0;
    while (QByteArrayView(bytes).sliced(start).startsWith("\xEF\xBB\xBF"))
        start += 3;
    for (qsizetype i = start; i < n; ++i) {
        if (!IsLineEnd(bytes[i]))
            continue;
        lines << bytes.sliced(start, i - start);
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << bytes.sliced(start);
    return lines;
}

// The whole file, or nothing when it cannot be read or passes the limits of every text file
// of the program; a stream without a size (a device, a pipe) is measured as it comes.
std::optional<QByteArray> ReadWithinLimits(QFile &file)
{
    if (!file.isSequential() && file.size() > MaxFileBytes)
        return std::nullopt;
    QByteArray bytes;
    qsizetype lineStart = 0;  // the line still being read
    for (;;) {
        const QByteArray chunk = file.read(qMin<qint64>(1 << 16, MaxFileBytes + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        const qsizetype from = bytes.size();
        bytes += chunk;
        if (bytes.size() > MaxFileBytes)
            return std::nullopt;
        for (qsizetype i = from; i < bytes.size(); ++i) {
            if (IsLineEnd(bytes[i])) {
                if (i - lineStart > MaxLineBytes)
                    return std::nullopt;
                lineStart = i + 1;
            }
        }
        if (bytes.size() - lineStart > MaxLineBytes)
            return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

IniStore::IniStore(QString path) : m_path(std::move(path)) {}

bool IniStore::load()
{
    m_sections.clear();
    if (!QFileInfo::exists(m_path))
        return true;
    QFile file;
    if (!OpenRegularFile(file, m_path))
        return false;
    const std::optional<QByteArray> bytes = ReadWithinLimits(file);
    if (!bytes)
        return false;
    parse(*bytes);
    return true;
}

void IniStore::parse(const QByteArray &bytes)
{
    m_sections.clear();
    for (const QByteArray &rawLine : SplitLines(bytes)) {
        const QString line = DecodeLine(rawLine);
        const QString trimmed = line.trimmed();
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (trimmed.startsWith(QLatin1Char('[')) && close > 0) {
            m_sections.push_back({trimmed.mid(1, close - 1).trimmed(), line, {}});
            continue;
        }
        if (m_sections.empty())
            m_sections.push_back({});  // lines before the first section
        Line entry;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const bool comment = trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
        if (!comment && equals > 0 && !line.left(equals).trimmed().isEmpty()) {
            entry.key = line.left(equals).trimmed();
            entry.text = line.mid(equals + 1);
            entry.raw = line;
        } else {
            entry.text = line;
        }
        m_sections.back().lines.push_back(entry);
    }
}

QByteArray IniStore::toBytes() const
{
    QString out;
    for (const Section &section : m_sections) {
        if (!section.header.isEmpty())
            out += section.header + QLatin1Char('\n');
        for (const Line &line : section.lines) {
            if (line.key.isEmpty())
                out += line.text;
            else if (!line.raw.isNull())
                out += line.raw;
            else
                out += line.key + QLatin1Char('=') + line.text;
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

bool IniStore::save() const
{
    if (m_path.isEmpty())
        return false;
    const QFileInfo target(m_path);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    return SaveBytesSafely(m_path, toBytes());
}

IniStore::Section *IniStore::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniStore::Section *IniStore::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        // Lines before the first header belong to no section.
        if (!section.header.isEmpty() && SameName(section.name, name))
            return &section;
    }
    return nullptr;
}

const IniStore::Line *IniStore::findLine(const Section &section, const QString &key)
{
    for (const Line &line : section.lines) {
        if (!line.key.isEmpty() && SameName(line.key, key))
            return &line;
    }
    return nullptr;
}

std::optional<QString> IniStore::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    const Line *line = s ? findLine(*s, key) : nullptr;
    if (!line)
        return std::nullopt;
    return line->text;
}

QString IniStore::value(const QString &section, const QString &key, const QString &fallback) const
{
    return value(section, key).value_or(fallback);
}

int IniStore::intValue(const QString &section, const QString &key, int fallback) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return fallback;
    return ParseInt(text->trimmed()).value_or(fallback);
}

bool IniStore::boolValue(const QString &section, const QString &key, bool fallback) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return fallback;
    const std::optional<int> number = ParseInt(text->trimmed());
    return number ? *number != 0 : fallback;
}

void IniStore::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString text = OneLine(value);
    Section *s = findSection(section);
    if (!s) {
        m_sections.push_back({section, QLatin1Char('[') + section + QLatin1Char(']'), {}});
        s = &m_sections.back();
    }
    if (Line *line = const_cast<Line *>(findLine(*s, key))) {
        if (line->text != text) {
            line->text = text;
            line->raw = QString();
        }
        return;
    }
    // A new key goes after the last key of the section, else after its leading comments,
    // so blank lines that part it from the next section stay at its end.
    std::size_t at = 0;
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        if (!s->lines[i].key.isEmpty())
            at = i + 1;
    }
    if (at == 0) {
        for (std::size_t i = 0; i < s->lines.size(); ++i) {
            if (!s->lines[i].text.trimmed().isEmpty())
                at = i + 1;
        }
    }
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), Line{key, text, QString()});
}

void IniStore::setInt(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

void IniStore::setBool(const QString &section, const QString &key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniStore::sections() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        if (!section.header.isEmpty())
            names << section.name;
    }
    return names;
}

} // namespace kv
