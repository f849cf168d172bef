// Fuzzes the call sheet file reader (.kvc), against the demo schedule. First as the call sheet
// window opens a file, into the sheet it shows: a bad header must leave that sheet as it was.
// Then as kvtool does, into the proposal for the file's own date; a sheet read so must write a
// file that reads back as the same sheet, and it is filled into the call sheet template, laid
// out and painted.

#include "fuzzsupport.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/report.h"

#include <QDateTime>

#include <cstdint>
#include <memory>

namespace {

QString g_path;
QString g_written;
std::unique_ptr<kv::Schedule> g_demo;
kv::CallSheet g_shown;  // the window's sheet: the proposal for the production's first day
QByteArray g_shownBytes;
kv::Report g_template;

kv::CallSheet Proposal(double date)
{
    kv::CallSheet sheet;
    kv::StartCallSheet(sheet, *g_demo, date);
    kv::ProposeCallSheet(sheet, *g_demo);
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_callsheet");
    g_path = kvfuzz::ScratchFile(QStringLiteral("sheet.kvc"));
    g_written = kvfuzz::ScratchFile(QStringLiteral("written.kvc"));
    g_demo = std::make_unique<kv::Schedule>();
    kvfuzz::OpenDemo(*g_demo);
    g_shown = Proposal(kv::ParseNumber(g_demo->StartDate).value_or(0) + 1);
    g_shownBytes = kv::CallSheetFileBytes(g_shown);
    if (!g_template.LoadTemplate(kvfuzz::SourceFile(QStringLiteral("templates/CallSheet1.dfm"))))
        kvfuzz::Fail("cannot load templates/CallSheet1.dfm");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kvfuzz::Put(g_path, data, size);
    const kv::Schedule &s = *g_demo;

    kv::CallSheet shown = g_shown;
    const QString shownError = kv::OpenCallSheetFile(shown, s, g_path);
    if (shownError == kv::CallSheetBadHeaderError(g_path)) {
        if (kv::CallSheetFileBytes(shown) != g_shownBytes || shown.ManualEdits != g_shown.ManualEdits)
            kvfuzz::Fail("a file with a bad header changed the sheet");
        return 0;
    }

    kv::CallSheet probe;
    kv::OpenCallSheetFile(probe, s, g_path);
    kv::CallSheet sheet = Proposal(probe.Date);
    if (!kv::OpenCallSheetFile(sheet, s, g_path).isEmpty())
        return 0;

    const QByteArray written = kv::CallSheetFileBytes(sheet);
    kvfuzz::Put(g_written, written);
    kv::CallSheet again = Proposal(sheet.Date);
    if (!kv::OpenCallSheetFile(again, s, g_written).isEmpty())
        kvfuzz::Fail("the call sheet file written cannot be read");
    if (kv::CallSheetFileBytes(again) != written)
        kvfuzz::Fail("the call sheet read back is not the sheet written");

    kv::Report report = g_template;
    kv::FillCallSheet(report, s, sheet);
    kvfuzz::PaintReport(report.Layout({.Now = QDateTime(QDate(2027, 4, 5), QTime(9, 30))}));
    return 0;
}
