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
        const qsizetype end = findEnd();
        if (end >= 0) {
            QString line = DecodeLine(QByteArray::fromRawData(m_buffer.constData() + m_pos, end - m_pos));
            m_pos = end + 1;
            if (m_buffer[end] == '\r') {
                if (m_pos >= m_buffer.size() && !m_atEnd)
                    fill();  // the LF of this CR may still be unread
                if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
                    ++m_pos;
            }
            return line;
        }
        if (m_atEnd) {
            if (m_pos >= m_buffer.size())
                return std::nullopt;
            QString line = DecodeLine(m_buffer.sliced(m_pos));
            m_pos = m_buffer.size();
            return line;
        }
        fill();
    }
}

qsizetype LineReader::findEnd() const
{
    const char *data = m_buffer.constData();
    for (qsizetype i = m_pos, n = m_buffer.size(); i < n; ++i) {
        if (data[i] == '\r' || data[i] == '\n')
            return i;
    }
    return -1;
}

void LineReader::fill()
{
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const QByteArray chunk = m_device.read(1 << 16);
    if (chunk.isEmpty()) {
        m_failed = m_device.error() != QFileDevice::NoError;
        m_atEnd = true;
        return;
    }
    m_buffer += chunk;
}

} // namespace kv
