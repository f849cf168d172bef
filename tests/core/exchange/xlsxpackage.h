/*
 * Turns a workbook file held in memory into sheets and cells, and a set of named parts back into a
 * ZIP file. ReadXlsx has ReadZip unpack and check every entry, then reads the parts in the order
 * they depend on each other: relationships, sheet list, shared strings, styles and finally the
 * cells, which refer to the earlier ones by index. WriteZip takes the same kind of map that
 * Xlsx::parts holds, so a test can read a workbook, change a part and write it out. Le and PutLe
 * carry the little-endian numbers of both directions. Failure is an empty optional, with no reason
 * given.
 */
#pragma once

// A small reader of the workbooks the export writes, apart from the library that writes them:
// the ZIP container (stored and deflated entries, through zlib), the sheet names in order, and
// each sheet's cells with their type, value and formula. And a writer of stored ZIP files, so a
// test can hand a spreadsheet program a workbook it has edited.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <optional>

namespace kvtest {

// Reads bytes (at most 4) as a little-endian number, taking the highest byte first: 50 4b 05 06
// gives 0x06054b50. It checks no bounds, so the caller makes sure that at + bytes lies within b.
inline quint32 Le(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(b[at + i]);
    return v;
}

// Every entry of a ZIP file by name; nothing when the container is broken.
inline std::optional<QMap<QString, QByteArray>> ReadZip(const QByteArray &zip)
{
    // The end record takes 22 bytes plus an optional comment, so the search starts at the last
    // place it can stand and moves backwards. A file shorter than 22 bytes starts below zero and
    // is refused.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && Le(zip, end, 4) != 0x06054b50)
        --end;
    if (end < 0)
        return std::nullopt;
    const quint32 count = Le(zip, end + 10, 2);
    qsizetype at = Le(zip, end + 16, 4);
    QMap<QString, QByteArray> entries;
    for (quint32 i = 0; i < count; ++i) {
        // The size is tested first, which keeps the reads of the fixed 46 bytes inside the file.
        if (at + 46 > zip.size() || Le(zip, at, 4) != 0x02014b50)
            return std::nullopt;
        const quint32 method = Le(zip, at + 10, 2);
        const quint32 crc = Le(zip, at + 16, 4);
        // Sizes and checksum come from the directory, because a local header may leave them zero
        // when they follow the data.
        const quint32 packed = Le(zip, at + 20, 4);
        const quint32 size = Le(zip, at + 24, 4);
        const quint32 nameLength = Le(zip, at + 28, 2);
        const quint32 extra = Le(zip, at + 30, 2);
        const quint32 comment = Le(zip, at + 32, 2);
        const qsizetype local = Le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The name, extra field and comment vary in length, so the next directory record starts
        // after all three.
        at += 46 + nameLength + extra + comment;
        if (local + 30 > zip.size() || Le(zip, local, 4) != 0x04034b50)
            return std::nullopt;
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's, so the start of the data is worked out from the local ones.
        const qsizetype data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
        if (data + packed > zip.size())
            return std::nullopt;
        QByteArray bytes;
        if (method == 0) {
            bytes = zip.mid(data, packed);
        } else if (method == 8) {
            bytes.resize(size);
            z_stream z{};
            // Negative window bits select raw deflate, since ZIP entries carry no zlib header or
            // trailer.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(bytes.data());
            z.avail_out = size;
            // The output buffer has the full unpacked size, so one call must reach the end of the
            // stream. Anything else, or a different total, means a damaged entry.
            const int r = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (r != Z_STREAM_END || z.total_out != size)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        // The checksum is that of the unpacked bytes, so it covers stored and deflated entries
        // alike.
        if (crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), bytes.size()) != crc)
            return std::nullopt;
        entries.insert(name, bytes);
    }
    return entries;
}

// Appends the low bytes of v, lowest first: 20 in 2 bytes becomes 14 00.
inline void PutLe(QByteArray &b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A ZIP file of the entries, stored without compression.
inline QByteArray WriteZip(const QMap<QString, QByteArray> &entries)
{
    QByteArray out, directory;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QByteArray &data = it.value();
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData()), data.size());
        // Taken before the local header is appended, since the directory record must point at that
        // header.
        const quint32 offset = out.size();
        // Signature, version needed (2.0), flags, and method 0 for stored.
        PutLe(out, 0x04034b50, 4), PutLe(out, 20, 2), PutLe(out, 0, 2), PutLe(out, 0, 2);
        // Time and date are left zero in one 4-byte field; the packed and unpacked sizes are equal
        // because nothing is compressed.
        PutLe(out, 0, 4), PutLe(out, crc, 4), PutLe(out, data.size(), 4), PutLe(out, data.size(), 4);
        PutLe(out, name.size(), 2), PutLe(out, 0, 2);
        out += name + data;
        PutLe(directory, 0x02014b50, 4), PutLe(directory, 20, 2), PutLe(directory, 20, 2);
        PutLe(directory, 0, 2), PutLe(directory, 0, 2), PutLe(directory, 0, 4), PutLe(directory, crc, 4);
        PutLe(directory, data.size(), 4), PutLe(directory, data.size(), 4), PutLe(directory, name.size(), 2);
        PutLe(directory, 0, 2), PutLe(directory, 0, 2), PutLe(directory, 0, 2), PutLe(directory, 0, 2);
        PutLe(directory, 0, 4), PutLe(directory, offset, 4);
        directory += name;
    }
    // The directory's offset is the length before it is appended; the end record below needs it.
    const quint32 at = out.size();
    out += directory;
    PutLe(out, 0x06054b50, 4), PutLe(out, 0, 2), PutLe(out, 0, 2);
    PutLe(out, entries.size(), 2), PutLe(out, entries.size(), 2);
    // The zero comment length makes the end record exactly 22 bytes, so ReadZip finds it at its
    // first try.
    PutLe(out, directory.size(), 4), PutLe(out, at, 4), PutLe(out, 0, 2);
    return out;
}

struct XlsxCell {
    QString type;     // the cell's t attribute: "s" shared text, "str" a formula's text, "" a number
    QString value;    // the text, or the number as written
    QString formula;  // without the leading "="; empty when none
    // Index into Xlsx::numberFormats; a cell without the attribute gets 0.
    int style = 0;
};

struct XlsxSheet {
    QString name;
    QString part;                     // its part in the package, "xl/worksheets/sheet1.xml"
    QMap<QString, XlsxCell> cells;    // by reference, "B4"
    int rows = 0;                     // the highest row number with a cell

    // Null when the sheet has no such cell, which differs from a cell that is there with an empty
    // value. The pointer is into cells and lasts only as long as that entry.
    const XlsxCell *at(const QString &ref) const
    {
        auto it = cells.find(ref);
        return it == cells.end() ? nullptr : &*it;
    }
};

struct Xlsx {
    QMap<QString, QByteArray> parts;
    QList<XlsxSheet> sheets;
    QStringList numberFormats;        // per cell style (cellXfs), the format code ("" general)

    // The first sheet with exactly this name, or null; the pointer is into sheets.
    const XlsxSheet *sheet(const QString &name) const
    {
        for (const XlsxSheet &s : sheets)
            if (s.name == name)
                return &s;
        return nullptr;
    }
};

// Joins the text of the t elements up to the closing end tag, so a string split into formatted
// runs comes back whole. The reader must stand on the opening tag and is left on the closing one.
inline QString XlsxText(QXmlStreamReader &r, const QString &end)
{
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"t")
            text += r.readElementText();
        else if (r.isEndElement() && r.name() == end)
            break;
    }
    return text;
}

inline std::optional<Xlsx> ReadXlsx(const QByteArray &file)
{
    const std::optional<QMap<QString, QByteArray>> parts = ReadZip(file);
    if (!parts || !parts->contains("xl/workbook.xml"))
        return std::nullopt;
    Xlsx book;
    book.parts = *parts;

    QMap<QString, QString> targets;  // relationship id -> part
    QXmlStreamReader rels(parts->value("xl/_rels/workbook.xml.rels"));
    while (!rels.atEnd()) {
        rels.readNext();
        // Targets are taken as relative to xl/: "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml".
        if (rels.isStartElement() && rels.name() == u"Relationship")
            targets.insert(rels.attributes().value("Id").toString(),
                           "xl/" + rels.attributes().value("Target").toString());
    }
    QXmlStreamReader wb(parts->value("xl/workbook.xml"));
    while (!wb.atEnd()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == u"sheet")
            book.sheets.append({wb.attributes().value("name").toString(),
                                targets.value(wb.attributes().value("r:id").toString()), {}, 0});
    }

    QStringList shared;
    QXmlStreamReader ss(parts->value("xl/sharedStrings.xml"));
    while (!ss.atEnd()) {
        ss.readNext();
        // Empty strings are added too, because cells refer to a string by its position.
        if (ss.isStartElement() && ss.name() == u"si")
            shared << XlsxText(ss, "si");
    }

    QMap<int, QString> formats;
    QXmlStreamReader st(parts->value("xl/styles.xml"));
    // Only xf elements inside cellXfs count, as cellStyleXfs holds xf elements too and they would
    // shift the indexes.
    bool inXfs = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == u"numFmt")
            formats.insert(st.attributes().value("numFmtId").toInt(), st.attributes().value("formatCode").toString());
        else if (st.isStartElement() && st.name() == u"cellXfs")
            inXfs = true;
        else if (st.isEndElement() && st.name() == u"cellXfs")
            inXfs = false;
        else if (inXfs && st.isStartElement() && st.name() == u"xf")
            book.numberFormats << formats.value(st.attributes().value("numFmtId").toInt());
    }

    for (XlsxSheet &sheet : book.sheets) {
        if (!parts->contains(sheet.part))
            return std::nullopt;
        QXmlStreamReader r(parts->value(sheet.part));
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement() || r.name() != u"c")
                continue;
            const QString ref = r.attributes().value("r").toString();
            XlsxCell cell;
            cell.type = r.attributes().value("t").toString();
            cell.style = r.attributes().value("s").toInt();
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v")
                    cell.value = r.readElementText();
                else if (r.isStartElement() && r.name() == u"f")
                    cell.formula = r.readElementText();
                else if (r.isStartElement() && r.name() == u"is")
                    cell.value = XlsxText(r, "is");
                else if (r.isEndElement() && r.name() == u"c")
                    break;
            }
            // Replaces the index with its text, after the loop because the value must have been
            // read; the type stays "s".
            if (cell.type == u"s")
                cell.value = shared.value(cell.value.toInt());
            static const QRegularExpression rowOf(QStringLiteral("\\d+$"));
            // The digits at the end of the reference are the row: "AB12" gives 12.
            sheet.rows = qMax(sheet.rows, rowOf.match(ref).captured().toInt());
            sheet.cells.insert(ref, cell);
        }
        // A sheet with broken XML refuses the whole workbook, rather than passing with the cells
        // read so far.
        if (r.hasError())
            return std::nullopt;
    }
    return book;
}

} // namespace kvtest
