/*
 * Writes fuzz input to a scratch file, loads it as a script and imports it into an empty schedule,
 * ending the run through Fail at the first broken rule. ImportLoaded holds the checks and also
 * takes a script loaded elsewhere. A progress object watches the order of the import's callbacks
 * while it runs; the result is then compared with the schedule, which is round-tripped and
 * painted.
 */
#include "scriptimport.h"

#include "fuzzsupport.h"

#include "core/document/schedule.h"
#include "core/import/screenplay.h"

namespace kvfuzz {

namespace {

// The wizard's progress bar: told the line count first, then lines in order within it.
class CheckedProgress : public kv::ImportProgress {
public:
    void started(int lineCount) override
    {
        if (m_count >= 0)
            Fail("the import was started twice");
        if (lineCount < 0)
            Fail("the import started with a negative line count");
        m_count = lineCount;
    }
    void lineDone(int line) override
    {
        if (m_count < 0)
            Fail("a line was reported before the import started");
        if (line <= m_last || line >= m_count)
            Fail("a line reported out of order or beyond the line count");
        m_last = line;
    }

private:
    // -1 means not started, so a count of 0 still registers as a start.
    int m_count = -1;
    int m_last = -1;
};

// Where the screenplay's paragraphs fall: one first line each, in order, none past the end.
void CheckLayout(const kv::Screenplay &script, int linesPerPage)
{
    const kv::ScreenplayLayout layout = kv::LayOutScreenplay(script, linesPerPage);
    if (layout.FirstLine.size() != script.Paragraphs.size())
        Fail("the layout does not place every paragraph");
    int previous = 0;
    for (int line : layout.FirstLine) {
        // Equal neighbours pass, and so does a line equal to EndLine; starting from 0 also rejects
        // a negative first line.
        if (line < previous || line > layout.EndLine)
            Fail("a paragraph is laid out before the one above it or past the end");
        previous = line;
    }
}

} // namespace

int LinesPerPageFor(size_t size)
{
    // Size 0 gives MinLinesPerPage, and sizes that differ by MaxLinesPerPage give the same value.
    return kv::MinLinesPerPage + int(size % kv::MaxLinesPerPage);
}

kv::LoadedScript ImportScriptBytes(const uint8_t *data, size_t size, const QString &fileName)
{
    const QString path = ScratchFile(fileName);
    Put(path, data, size);
    const int linesPerPage = LinesPerPageFor(size);
    const kv::LoadedScript loaded = kv::LoadScriptFile(path);
    // A properly refused script returns normally from here, so callers must check Ok themselves.
    ImportLoaded(loaded, linesPerPage);
    return loaded;
}

void ImportLoaded(const kv::LoadedScript &loaded, int linesPerPage)
{
    kv::PlainTextImportOptions options;
    options.LinesPerPage = linesPerPage;
    if (!loaded.Ok && loaded.Message.isEmpty())
        Fail("a script was refused without a message");
    if (loaded.Ok && loaded.Format != kv::ScriptFormat::PlainText)
        CheckLayout(loaded.Script, options.LinesPerPage);
    // As the wizard's viewer shows it (a Final Draft script laid out): only it must not fail.
    (void)kv::ScriptViewerLines(loaded, linesPerPage);

    kv::Schedule s;
    CheckedProgress progress;
    // Runs for a refused script too, to prove that the import then leaves the schedule empty.
    const kv::ScriptImportResult result = kv::ImportLoadedScript(s, loaded, options, &progress);
    if (!loaded.Ok) {
        if (result.Outcome != kv::ImportOutcome::Unread || s.StripCount != 0 || s.ElementCount != 0)
            Fail("a script that was not read changed the schedule");
        return;
    }
    if (result.Outcome == kv::ImportOutcome::Unread)
        Fail("a script that was read was not imported");
    // Done and an empty message must go together; either one without the other fails.
    if ((result.Outcome == kv::ImportOutcome::Done) != result.Message.isEmpty())
        Fail("a whole import gave a message, or a broken-off one none");
    if (result.Strips != s.StripCount || result.Elements != s.ElementCount)
        Fail("the import's counts are not the schedule's");
    if (s.StripCount > kv::MaxStrips || s.ElementCount > kv::MaxElements)
        Fail("more records than the tables hold");
    // Comes before PaintBoard, which takes the schedule non-const, so the round trip sees it as
    // the import left it.
    CheckScheduleRoundTrip(s);
    PaintBoard(s);
}

} // namespace kvfuzz
