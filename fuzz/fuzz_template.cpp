// Fuzzes the report template reader: the bytes are the template file of one of the five
// reports, in the templates folder beside a program, and the report builder loads it, puts the
// demo schedule's logo in its images and fills and lays it out from the demo schedule, as the
// report dialogs print. The report is the one the template's first object names (Breakdown,
// CallSheet, ElementSummary, Oneline, ShootSch, as in the shipped files); for any other name
// the input's size picks it. Then kvtool's value list is written (it must be JSON) and the
// first and last pages painted, as the preview does.

#include "fuzzsupport.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/reportbuilder.h"
#include "core/reports/reportrecords.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QRegularExpression>

#include <array>
#include <cstdint>
#include <memory>

namespace {

QString g_templates;
std::unique_ptr<kv::Schedule> g_demo;
kv::ReportRequest g_request;

struct Kind {
    const char *Name;  // the report object's name in the shipped template
    kv::ReportKind Report;
};
constexpr std::array<Kind, 5> Kinds{{{"Breakdown", kv::ReportKind::Breakdown},
                                     {"CallSheet", kv::ReportKind::CallSheet},
                                     {"ShootSch", kv::ReportKind::ShootingSchedule},
                                     {"Oneline", kv::ReportKind::Oneline},
                                     {"ElementSummary", kv::ReportKind::ElementSummary}}};

kv::ReportKind KindOf(const QByteArray &text)
{
    static const QRegularExpression root(QStringLiteral("^\\s*object\\s+(\\w+)\\s*:"),
                                         QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QString name = root.match(QString::fromUtf8(text.left(4096))).captured(1);
    for (const Kind &k : Kinds)
        if (name.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0)
            return k.Report;
    return Kinds[size_t(text.size()) % Kinds.size()].Report;
}

// The call sheet of the first day that has scenes, as the call sheet window proposes it.
kv::CallSheet FirstDaySheet(const kv::Schedule &s)
{
    const double start = kv::ParseNumber(s.StartDate).value_or(0);
    kv::CallSheet sheet;
    for (int day = 0; day < 60; ++day) {
        kv::StartCallSheet(sheet, s, start + day);
        kv::ProposeCallSheet(sheet, s);
        if (!sheet.Scenes.isBlank())
            return sheet;
    }
    kvfuzz::Fail("the demo schedule has no scenes in its first days");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_template");
    const QString program = kvfuzz::ScratchFile(QStringLiteral("program"));
    g_templates = QDir(program).filePath(QStringLiteral("templates"));
    if (!QDir().mkpath(g_templates))
        kvfuzz::Fail("cannot make the templates folder");

    g_demo = std::make_unique<kv::Schedule>();
    kvfuzz::OpenDemo(*g_demo);
    QImage logo(8, 6, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    g_demo->LogoFile = kvfuzz::ScratchFile(QStringLiteral("logo.png"));
    if (!logo.save(g_demo->LogoFile))
        kvfuzz::Fail("cannot write the logo");

    g_request.Strips = kv::SceneStrips(*g_demo);
    g_request.Categories = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    g_request.Sheet = FirstDaySheet(*g_demo);
    g_request.ProgramDir = program;
    g_request.Layout.Now = QDateTime(QDate(2027, 4, 5), QTime(9, 30));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const kv::ReportKind kind = KindOf(text);
    kvfuzz::Put(QDir(g_templates).filePath(kv::ReportTemplateName(kind)), data, size);
    kv::ReportBuild build = kv::BuildReport(kind, *g_demo, g_request);
    // A refused template names itself in its error ("Breakdown1.dfm(12): ...").
    if (!build.ok()) {
        if (build.Error != kv::ReportError::TemplateUnreadable || build.Message.isEmpty()
            || !build.Filled.errorText().startsWith(kv::ReportTemplateName(kind)))
            kvfuzz::Fail("a template was refused with the wrong error or without a message");
        return 0;
    }

    QJsonParseError error;
    QJsonDocument::fromJson(kv::ReportValuesJson(build.Filled), &error);
    if (error.error != QJsonParseError::NoError)
        kvfuzz::Fail("the report's value list is not JSON");
    kvfuzz::PaintReport(build.Document);
    return 0;
}
