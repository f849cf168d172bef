#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace kvtest {

// A strict RFC 4180 reader, written apart from the exporter to read its files back: UTF-8,
// records ended by CR LF (the last one too), quoted fields with doubled quotes. Nothing when
// the bytes break any of that (a bare CR or LF between records, a quote inside an unquoted
// field, text after a closing quote, bytes that are not UTF-8, a missing last line end).
inline std::optional<QList<QStringList>> ReadCsv(const QByteArray &bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    QList<QStringList> records;
    QStringList record;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        QString field;
        if (text[i] == u'"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                if (text[i] == u'"')
                    return std::nullopt;
                field += text[i++];
            }
        }
        record << field;
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n)
                return std::nullopt;
            continue;
        }
        if (i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n') {
            records << record;
            record.clear();
            i += 2;
            continue;
        }
        return std::nullopt;
    }
    if (!record.isEmpty())
        return std::nullopt;
    return records;
}

} // namespace kvtest
