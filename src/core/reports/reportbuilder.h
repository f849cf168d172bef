#pragma once

// The one builder of the five template reports: the start-date check, the template found and
// loaded, the logo, the values of the report and the layout. The report dialogs, the call sheet
// window and kvtool all build through it and decide by its error code.

#include "core/reports/callsheet.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"
#include "core/scheduling/startdate.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace kv {

class Schedule;

enum class ReportKind { Breakdown, CallSheet, ShootingSchedule, Oneline, ElementSummary };

enum class ReportError {
    None,
    NeedsStartDate,      // the report needs a production start date and the schedule has none
    BadCallSheetFile,    // the call sheet file to print could not be read
    TemplateMissing,     // no template file where it was looked for
    TemplateUnreadable,  // the template file could not be read or holds no report
};

// What to build: each kind reads its own fields.
struct ReportRequest {
    // Breakdown sheets: one sheet per scene strip among these, in this order.
    std::vector<int> Strips;
    // Shooting and one-line schedules: the days.
    ScheduleRange Range;
    // Element summary: the categories, 1 to 15.
    std::set<int> Categories{1};
    // Call sheet: the sheet as it stands, or, when SheetFile is named, that file read over the
    // proposal for its own date.
    CallSheet Sheet;
    QString SheetFile;
    // Where the "templates" folder is looked for; empty: beside the running program.
    QString ProgramDir;
    // Called while the records fill (breakdown sheets and schedules).
    ReportProgress Progress;
    // Lay the filled report out into Document (as its pages are asked for); off for callers
    // that only want the values.
    bool LayOut = true;
    LayoutOptions Layout;
};

struct ReportBuild {
    ReportError Error = ReportError::None;
    // What the user is told when Error is not None.
    QString Message;
    // What the user is told of a report that was built but cut at the page limit; else empty.
    // Left empty by the layout, which happens page by page as the document is used: its Cut()
    // says so once it has been shown, printed or written to its end.
    QString Warning;
    // The template tried (empty when the build stopped before it).
    QString TemplatePath;
    Report Filled;
    ReportDocument Document;

    bool ok() const { return Error == ReportError::None; }
};

// The template file of a kind.
QString ReportTemplateName(ReportKind kind);
// The print command of the start-date gate that a kind belongs to; none for breakdown sheets.
std::optional<StartDateReport> ReportStartDateGate(ReportKind kind);
// The start-date check alone, for print commands without a template (the day out of days):
// NeedsStartDate with the gate's warning when the schedule has no start date.
ReportBuild CheckReportStartDate(const Schedule &s, StartDateReport report);

ReportBuild BuildReport(ReportKind kind, const Schedule &s, const ReportRequest &request);

} // namespace kv
