#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {
class Schedule;
}

namespace kvtool {

// Exit statuses: 0 done, 1 the input was refused, 2 a usage error.
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

QString UsageText();
// Prints the message (if any) and the usage text to stderr; returns ExitUsage.
int UsageError(const QString &message);
// Prints a message to stderr.
void PrintError(const QString &message);
// Writes bytes to standard output and flushes them; on a failure (a full disk, a closed pipe,
// a file-size limit) prints "COMMAND: cannot write to standard output" and returns ExitRefused.
int WriteStandardOutput(const QByteArray &bytes, const QString &command);

// "--lines-per-page N" of the script commands: N from 1 to 99 into value; else the message
// "COMMAND: --lines-per-page takes ...".
QString ParseLinesPerPage(const QString &command, const QString &text, int &value);

// Opens a schedule as the program's Open does; on refusal prints the program's message.
bool OpenInput(kv::Schedule &schedule, const QString &path);

int RunRecalc(const QStringList &args);
int RunBoard(const QStringList &args);
int RunImport(const QStringList &args);
int RunSort(const QStringList &args);
int RunConform(const QStringList &args);
int RunExport(const QStringList &args);
int RunDod(const QStringList &args);
int RunReport(const QStringList &args);
int RunRevise(const QStringList &args);
int RunCalendar(const QStringList &args);
int RunConflicts(const QStringList &args);
int RunOptimise(const QStringList &args);

} // namespace kvtool
