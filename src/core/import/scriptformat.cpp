/*
 * Picks the reader for a script file, loads the file into a LoadedScript and passes that on to the
 * viewer or the import. LoadScriptFile chooses the format from the name and the first bytes, then
 * runs that format's reader; failures come back as Ok false with a message. Plain text is imported
 * from its lines, the other two formats from the parsed Screenplay. LayOutForViewer can store a
 * layout in the LoadedScript, which ImportLoadedScript later hands to the screenplay import.
 */
#include "core/import/scriptformat.h"

#include "core/document/regularfile.h"
#include "core/document/schedule.h"
#include "core/import/fdx.h"
#include "core/import/fountain.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kv {

namespace {

constexpr qint64 HeadBytes = 64 * 1024;

QString Suffix(const QString &path)
{
    // Only the last extension counts, in small letters: "Draft.v2.FDX" gives "fdx".
    return QFileInfo(path).suffix().toLower();
}

// Text has no NUL bytes; a file with them is a program, a picture, a word processor file...
bool HasBinaryData(const QByteArray &bytes)
{
    return bytes.contains('\0');
}

} // namespace

ScriptFormat ChooseScriptFormat(const QString &path, const QByteArray &head)
{
    const QString suffix = Suffix(path);
    // Tested before the Fountain names, so Final Draft XML in a file named .fountain still goes to
    // the Final Draft reader.
    if (suffix == QLatin1String("fdx") || LooksLikeFdx(head))
        return ScriptFormat::FinalDraft;
    if (suffix == QLatin1String("fountain") || suffix == QLatin1String("spmd"))
        return ScriptFormat::Fountain;
    return ScriptFormat::PlainText;
}

QString ScriptReadErrorMessage(const QString &path, int line, const QString &why)
{
    QString reason = why.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);  // the XML reader's own texts end with one
    // One arg call fills all three places together, so a "%2" within the path is left as it is.
    return QStringLiteral("Error reading %1 at line %2: %3.").arg(path, QString::number(line), reason);
}

QString ScriptTooLargeMessage(const QString &path)
{
    return QStringLiteral("Error opening %1. It is larger than %2 MB, more than any screenplay.")
        .arg(path)
        .arg(MaxScriptBytes >> 20);
}

LoadedScript LoadScriptFile(const QString &path)
{
    LoadedScript loaded;
    // Empties whatever was read so far, so that a refused script carries only its format and
    // message.
    const auto refuse = [&loaded](const QString &message) {
        loaded.Ok = false;
        loaded.Message = message;
        loaded.Lines.clear();
        loaded.Script = Screenplay{};
        return loaded;
    };
    QByteArray head;
    const QFileInfo info(path);
    {
        // The inner block closes this file before the chosen reader opens the path again. If it
        // does not open, head stays empty and a format is still chosen.
        QFile file;
        if (OpenRegularFile(file, path))
            head = file.read(HeadBytes);
    }
    loaded.Format = ChooseScriptFormat(path, head);

    switch (loaded.Format) {
    case ScriptFormat::PlainText: {
        ScriptText text = ReadScriptFile(path);
        loaded.Ok = text.Ok;
        loaded.Message = text.Message;
        loaded.Lines = std::move(text.Lines);
        return loaded;
    }
    case ScriptFormat::Fountain: {
        // A path that is no regular file skips the size test and is left to ReadScriptFile, whose
        // message is then passed on.
        if (info.isFile() && info.size() > MaxScriptBytes)
            return refuse(ScriptTooLargeMessage(path));
        const QString notFountain = QStringLiteral("this is not a Fountain text file");
        if (HasBinaryData(head))
            return refuse(ScriptReadErrorMessage(path, 1, notFountain));
        ScriptText text = ReadScriptFile(path);
        if (!text.Ok)
            return refuse(text.Message);
        // The head was only the start: a NUL further on is binary data all the same.
        for (qsizetype i = 0; i < text.Lines.size(); ++i) {
            if (text.Lines[i].contains(QChar(0)))
                return refuse(ScriptReadErrorMessage(path, int(i + 1), notFountain));
        }
        // The parser needs the lines, so they are moved into the result only after it has run.
        loaded.Script = ParseFountain(text.Lines);
        loaded.Lines = std::move(text.Lines);
        return loaded;
    }
    case ScriptFormat::FinalDraft: {
        if (!info.isFile())
            return refuse(ScriptOpenErrorMessage(path));
        if (info.size() > MaxScriptBytes)
            return refuse(ScriptTooLargeMessage(path));
        QFile file;
        if (!OpenRegularFile(file, path))
            return refuse(ScriptOpenErrorMessage(path));
        // The size was checked, but the file may grow while it is read.
        // No more than the file holds (and one byte to see it grew): read() reserves what it is asked.
        const QByteArray data = file.read(std::min<qint64>(file.size(), MaxScriptBytes) + 1);
        // The read returns at most one byte more than the limit, and that byte is enough to refuse
        // the file.
        if (data.size() > MaxScriptBytes)
            return refuse(ScriptTooLargeMessage(path));
        FdxResult fdx = ParseFdx(data);
        if (!fdx.Ok)
            return refuse(ScriptReadErrorMessage(path, fdx.ErrorLine, fdx.Error));
        loaded.Script = std::move(fdx.Script);
        return loaded;
    }
    }
    return loaded;
}

QStringList ScriptViewerLines(const LoadedScript &script, int linesPerPage)
{
    if (script.Format == ScriptFormat::FinalDraft && script.Ok)
        return LayOutScreenplay(script.Script, linesPerPage, true).Text;
    return script.Lines;
}

QStringList LayOutForViewer(LoadedScript &script, int linesPerPage)
{
    if (script.Format != ScriptFormat::FinalDraft || !script.Ok)
        return script.Lines;
    // The text is returned from the stored layout, so what the viewer shows and what the import
    // may take over are the same pages.
    script.Layout = LayOutScreenplay(script.Script, linesPerPage, true);
    return script.Layout.Text;
}

bool IsScreenplayFile(const QString &path)
{
    const LoadedScript script = LoadScriptFile(path);
    if (!script.Ok)
        return false;
    // For Fountain and Final Draft a successful load is enough; only plain text is searched for a
    // heading.
    if (script.Format != ScriptFormat::PlainText)
        return true;
    // The whole file is searched for NULs before any heading is accepted, because a heading may
    // stand ahead of the first one.
    for (const QString &line : script.Lines) {
        if (line.contains(QChar(0)))
            return false;  // a binary file that happens to hold a heading
    }
    for (const QString &line : script.Lines) {
        QString s = CleanLine(line);
        // One line is enough: in capitals throughout and with an interior/exterior token that
        // TakeIntExt accepts.
        if (IsCapitalLine(s) && TakeIntExt(s))
            return true;
    }
    return false;
}

ScriptImportResult ImportLoadedScript(Schedule &schedule, const LoadedScript &script,
                                      const PlainTextImportOptions &options, ImportProgress *progress)
{
    // Returns before any import starts, so the counts are those of the schedule the user already
    // has.
    if (!script.Ok)
        return {ImportOutcome::Unread, script.Message, schedule.StripCount, schedule.ElementCount};
    if (script.Format == ScriptFormat::PlainText)
        return ImportPlainTextLines(schedule, script.Lines, options, progress);
    // The layout is passed even if none was made; its LinesPerPage is then still 0, the mark of an
    // empty layout.
    return ImportScreenplay(schedule, script.Script, options, progress, &script.Layout);
}

ScriptImportResult ImportScriptFile(Schedule &schedule, const PlainTextImportOptions &options,
                                    ImportProgress *progress)
{
    // The script loaded here was never shown in the viewer, so it brings no ready layout.
    return ImportLoadedScript(schedule, LoadScriptFile(options.FileName), options, progress);
}

} // namespace kv
