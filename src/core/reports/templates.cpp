/*
 * Builds the path a report template is loaded from and the messages shown when a load fails; three
 * of the messages share one wording that names the path tried.
 */
#include "core/reports/templates.h"

#include "core/document/datadirs.h"

#include <QCoreApplication>
#include <QDir>

namespace kv {

// Only puts the path together; whether the file exists shows when it is loaded.
QString TemplatePath(const QString &fileName, const QString &programDir)
{
    const QString dir = programDir.isEmpty() ? DataDir(QStringLiteral("templates"))
                                              : DataDir(QStringLiteral("templates"), programDir);
    return QDir(dir).filePath(fileName);
}

namespace {

QString LoadError(const QString &what, const QString &path)
{
    // Both values go in with one arg call, so a percent sign in the path is not taken for a
    // placeholder.
    return QStringLiteral("Could not load %1 template file (%2). Please try re-installing Kelvandrossa.")
        .arg(what, QDir::toNativeSeparators(path));
}

} // namespace

QString CallSheetTemplateError(const QString &path)
{
    return LoadError(QStringLiteral("call sheet"), path);
}

QString BreakdownTemplateError(const QString &path)
{
    return LoadError(QStringLiteral("breakdown sheet"), path);
}

QString ScheduleTemplateError(const QString &path)
{
    return LoadError(QStringLiteral("schedule"), path);
}

QString ElementSummaryTemplateError()
{
    return QStringLiteral("Could not load element summary sheet template file. Please try re-installing Kelvandrossa.");
}

} // namespace kv
