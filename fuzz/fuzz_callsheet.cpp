// Fuzzes the call sheet file reader (.kvc), against the demo schedule. First as the call sheet
// window opens a file, into the sheet it shows: a bad header must leave that sheet as it was.
// Then as printing a saved sheet reads it, over the proposal for the file's own date: a sheet
// read so must write a file that reads back as the same sheet, and the report builder prints
// it through the shipped call sheet template.

#include "fuzzsupport.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/reportbuilder.h"

#include <QDateTime>

#include <cstdint>
#include <memory>

namespace {

QString g_path;
QString g_written;
std::unique_ptr<kv::Schedule> g_demo;
kv::CallSheet g_shown;  // the window's sheet: the proposal for the production's second day
QByteArray g_shownBytes;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_callsheet");
    g_path = kvfuzz::ScratchFile(QStringLiteral("sheet.kvc"));
    g_written = kvfuzz::ScratchFile(QStringLiteral("written.kvc"));
    g_demo = std::make_unique<kv::Schedule>();
    kvfuzz::OpenDemo(*g_demo);
    kv::StartCallSheet(g_shown, *g_demo, kv::ParseNumber(g_demo->StartDate).value_or(0) + 1);
    kv::ProposeCallSheet(g_shown, *g_demo);
    g_shownBytes = kv::CallSheetFileBytes(g_shown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kvfuzz::Put(g_path, data, size);
    const kv::Schedule &s = *g_demo;

    kv::CallSheet shown = g_shown;
    const kv::CallSheetFileError shownError = kv::ReadCallSheetFile(shown, s, g_path);
    if (shownError == kv::CallSheetFileError::BadHeader) {
        if (kv::CallSheetFileBytes(shown) != g_shownBytes || shown.ManualEdits != g_shown.ManualEdits)
            kvfuzz::Fail("a file with a bad header changed the sheet");
        return 0;
    }

    kv::CallSheet sheet;
    if (kv::ReadCallSheetOverProposal(sheet, s, g_path) != kv::CallSheetFileError::None)
        return 0;
    const QByteArray written = kv::CallSheetFileBytes(sheet);
    kvfuzz::Put(g_written, written);
    kv::CallSheet again;
    if (kv::ReadCallSheetOverProposal(again, s, g_written) != kv::CallSheetFileError::None)
        kvfuzz::Fail("the call sheet file written cannot be read");
    if (kv::CallSheetFileBytes(again) != written)
        kvfuzz::Fail("the call sheet read back is not the sheet written");

    kv::ReportRequest request;
    request.SheetFile = g_path;
    request.ProgramDir = kvfuzz::SourceDir();
    request.Layout.Now = QDateTime(QDate(2027, 4, 5), QTime(9, 30));
    const kv::ReportBuild build = kv::BuildReport(kv::ReportKind::CallSheet, s, request);
    if (!build.ok())
        kvfuzz::Fail("a call sheet file that reads does not print");
    kvfuzz::PaintReport(build.Document);
    return 0;
}
