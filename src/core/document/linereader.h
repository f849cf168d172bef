#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace kv {

// Decodes one line of a file: UTF-8 when valid, else Windows-1252.
QString DecodeLine(const QByteArray &bytes);

// Hands out the lines of a file one by one, ended by CR LF, LF or a lone CR, each decoded by
// DecodeLine. A last line without an ending still counts; nothing after the last ending does.
// Every text file of the program is read through it, so all take their lines the same way.
class LineReader {
public:
    explicit LineReader(QFileDevice &device) : m_device(device) {}

    // The next line, or nothing at the end of the file (or when reading failed).
    std::optional<QString> next();
    // Did reading stop on a device error rather than at the end?
    bool failed() const { return m_failed; }

private:
    qsizetype findEnd() const;
    void fill();

    QFileDevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    bool m_failed = false;
};

} // namespace kv
