#pragma once

// The record builders of the template reports: each fills a loaded template with the values of
// its report, field by field and record by record, from the open schedule. Widget-free, so the
// dialogs, kvtool and the tests fill the same way.

#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

namespace kv {

class Report;
class Schedule;

// Called with the strip number being worked on (the dialogs' progress bar).
using ReportProgress = std::function<void(int strip)>;

// A line break inside a value.
inline const QString ReportLineBreak = QStringLiteral("\r\n");

// ---------------------------------------------------------------- breakdown sheets

// The entry of a scene strip in the dialog's list: BreakdownNo - Location  Synopsis.
QString BreakdownListEntry(const Schedule &s, int strip);
// The scene strips of the board, in board order: the list's strips.
std::vector<int> SceneStrips(const Schedule &s);
// Every strip in board order: the strips of "All".
std::vector<int> AllStrips(const Schedule &s);
// One sheet per scene strip of the list, in its order; other strips add nothing.
void FillBreakdownSheets(Report &report, const Schedule &s, const std::vector<int> &strips,
                         const ReportProgress &progress = {});

// ---------------------------------------------------------------- shooting and one-line schedules

struct ScheduleRange {
    bool All = true;     // else production days From to To (1-based)
    int From = 1;
    int To = 1;
    bool ShootingDaysOnly = true;
};

// N, the number of production days: ProductionDay of the last strip (0 without strips).
int ProductionDays(const Schedule &s);
// The label beside the range: "(N production days)".
QString ProductionDaysLabel(const Schedule &s);
// The template of the chosen type.
QString ScheduleTemplateName(bool oneline);
// The three element columns of a scene, each a text of lines ended by line breaks.
QStringList ScheduleElementColumns(const Schedule &s, int strip);
void FillSchedule(Report &report, const Schedule &s, const ScheduleRange &range,
                  const ReportProgress &progress = {});

// ---------------------------------------------------------------- element summary

// One record per element of a ticked category (1 to 15) that some strip carries.
void FillElementSummary(Report &report, const Schedule &s, const std::set<int> &categories);

// ---------------------------------------------------------------- shared

// Address and other comma texts as lines separated by line breaks.
QString CommaTextLines(const QString &commaText);
// The date StartDate + day in the short and the long date format of the locale, and in the
// board's pattern.
QString ShortDateOf(const Schedule &s, double day);
QString LongDateOf(const Schedule &s, double day);
QString BoardDateOf(const Schedule &s, double day);
// A title in double quotes; nothing for no title, rather than empty quotes.
QString QuotedTitle(const QString &title);

// The loaded template's fields in template order with their values, as JSON:
// {"template": "<file name>", "fields": {"<name>": ["v1", ...], ...}}.
QByteArray ReportValuesJson(Report &report);

} // namespace kv
