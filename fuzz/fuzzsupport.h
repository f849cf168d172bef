#pragma once

// What the fuzz targets share: the off-screen application they run in, a scratch folder for
// the files the readers open, the data files of the source tree, and the paints the windows
// and print do with what was read.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kv {
class ReportDocument;
class Schedule;
} // namespace kv

namespace kvfuzz {

// Once, from LLVMFuzzerInitialize: the off-screen application, the C locale, the scratch
// folder. `target` names the target in failure messages.
void Start(int *argc, char ***argv, const char *target);

// A property of the reader does not hold: libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char *what);

// A path in the scratch folder.
QString ScratchFile(const QString &name);
// Writes the bytes as the file at path, replacing it.
void Put(const QString &path, const uint8_t *data, size_t size);
void Put(const QString &path, const QByteArray &bytes);

// The source tree, whose templates folder the report targets use as the program's own.
QString SourceDir();
// A file of the source tree (examples/demo.kvf, templates/CallSheet1.dfm ...).
QString SourceFile(const QString &relative);
// Opens examples/demo.kvf, a schedule with scenes, cast, days and a start date.
void OpenDemo(kv::Schedule &s);

// The board as the window shows it and as print draws it, onto a small image.
void PaintBoard(kv::Schedule &s);
// The first and the last page of a report, as the preview draws them, at a low resolution.
void PaintReport(const kv::ReportDocument &document);

// Opens the schedule file's bytes of s again; they must open and write back as the same bytes.
void CheckScheduleRoundTrip(const kv::Schedule &s);

} // namespace kvfuzz
