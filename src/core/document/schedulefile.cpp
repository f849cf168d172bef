/*
 * Reads and writes a schedule as text with one value per line, where only a line's position says
 * what it means. Opening checks the first line, resets the document, gathers the rest into a
 * FileContent and moves that into the schedule once it has been read whole. Saving builds the
 * complete text in memory before handing it to SaveBytesSafely. Both directions must agree on the
 * order of lines, so a change to the writer needs the same change in the reader. Status, gauge and
 * busy pointer go through the schedule's listener, and each way out switches the busy pointer off
 * again.
 */
#include "core/document/schedulefile.h"

#include "core/document/safesave.h"

#include "core/document/linereader.h"
#include "core/document/regularfile.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

QString OpenErrorMessage(const QString &path)
{
    return QStringLiteral("Error opening file ") + path
        + QStringLiteral(".\n\nThis file cannot be opened by Kelvandrossa - it may be badly "
                         "corrupted, or the system may be unstable. Try again after re-booting "
                         "the computer.");
}

QString NotFoundMessage(const QString &path)
{
    return QCoreApplication::translate("ScheduleFile", "Cannot find the file %1.").arg(path);
}

QString SaveErrorMessage(const QString &path)
{
    return QStringLiteral("Error saving file ") + path
        + QStringLiteral(". Try again using SaveAs from the file menu.");
}

namespace {

// Lines 1 to 23 hold the header, the values and the counts; the records follow.
constexpr int ValueLines = 23;

// ---------------------------------------------------------------- reading

// Everything a file holds, read before any of it reaches the document.
struct FileContent {
    std::array<QString, ValueLines + 1> lines;  // 1-based: lines 1 to 23 as read
    double zoom = 1.0;
    int lastBreakdownNo = 1;
    int holdDays = 10;
    // Both lists count from 0, while the schedule's tables count from 1; Commit shifts them by
    // one.
    std::vector<Record> strips;
    std::vector<Record> elements;
    std::array<std::array<QString, ContactValues>, ContactRows + 1> contacts;
};

// Text that is no number, or a zoom under 0.2, gives 1.0: "0.1" becomes 1.0 while "0.2" is kept.
// There is no upper limit. ParseNumber takes a comma as well as a point, which matters because
// FormatGeneral writes the system locale's separator.
double ZoomFromText(const QString &text)
{
    const std::optional<double> zoom = ParseNumber(text);
    if (!zoom || *zoom < 0.2)
        return 1.0;
    return *zoom;
}

// A record count: blanks before the number are allowed; anything else, a negative number or
// more than the table holds refuses the file.
std::optional<int> CountFromText(const QString &text, int capacity)
{
    const std::optional<int> count = ParseInt(text);
    if (!count || *count < 0 || *count > capacity)
        return std::nullopt;
    return count;
}

// Reads count records of one line per field, in field order. It returns false as soon as a line is
// missing, leaving the records partly filled. The count must already have passed CountFromText,
// since it sets the size of the allocation.
bool ReadRecords(LineReader &reader, int count, std::vector<Record> &records,
                 ScheduleListener *progress)
{
    records.resize(count);
    for (int k = 1; k <= count; ++k) {
        for (QString &field : records[k - 1]) {
            std::optional<QString> line = reader.next();
            if (!line)
                return false;
            field = std::move(*line);
        }
        // Whole percentages: the third of 8 records reports 37. A count of 0 never gets here, so
        // the division holds.
        if (progress)
            progress->progress(100 * k / count);
    }
    return true;
}

// Lines 2 to the end; line 1 has been checked.
bool ReadBody(LineReader &reader, FileContent &content, ScheduleListener &listener)
{
    for (int n = 2; n <= ValueLines; ++n) {
        std::optional<QString> line = reader.next();
        if (!line)
            return false;
        content.lines[n] = std::move(*line);
    }
    content.zoom = ZoomFromText(content.lines[13]);
    content.lastBreakdownNo = ParseIntOr(content.lines[17], 1);
    // Unreadable text gives 10, and numbers are pulled into 1 to 999: 0 becomes 1 and 5000 becomes
    // 999.
    content.holdDays = qBound(1, ParseIntOr(content.lines[18], 10), 999);
    const std::optional<int> strips = CountFromText(content.lines[22], MaxStrips);
    const std::optional<int> elements = CountFromText(content.lines[23], MaxElements);
    if (!strips || !elements)
        return false;
    // Strips come before elements in the file. Only the strips move the gauge; the elements are
    // read without a listener.
    if (!ReadRecords(reader, *strips, content.strips, &listener)
        || !ReadRecords(reader, *elements, content.elements, nullptr))
        return false;
    for (int row = 1; row <= ContactRows; ++row) {
        for (int v = 0; v < ContactValues; ++v) {
            std::optional<QString> line = reader.next();
            // The last line is mostly empty: an editor or another program that ends the file
            // without a line end after it leaves no trace of it. It counts as that empty line.
            if (!line && row == ContactRows && v == ContactValues - 1 && !reader.failed())
                line = QString();
            if (!line)
                return false;
            content.contacts[row][v] = std::move(*line);
        }
    }
    // A reader that has failed refuses the file even when each expected line arrived. Text after
    // the last contact line is not looked at.
    return !reader.failed();
}

// Moves the content into the schedule, so the content is spent afterwards. Nothing here can
// refuse: the counts were held to the table sizes when they were read.
void Commit(Schedule &s, FileContent &content)
{
    QString *const targets[] = {&s.FileVersion, &s.ProdTitle, &s.Company, &s.Producer,
                                &s.Director, &s.FirstAD, &s.ProdManager, &s.ScriptBy,
                                &s.StartDate, &s.Address, &s.LogoFile};
    int line = 2;
    for (QString *target : targets)
        *target = std::move(content.lines[line++]);
    s.Zoom = content.zoom;
    s.listener().zoomChanged();
    s.RestDayRule = std::move(content.lines[14]);
    s.Reference = std::move(content.lines[15]);
    s.PreparedBy = std::move(content.lines[16]);
    s.Holidays = std::move(content.lines[19]);
    s.LastBreakdownNo = content.lastBreakdownNo;
    s.HoldDays = content.holdDays;
    s.StripCount = static_cast<int>(content.strips.size());
    for (int k = 1; k <= s.StripCount; ++k)
        s.Strips[k] = std::move(content.strips[k - 1]);
    s.ElementCount = static_cast<int>(content.elements.size());
    for (int k = 1; k <= s.ElementCount; ++k)
        s.ElementTable[k] = std::move(content.elements[k - 1]);
    for (int row = 1; row <= ContactRows; ++row)
        s.Contacts[row] = std::move(content.contacts[row]);
}

// Ends a failed open by undoing the gauge and the busy pointer set on the way. It does not bring
// back document values that were already reset.
FileResult OpenFailed(Schedule &s, const QString &path, FileError error = FileError::Other)
{
    ScheduleListener &ui = s.listener();
    ui.statusText(0, QStringLiteral("Error opening file."));
    ui.progress(0);
    ui.busy(false);
    return {false, error == FileError::NotFound ? NotFoundMessage(path) : OpenErrorMessage(path), error};
}

// Opens the file and reads its first line; nothing of the document is touched.
FileResult OpenAndCheckHeader(Schedule &s, const QString &path, QFile &file, std::optional<LineReader> &reader)
{
    // An empty path skips this test and goes on to OpenRegularFile, so it is not reported as a
    // missing file.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        return OpenFailed(s, path, FileError::NotFound);
    if (!OpenRegularFile(file, path))
        return OpenFailed(s, path);
    reader.emplace(file);
    const std::optional<QString> header = reader->next();
    if (!header && reader->failed())
        return OpenFailed(s, path);  // unreadable, or too large to read at all
    // An empty file has no first line without the reader having failed, so it is reported as the
    // wrong type rather than as unreadable.
    if (!header || *header != FileHeader) {
        s.listener().statusText(0, QStringLiteral("Error reading file."));
        s.listener().busy(false);
        return {false, WrongTypeMessage, FileError::NotSchedule};
    }
    return {};
}

// ---------------------------------------------------------------- writing

// Appends one line. A line break inside a value would shift every later line, so it becomes
// a blank.
void AppendLine(QString &out, const QString &value)
{
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
        QString flat = value;
        // The pair goes first, so that it becomes one blank; replaced singly, its two characters
        // would leave two.
        flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
        flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
        flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += flat;
    } else {
        out += value;
    }
    out += QLatin1String("\r\n");
}

// Sets the gauge only when its whole percentage moves.
class Gauge {
public:
    Gauge(ScheduleListener *listener, int total) : m_listener(listener), m_total(total) {}
    void step()
    {
        // With 1000 records, steps 1 to 9 all give 0 percent and only the first is reported, since
        // the shown value starts at -1. A total of 0 is never divided by, as there is then no
        // record to step for.
        ++m_done;
        const int percent = 100 * m_done / m_total;
        if (m_listener && percent != m_shown)
            m_listener->progress(m_shown = percent);
    }

private:
    ScheduleListener *m_listener;
    int m_total;
    int m_done = 0;
    int m_shown = -1;
};

QByteArray FileBytes(const Schedule &s, ScheduleListener *progress)
{
    QString out;
    // A guess of eight characters per field to save reallocations; longer text still fits.
    out.reserve(4096 + (s.StripCount + s.ElementCount) * FieldCount * 8);
    const QString values[] = {FileHeader, s.FileVersion, s.ProdTitle, s.Company, s.Producer,
                              s.Director, s.FirstAD, s.ProdManager, s.ScriptBy, s.StartDate,
                              s.Address, s.LogoFile, FormatGeneral(s.Zoom), s.RestDayRule,
                              s.Reference, s.PreparedBy, QString::number(s.LastBreakdownNo),
                              QString::number(s.HoldDays), s.Holidays, QString(), QString(),
                              QString::number(s.StripCount), QString::number(s.ElementCount)};
    for (const QString &value : values)
        AppendLine(out, value);
    Gauge gauge(progress, s.StripCount + s.ElementCount);
    for (int k = 1; k <= s.StripCount; ++k, gauge.step()) {
        for (const QString &field : s.Strips[k])
            AppendLine(out, field);
    }
    for (int k = 1; k <= s.ElementCount; ++k, gauge.step()) {
        for (const QString &field : s.ElementTable[k])
            AppendLine(out, field);
    }
    for (int row = 1; row <= ContactRows; ++row) {
        for (const QString &value : s.Contacts[row])
            AppendLine(out, value);
    }
    return out.toUtf8();
}

} // namespace

// Replaces the document with the file's content. A failure up to the header check leaves the
// document as it was.
FileResult DoOpenFile(Schedule &s, const QString &path)
{
    ScheduleListener &ui = s.listener();
    ui.busy(true);
    ui.statusText(0, QStringLiteral("Opening file..."));

    // What is open stays until the file has shown itself to be a schedule.
    QFile file;
    std::optional<LineReader> reader;
    if (const FileResult checked = OpenAndCheckHeader(s, path, file, reader); !checked.ok)
        return checked;
    // From here the former document is gone: a body that cannot be read leaves the reset schedule,
    // not the earlier one.
    s.InitAll();
    FileContent content;
    if (!ReadBody(*reader, content, ui))
        return OpenFailed(s, path);
    file.close();

    Commit(s, content);
    s.SetScrolls();
    s.UpdateCaption();
    ui.statusText(0, QStringLiteral("Opened OK."));
    s.FileName = path;
    s.UpdateCaption();
    ui.progress(0);
    // Needs the strips, start date and rest day values in place, so it follows Commit.
    s.RecalcDays();
    ui.updateControls();
    ui.busy(false);
    return {};
}

// With keepModified the file is written without status texts, and the modified mark and caption
// stay as they are. The schedule's FileName is not changed in either case.
FileResult DoSaveFile(Schedule &s, const QString &path, bool keepModified)
{
    ScheduleListener &ui = s.listener();
    ui.busy(true);
    if (!keepModified)
        ui.statusText(0, QStringLiteral("Saveing file..."));
    ui.processEvents();

    const QByteArray bytes = FileBytes(s, &ui);
    if (!SaveBytesSafely(path, bytes)) {
        if (!keepModified)
            ui.statusText(0, QStringLiteral("Error saving file."));
        ui.progress(0);
        ui.busy(false);
        return {false, SaveErrorMessage(path), FileError::Other};
    }
    if (!keepModified) {
        // Reached only after a successful write, so a failed save keeps the changes marked as
        // unsaved.
        s.ClearModified();
        s.UpdateCaption();
    }
    ui.progress(0);
    if (!keepModified)
        ui.statusText(0, QStringLiteral("Saved OK."));
    ui.busy(false);
    return {};
}

// The same bytes DoSaveFile would write for this state, with no progress reported.
QByteArray ScheduleFileBytes(const Schedule &schedule)
{
    return FileBytes(schedule, nullptr);
}

} // namespace kv
