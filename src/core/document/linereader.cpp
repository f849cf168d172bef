#include "core/document/linereader.h"

#include <QStringDecoder>

namespace kv {

QString DecodeLine(const QByteArray &bytes)
{
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    {
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString s = utf8.decode(bytes);
        if (!utf8.hasError())
            return s;
    }
    // Windows-1252: Latin-1 except 0x80..0x9F.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u >= 0x80 && u < 0xA0) ? QChar(high[u - 0x80]) : QChar(u);
    }
    return out;
}

std::optional<QString> LineReader::next()
{
    for (;;) {
        if (m_failed)
            return std::nullopt;
        const qsizetype end = findEnd();
        if (end >= 0) {
            if (end - m_pos > m_maxLineBytes) {
                refuse();
                return std::nullopt;
            }
            QString line = DecodeLine(QByteArray::fromRawData(m_buffer.constData() + m_pos, end - m_pos));
            m_pos = m_scan = end + 1;
            if (m_buffer[end] == '\r') {
                if (m_pos >= m_buffer.size() && !m_atEnd)
                    fill();  // the LF of this CR may still be unread
                if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
                    m_scan = ++m_pos;
            }
            return line;
        }
        // No ending yet: the pending line must not grow past the limit while more is read.
        if (m_buffer.size() - m_pos > m_maxLineBytes) {
            refuse();
            return std::nullopt;
        }
        if (m_atEnd) {
            if (m_pos >= m_buffer.size())
                return std::nullopt;
            QString line = DecodeLine(m_buffer.sliced(m_pos));
            m_pos = m_scan = m_buffer.size();
            return line;
        }
        fill();
    }
}

// Looks only at the bytes not yet looked at, so a long line costs its length once, not once
// per piece read.
qsizetype LineReader::findEnd()
{
    const char *data = m_buffer.constData();
    for (qsizetype n = m_buffer.size(); m_scan < n; ++m_scan) {
        if (data[m_scan] == '\r' || data[m_scan] == '\n')
            return m_scan;
    }
    return -1;
}

void LineReader::refuse()
{
    m_tooLarge = m_failed = m_atEnd = true;
    m_buffer = QByteArray();
    m_pos = m_scan = 0;
}

void LineReader::fill()
{
    if (!m_started) {
        m_started = true;
        // A file that says how large it is is refused before any of it is read; a stream
        // (a device or a pipe: no size) is counted as it comes.
        if (!m_device.isSequential() && m_device.size() > m_maxFileBytes) {
            refuse();
            return;
        }
    }
    m_buffer.remove(0, m_pos);
    m_scan -= m_pos;
    m_pos = 0;
    // One byte past the limit is enough to know the file is too large.
    const qint64 want = qMin<qint64>(1 << 16, m_maxFileBytes + 1 - m_taken);
    const qsizetype old = m_buffer.size();
    if (m_buffer.capacity() < old + want)
        m_buffer.reserve(qMax<qsizetype>(old + want, 2 * m_buffer.capacity()));
    m_buffer.resize(old + want);
    const qint64 got = m_device.read(m_buffer.data() + old, want);
    m_buffer.resize(old + qMax<qint64>(got, 0));
    if (got <= 0) {
        m_failed = got < 0 || m_device.error() != QFileDevice::NoError;
        m_atEnd = true;
        return;
    }
    m_taken += got;
    if (m_taken > m_maxFileBytes)
        refuse();
}

} // namespace kv
