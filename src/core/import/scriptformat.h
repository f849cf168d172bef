#pragma once

#include "core/import/plaintextimport.h"
#include "core/import/screenplay.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {

// The three kinds of script file the import reads, and the choice between them.
enum class ScriptFormat { PlainText, Fountain, FinalDraft };

// By content first: XML whose root is FinalDraft is Final Draft whatever its name, and so is
// any file named .fdx (whose reader then says what is wrong with it). Fountain and formatted
// plain text look alike, so there the name decides: .fountain and .spmd are Fountain.
ScriptFormat ChooseScriptFormat(const QString &path, const QByteArray &head);

// "Error reading PATH at line N: WHY." for a damaged screenplay file.
QString ScriptReadErrorMessage(const QString &path, int line, const QString &why);
// "Error opening PATH. It is larger than 64 MB, more than any screenplay."
QString ScriptTooLargeMessage(const QString &path);

// A script file read, ready to import.
struct LoadedScript {
    ScriptFormat Format = ScriptFormat::PlainText;
    bool Ok = true;
    QString Message;      // why it could not be read, when not Ok
    QStringList Lines;    // plain text and Fountain: the file's lines; Final Draft: none
    Screenplay Script;    // Fountain and Final Draft
    ScreenplayLayout Layout;  // Final Draft: the layout the viewer shows, once it was shown
};

// Reads any of the three formats within the plain-text import's bounds on size and lines.
LoadedScript LoadScriptFile(const QString &path);

// What the import wizard's viewer shows of a loaded script: the lines of a text file, a Final
// Draft script laid out on pages of `linesPerPage` lines (its XML means little to the user).
// Only the viewer needs this; the import lays the script out for itself.
QStringList ScriptViewerLines(const LoadedScript &script, int linesPerPage);
// The same, keeping a Final Draft script's layout in it: its import at the same lines per page
// takes that layout and does not lay the script out again.
QStringList LayOutForViewer(LoadedScript &script, int linesPerPage);

// Replaces the document with the loaded script (the caller has dealt with unsaved changes).
// A script that was not read leaves the document as it was and gives its message.
ScriptImportResult ImportLoadedScript(Schedule &schedule, const LoadedScript &script,
                                      const PlainTextImportOptions &options, ImportProgress *progress = nullptr);

// Is the file a screenplay that the import reads: a Final Draft or Fountain file, or plain text
// in which the import finds a scene heading? Says why a file is no schedule.
bool IsScreenplayFile(const QString &path);

// Reads options.FileName in whichever format it is and imports it.
ScriptImportResult ImportScriptFile(Schedule &schedule, const PlainTextImportOptions &options,
                                    ImportProgress *progress = nullptr);

} // namespace kv
