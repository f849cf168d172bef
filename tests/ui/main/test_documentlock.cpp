// The lock beside the open schedule through the window: taken on opening, gone on closing,
// moved by Save As; a schedule another program has open is opened read-only after the
// question, and Save then goes to Save As. And File > Export > Workbook (xlsx)...

#include "support/mainfixture.h"

#include "core/exchange/documentlock.h"
#include "core/exchange/workbook.h"
#include "core/exchange/xlsxpackage.h"
#include "ui/widgets/statusbar.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QSysInfo>

#include <sys/wait.h>
#include <unistd.h>

using kv::Answer;
using kv::LockState;
using kv::MsgButtons;
using kv::MsgKind;

namespace {

class LockCommands : public kvtest::MainWindowFixture {
protected:
    // Another user's lock on file, from another host.
    QByteArray lockByOther(const QString &file)
    {
        const kv::LockOwner owner{.Name = "Jane Doe", .User = "jdoe", .Host = "studio-3", .Time = "04.01.2027 09:30"};
        const QByteArray line = kv::LockLine(owner);
        kvtest::writeFile(kv::LockFilePath(file), line);
        return line;
    }
    LockState state(const QString &file) const { return kv::InspectLock(file).State; }
    bool locked(const QString &file) const { return QFileInfo::exists(kv::LockFilePath(file)); }
};

TEST_F(LockCommands, TheLockFollowsTheOpenSchedule)
{
    start();
    const QString a = makeFile("a.kvf", 2);
    const QString b = makeFile("b.kvf", 3);
    ASSERT_TRUE(files().openFile(a));
    EXPECT_EQ(state(a), LockState::Ours);
    EXPECT_FALSE(window->windowTitle().contains("read-only"));

    ASSERT_TRUE(files().openFile(b));  // Open of another closes the first
    EXPECT_FALSE(locked(a));
    EXPECT_EQ(state(b), LockState::Ours);

    const QString c = path("c.kvf");
    questions.fileNames = {c};
    EXPECT_EQ(files().saveAs(), kv::SaveOutcome::Saved);  // the lock moves to the new name
    EXPECT_FALSE(locked(b));
    EXPECT_EQ(state(c), LockState::Ours);

    action("New1")->trigger();
    EXPECT_FALSE(locked(c));

    ASSERT_TRUE(files().openFile(a));
    EXPECT_TRUE(window->close());  // closing the window closes the schedule
    EXPECT_FALSE(locked(a));
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(LockCommands, ScheduleOpenElsewhereOpensReadOnlyAfterTheQuestion)
{
    start();
    const QString before = makeFile("before.kvf", 1);
    ASSERT_TRUE(files().openFile(before));
    const QString shared = makeFile("shared.kvf", 4, "Harbour Lights");
    const QByteArray theirs = lockByOther(shared);
    const QString question = "shared.kvf is open by Jane Doe on studio-3 since 04.01.2027 09:30.\nOpen it read-only?";
    EXPECT_EQ(kv::LockedScheduleQuestion(shared, *kv::ParseLockLine(theirs)), question);

    // No: nothing opens, the schedule open before stays with its lock.
    questions.answers = {Answer::No};
    EXPECT_FALSE(files().openFile(shared));
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, question);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(schedule.FileName, before);
    EXPECT_EQ(state(before), LockState::Ours);

    // Yes: read-only, their lock kept, ours of the schedule before gone.
    questions.asked.clear();
    questions.answers = {Answer::Yes};
    ASSERT_TRUE(files().openFile(shared));
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(schedule.FileName, shared);
    EXPECT_EQ(schedule.StripCount, 4);
    EXPECT_TRUE(files().readOnly());
    EXPECT_TRUE(window->windowTitle().endsWith(" (read-only)")) << window->windowTitle().toStdString();
    EXPECT_EQ(kvtest::readFile(kv::LockFilePath(shared)), theirs);
    EXPECT_FALSE(locked(before));

    // Save goes to Save As; cancelled, nothing is written.
    const QByteArray file = kvtest::readFile(shared);
    modify();
    questions.fileTitles.clear();
    questions.fileNames = {};
    action("Save1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Save file"});
    EXPECT_EQ(kvtest::readFile(shared), file);

    // Save As onto the schedule they have open is refused; to another name it saves, locks that
    // one and is no longer read-only.
    questions.asked.clear();
    questions.fileNames = {shared};
    EXPECT_EQ(files().saveAs(), kv::SaveOutcome::Failed);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text,
              "shared.kvf is open by Jane Doe on studio-3 since 04.01.2027 09:30.\nSave the schedule under another name.");
    EXPECT_EQ(kvtest::readFile(shared), file);
    const QString mine = path("mine.kvf");
    questions.fileNames = {mine};
    EXPECT_EQ(files().saveAs(), kv::SaveOutcome::Saved);
    EXPECT_FALSE(files().readOnly());
    EXPECT_FALSE(window->windowTitle().contains("read-only"));
    EXPECT_EQ(state(mine), LockState::Ours);
    EXPECT_EQ(kvtest::readFile(kv::LockFilePath(shared)), theirs);
}

TEST_F(LockCommands, AStaleLockIsTakenOverWithoutAQuestion)
{
    start();
    const QString file = makeFile("stale.kvf", 2);
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const kv::LockOwner owner{
        .Name = "", .User = "me", .Host = QSysInfo::machineHostName(), .Time = "01.01.2027 08:00", .Pid = gone};
    kvtest::writeFile(kv::LockFilePath(file), kv::LockLine(owner));
    ASSERT_EQ(state(file), LockState::Stale);
    ASSERT_TRUE(files().openFile(file));
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_FALSE(files().readOnly());
    EXPECT_EQ(state(file), LockState::Ours);
}

// ---------------------------------------------------------------- the workbook

TEST_F(LockCommands, WorkbookItemWritesTheWorkbookToTheChosenFile)
{
    kv::MainOptions options = defaultOptions();
    options.FileArgument = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");
    start(options);
    const QString out = path("demo ünï.xlsx");
    questions.fileNames = {out};
    action("Workbookxlsx1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Export workbook"});
    EXPECT_EQ(questions.fileFilters, QStringList{"Workbook (*.xlsx);;All files (*.*)"});
    EXPECT_EQ(questions.fileSuffixes, QStringList{"xlsx"});
    const std::optional<kvtest::Xlsx> book = kvtest::ReadXlsx(kvtest::readFile(out));
    ASSERT_TRUE(book.has_value());
    ASSERT_TRUE(book->sheet(kv::WorkbookStripsSheet));
    EXPECT_EQ(book->sheet(kv::WorkbookStripsSheet)->rows, schedule.StripCount + 1);
    EXPECT_EQ(window->statusPanels()->panelText(0), "Exported OK.");
    EXPECT_FALSE(schedule.Modified);
    EXPECT_TRUE(questions.asked.isEmpty());

    // Into a folder: the error, and the folder stays.
    QDir().mkdir(path("adir"));
    questions.fileNames = {path("adir")};
    action("Workbookxlsx1")->trigger();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_TRUE(questions.asked[0].text.contains(path("adir")));
    EXPECT_EQ(window->statusPanels()->panelText(0), "Error exporting file.");
    EXPECT_TRUE(QFileInfo(path("adir")).isDir());
}

} // namespace
