#include "core/reports/reportbuilder.h"

#include "core/document/schedule.h"
#include "core/reports/templates.h"

#include <QFileInfo>

namespace kv {

namespace {

QString TemplateError(ReportKind kind, const QString &path)
{
    // No default label, so a compiler that checks enum switches can point out a kind added later;
    // the return below the switch serves ElementSummary.
    switch (kind) {
    case ReportKind::Breakdown: return BreakdownTemplateError(path);
    case ReportKind::CallSheet: return CallSheetTemplateError(path);
    case ReportKind::ShootingSchedule:
    case ReportKind::Oneline: return ScheduleTemplateError(path);
    case ReportKind::ElementSummary: break;
    }
    return ElementSummaryTemplateError();
}

// Takes the build by value so that what is already set, such as TemplatePath, goes out together
// with the error.
ReportBuild Failed(ReportBuild build, ReportError error, const QString &message)
{
    build.Error = error;
    build.Message = message;
    return build;
}

// The sheet to print: the one given, or the file read over its proposal.
ReportBuild PrepareCallSheet(const Schedule &s, const ReportRequest &request, CallSheet &sheet)
{
    if (request.SheetFile.isEmpty()) {
        sheet = request.Sheet;
        return {};
    }
    // On an error BuildReport returns before Fill, so whatever the sheet holds by then is not
    // printed.
    const CallSheetFileError error = ReadCallSheetOverProposal(sheet, s, request.SheetFile);
    if (error != CallSheetFileError::None)
        return Failed({}, ReportError::BadCallSheetFile, CallSheetFileMessage(error, request.SheetFile));
    return {};
}

void Fill(ReportKind kind, Report &report, const Schedule &s, const ReportRequest &request, const CallSheet &sheet)
{
    switch (kind) {
    case ReportKind::Breakdown:
        FillBreakdownSheets(report, s, request.Strips, request.Progress);
        return;
    case ReportKind::CallSheet:
        FillCallSheet(report, s, sheet);
        return;
    case ReportKind::ShootingSchedule:
    case ReportKind::Oneline:
        FillSchedule(report, s, request.Range, request.Progress);
        return;
    case ReportKind::ElementSummary:
        FillElementSummary(report, s, request.Categories);
        return;
    }
}

} // namespace

QString ReportTemplateName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Breakdown: return BreakdownTemplate;
    case ReportKind::CallSheet: return CallSheetTemplate;
    case ReportKind::ShootingSchedule: return ShootingScheduleTemplate;
    case ReportKind::Oneline: return OnelineTemplate;
    case ReportKind::ElementSummary: break;
    }
    return ElementSummaryTemplate;
}

std::optional<StartDateReport> ReportStartDateGate(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Breakdown: return std::nullopt;
    case ReportKind::CallSheet: return StartDateReport::CallSheet;
    case ReportKind::ShootingSchedule:
    case ReportKind::Oneline: return StartDateReport::ShootingSchedule;
    case ReportKind::ElementSummary: break;
    }
    return StartDateReport::ElementSummary;
}

ReportBuild CheckReportStartDate(const Schedule &s, StartDateReport report)
{
    const QString warning = StartDateWarning(s, report);
    if (warning.isEmpty())
        return {};
    return Failed({}, ReportError::NeedsStartDate, warning);
}

ReportBuild BuildReport(ReportKind kind, const Schedule &s, const ReportRequest &request)
{
    if (const std::optional<StartDateReport> gate = ReportStartDateGate(kind)) {
        ReportBuild checked = CheckReportStartDate(s, *gate);
        if (!checked.ok())
            return checked;
    }
    CallSheet sheet;
    if (kind == ReportKind::CallSheet) {
        ReportBuild prepared = PrepareCallSheet(s, request, sheet);
        if (!prepared.ok())
            return prepared;
    }
    ReportBuild build;
    build.TemplatePath = TemplatePath(ReportTemplateName(kind), request.ProgramDir);
    if (!build.Filled.LoadTemplate(build.TemplatePath)) {
        const ReportError error = QFileInfo::exists(build.TemplatePath) ? ReportError::TemplateUnreadable
                                                                        : ReportError::TemplateMissing;
        const QString message = TemplateError(kind, build.TemplatePath);
        return Failed(std::move(build), error, message);
    }
    // A logo that cannot be read leaves the images empty.
    build.Filled.LoadLogo(s.LogoFile);
    Fill(kind, build.Filled, s, request, sheet);
    // Laid out as its pages are asked for: the preview shows the first at once, a PDF or printer
    // gets each page as it is laid out. Whether it is cut at the page limit is known once it
    // has been laid out to its end: the preview and the print job tell the user then.
    if (request.LayOut)
        build.Document = build.Filled.LayOutLazily(request.Layout);
    return build;
}

} // namespace kv
