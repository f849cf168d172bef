#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace kv {

// The most any text file of the program may hold, and the longest line it may have (bytes,
// the line ending not counted). Larger files are refused before they are read whole, so a huge
// file or an endless stream (a device, a pipe) cannot take the memory or the time.
inline constexpr qint64 MaxFileBytes = qint64(64) << 20;
inline constexpr qsizetype MaxLineBytes = qsizetype(16) << 20;

// Decodes one line of a file: UTF-8 when valid, else Windows-1252.
QString DecodeLine(const QByteArray &bytes);

// Hands out the lines of a file one by one, ended by CR LF, LF or a lone CR, each decoded by
// DecodeLine. A last line without an ending still counts; nothing after the last ending does.
// Every text file of the program is read through it, so all take their lines the same way.
// A file larger than maxFileBytes or a line longer than maxLineBytes stops it as a failure.
class LineReader {
public:
    explicit LineReader(QFileDevice &device, qint64 maxFileBytes = MaxFileBytes,
                        qsizetype maxLineBytes = MaxLineBytes)
        : m_device(device), m_maxFileBytes(maxFileBytes), m_maxLineBytes(maxLineBytes)
    {
    }

    // The next line, or nothing at the end of the file, when reading failed or the file
    // passed a limit. Once failed, it hands out nothing more.
    std::optional<QString> next();
    // Did reading stop on a device error or a limit rather than at the end?
    bool failed() const { return m_failed; }
    // Did it stop because the file or one of its lines was too large?
    bool tooLarge() const { return m_tooLarge; }

private:
    qsizetype findEnd();
    void fill();
    void refuse();

    QFileDevice &m_device;
    const qint64 m_maxFileBytes;
    const qsizetype m_maxLineBytes;
    QByteArray m_buffer;
    qsizetype m_pos = 0;   // start of the pending line in m_buffer
    qsizetype m_scan = 0;  // m_pos up to here holds no line ending: each byte is looked at once
    qint64 m_taken = 0;    // bytes read from the device so far
    bool m_started = false;
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_tooLarge = false;
};

} // namespace kv
