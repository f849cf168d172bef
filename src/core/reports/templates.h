#pragma once

#include <QString>

namespace kv {

// The five report templates that ship beside the programs (in the "templates" folder the
// build puts next to them).
inline const QString BreakdownTemplate = QStringLiteral("Breakdown1.dfm");
inline const QString CallSheetTemplate = QStringLiteral("CallSheet1.dfm");
inline const QString ShootingScheduleTemplate = QStringLiteral("ShootSch1.dfm");
inline const QString OnelineTemplate = QStringLiteral("Oneline1.dfm");
inline const QString ElementSummaryTemplate = QStringLiteral("ElementSummary1.dfm");

// Where a template is looked for: the "templates" folder beside the running program, or
// beside programDir when one is given.
QString TemplatePath(const QString &fileName, const QString &programDir = QString());

// The messages of a failed load; path is the path that was tried.
QString CallSheetTemplateError(const QString &path);
QString BreakdownTemplateError(const QString &path);
QString ScheduleTemplateError(const QString &path);
QString ElementSummaryTemplateError();

} // namespace kv
