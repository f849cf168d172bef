#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv {

class Schedule;

// The schedule as CSV for spreadsheets: RFC 4180 (fields quoted only where they must be,
// inner quotes doubled, records ended by CR LF, line breaks inside a field as LF), UTF-8
// without a byte order mark.

// One field as it goes into a record. A field that a spreadsheet would take for a formula
// (starting with "=", "+", "-", "@", a tab or a CR) gets a leading apostrophe, so a schedule
// from elsewhere cannot make the spreadsheet run anything.
QString CsvField(const QString &text);
// The fields joined into one record, without its line end.
QString CsvRecord(const QStringList &fields);

// The strips table: a header, then one record per strip in board order.
QStringList StripsCsvHeader();
QByteArray StripsCsv(const Schedule &s);
// The same records as fields before quoting (the workbook's strips sheet), strip 1 first.
std::vector<QStringList> StripsRecords(const Schedule &s);

// The element table: a header, then one record per element in table order.
QStringList ElementsCsvHeader();
QByteArray ElementsCsv(const Schedule &s);
std::vector<QStringList> ElementsRecords(const Schedule &s);

// Writes the bytes through a temporary file beside path, so a failed export leaves any old
// file whole. Empty when done, else the message for the user.
QString WriteCsvFile(const QString &path, const QByteArray &bytes);
QString CsvWriteErrorMessage(const QString &path);

} // namespace kv
