/*
 * Checks how a schedule is turned into its line-based file and read back, and what happens when
 * either step fails. Most tests build a file from lists of lines, write it to a temporary folder,
 * open it over a filled schedule and then look at the tables, the returned result and what the
 * listener was told. A file has 23 head lines, then 20 lines for each strip and element, then 200
 * contact lines, and the two counts in the head decide where each part starts. Refusals differ by
 * stage: before the header is accepted the open schedule stays, afterwards it is emptied.
 */
#include "core/document/schedulefile.h"

#include "core/document/linereader.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kv;

namespace {

// The writer ends each line with this pair. The reader also takes a lone LF or a lone CR.
const QByteArray CRLF = "\r\n";

// The 223 lines of the empty schedule, written out line by line.
QStringList EmptyFileLines()
{
    // An index in this list is the line number less one, and the tests use these indexes to patch
    // single lines.
    QStringList lines;
    lines << FileHeader << "1.0";
    for (int i = 0; i < 10; ++i)
        lines << "";  // title to logo
    // Indexes 12 to 22: zoom, rest day rule, reference, prepared by, last breakdown number, hold
    // days, holidays, two empty lines, then the strip count and the element count. That makes 2 +
    // 10 + 11 = 23 head lines.
    lines << "1" << "" << "" << "" << "0" << "10" << "" << "" << "" << "0" << "0";
    // 50 contact rows of 4 values each, which brings the total to 223.
    for (int i = 0; i < 200; ++i)
        lines << "";
    return lines;
}

// The ending also follows the last line. Tests that need a file without it chop it off afterwards.
QByteArray JoinLines(const QStringList &lines, const QByteArray &ending = CRLF)
{
    QByteArray out;
    for (const QString &line : lines)
        out += line.toUtf8() + ending;
    return out;
}

// A file put together line by line: the 23 head lines, records and contacts.
struct FileLines {
    // Starts as the head of the empty schedule, so a test only sets the lines it cares about, such
    // as index 2 for the title.
    QStringList head = EmptyFileLines().mid(0, 23);
    QList<QStringList> strips;
    QList<QStringList> elements;
    QStringList contacts = QStringList(QList<QString>(200));

    // With setCounts the lines at 21 and 22 are overwritten with the real numbers of records.
    // Passing false keeps what the test put there, which is how wrong or oddly written counts get
    // into a file.
    QStringList lines(bool setCounts = true) const
    {
        // Works on a copy, so the counts filled in here never end up in head itself.
        QStringList h = head;
        if (setCounts) {
            h[21] = QString::number(strips.size());
            h[22] = QString::number(elements.size());
        }
        QStringList out = h;
        for (const QStringList &r : strips)
            out << r;
        for (const QStringList &r : elements)
            out << r;
        return out << contacts;
    }
    QByteArray bytes(bool setCounts = true) const { return JoinLines(lines(setCounts)); }
};

// Builds one record of FieldCount lines from pairs of field index and text. Fields not named stay
// empty but still take up a line, because the reader finds fields by position alone.
QStringList Fields(std::initializer_list<std::pair<int, QString>> set)
{
    QStringList r = QStringList(QList<QString>(FieldCount));
    for (const auto &[n, v] : set)
        r[n] = v;
    return r;
}

// A scene with element 1 assigned. Files built with it usually hold one element record as well,
// but the reader does not insist on that.
QStringList SceneFields(const QString &sceneNo, const QString &pages)
{
    return Fields({{StripField::SceneNo, sceneNo}, {StripField::DayNight, "D"},
                   {StripField::IntExt, "I"}, {StripField::Pages, pages},
                   {StripField::StripType, "1"}, {StripField::Elements, "1"}});
}

QStringList ElementFields(const QString &name)
{
    return Fields({{ElementField::Description, name}, {ElementField::Category, "1"},
                   {ElementField::ShowOnBoard, "1"}, {ElementField::ElementID, "1"}});
}

// Records what the file routines tell the window, in order.
class Listener : public kvtest::RecordingListener {
public:
    // Holds each value in the order it came, where the base class's lastProgress keeps only the
    // latest.
    QList<int> progressValues;
    int zoomChanges = 0;
    // Goes up by one for busy(true) and down by one for busy(false). Zero after a call shows that
    // the two were paired, on the error paths too.
    int busyDepth = 0;
    void progress(int p) override
    {
        // The base class has to see the call as well, or lastProgress would stop following.
        RecordingListener::progress(p);
        progressValues << p;
    }
    void zoomChanged() override { ++zoomChanges; }
    void busy(bool on) override { busyDepth += on ? 1 : -1; }
};

class ScheduleFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so nothing
        // is written to a folder that does not exist.
        ASSERT_TRUE(m_dir.isValid());
        s.setListener(&ui);
        s.InitAll();
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the full path, so that writing a file and opening it fit in one expression.
    QString put(const QString &name, const QByteArray &bytes) const
    {
        kvtest::writeFile(path(name), bytes);
        return path(name);
    }

    // A schedule with something in it, as a previous document that opening must replace.
    void FillPrevious()
    {
        // This adds to the schedule and does not reset it. A second call without InitAll or a
        // successful or emptying open in between would give two strips, and ExpectPreviousDocument
        // would fail on its count of 1.
        s.ProdTitle = "Previous";
        kvtest::addScene(s, "1");
        kvtest::addElement(s, "OLD", 1, "1");
        s.FileName = path("previous.kvf");
        s.Zoom = 1.3;
    }

    // What FillPrevious made, untouched.
    void ExpectPreviousDocument()
    {
        EXPECT_EQ(s.ProdTitle, "Previous");
        EXPECT_EQ(s.StripCount, 1);
        EXPECT_EQ(s.ElementCount, 1);
        EXPECT_EQ(s.element(1, ElementField::Description), "OLD");
        EXPECT_EQ(s.FileName, path("previous.kvf"));
        EXPECT_EQ(s.Zoom, 1.3);
        EXPECT_EQ(ui.busyDepth, 0);
    }

    // The state after a file got past its header and was then refused. Contacts are not looked at
    // here, since resetting a schedule keeps them.
    void ExpectEmptyDocument()
    {
        EXPECT_EQ(s.StripCount, 0);
        EXPECT_EQ(s.ElementCount, 0);
        EXPECT_EQ(s.ProdTitle, "");
        EXPECT_EQ(s.FileName, "");
        EXPECT_EQ(s.Zoom, 1.0);
        EXPECT_EQ(s.LastBreakdownNo, 0);
        EXPECT_FALSE(s.Modified);
        EXPECT_EQ(ui.busyDepth, 0);
    }

    // Members are destroyed in reverse order: the schedule goes first, then the listener it points
    // to, and last the folder with its files.
    QTemporaryDir m_dir;
    Listener ui;
    Schedule s;
};

// ---------------------------------------------------------------- writing

TEST_F(ScheduleFileTest, EmptyScheduleIsTheListed223Lines)
{
    // The expected bytes come from the hand-written list and not from the writer, so a shifted or
    // dropped line cannot cancel itself out.
    const QByteArray expected = JoinLines(EmptyFileLines());
    EXPECT_EQ(ScheduleFileBytes(s), expected);
    ASSERT_TRUE(DoSaveFile(s, path("empty.kvf")).ok);
    EXPECT_EQ(kvtest::readFile(path("empty.kvf")), expected);
}

TEST_F(ScheduleFileTest, WriterPutsEveryValueOnItsLine)
{
    // Each value gets a text of its own, so two lines that changed places would be noticed even
    // though the number of lines is right.
    s.FileVersion = "1.0";
    s.ProdTitle = "Title";
    s.Company = "Company";
    s.Producer = "Producer";
    s.Director = "Director";
    s.FirstAD = "AD";
    s.ProdManager = "PM";
    s.ScriptBy = "Writer";
    s.StartDate = "46482";
    s.Address = "\"1 High St\",Town";
    s.LogoFile = "/tmp/logo.jpg";
    s.Zoom = 0.8;
    s.RestDayRule = "D67";
    s.Reference = "Ref";
    s.PreparedBy = "Me";
    s.LastBreakdownNo = 7;
    s.HoldDays = 12;
    // The count and the record are set directly, without the insert methods, so that all 20 fields
    // hold exactly the texts given here.
    s.StripCount = 1;
    s.Strips[1] = Record{};
    for (int f = 0; f < FieldCount; ++f)
        s.Strips[1][f] = QStringLiteral("s%1").arg(f);
    s.ElementCount = 1;
    for (int f = 0; f < FieldCount; ++f)
        s.ElementTable[1][f] = QStringLiteral("e%1").arg(f);
    // Rows count from 1, so row 0 of the table never reaches the file.
    for (int row = 1; row <= ContactRows; ++row)
        for (int v = 0; v < ContactValues; ++v)
            s.Contacts[row][v] = QStringLiteral("c%1.%2").arg(row).arg(v);

    // The three empty lines after the hold days are the holidays, unset here, and the two lines
    // that hold no value. The two "1" lines at the end are the record counts.
    QStringList expected = {FileHeader, "1.0", "Title", "Company", "Producer", "Director", "AD",
                            "PM", "Writer", "46482", "\"1 High St\",Town", "/tmp/logo.jpg",
                            "0.8", "D67", "Ref", "Me", "7", "12", "", "", "", "1", "1"};
    for (int f = 0; f < FieldCount; ++f)
        expected << QStringLiteral("s%1").arg(f);
    for (int f = 0; f < FieldCount; ++f)
        expected << QStringLiteral("e%1").arg(f);
    for (int row = 1; row <= ContactRows; ++row)
        for (int v = 0; v < ContactValues; ++v)
            expected << QStringLiteral("c%1.%2").arg(row).arg(v);
    EXPECT_EQ(ScheduleFileBytes(s), JoinLines(expected));
}

TEST_F(ScheduleFileTest, ZoomIsWrittenInGeneralFormat)
{
    // No padding zeros are written: 1.0 gives "1" and 1.25 gives "1.25".
    const struct {
        double zoom;
        const char *line;
    } cases[] = {{1.0, "1"}, {0.8, "0.8"}, {1.25, "1.25"}, {0.6, "0.6"}, {1.4, "1.4"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        s.Zoom = c.zoom;
        // Splitting at LF leaves the CR on each piece, which is why the expected text ends in one.
        const QList<QByteArray> lines = ScheduleFileBytes(s).split('\n');
        EXPECT_EQ(lines[12], QByteArray(c.line) + "\r");
    }
}

TEST_F(ScheduleFileTest, LineBreakInsideAValueBecomesABlank)
{
    // A break written as it stands would read back as an extra line and push each later value one
    // line down, counts and records included.
    s.ProdTitle = "Two\nlines";
    // A CR LF pair turns into one blank, while the two separate LFs in the element's info further
    // down turn into two.
    s.Address = "a\r\nb";
    kvtest::addScene(s, "1");
    s.strip(1, StripField::Synopsis) = "He runs.\rShe follows.";
    kvtest::addElement(s, "Gun", 5, "1");
    s.element(1, ElementField::Info) = "x\n\ny";
    s.Contacts[50][3] = "last\n";

    const QByteArray bytes = ScheduleFileBytes(s);
    // Every line ends in CR LF and there are exactly 223 + 20 x 2 of them.
    EXPECT_EQ(bytes.count("\r\n"), 263);
    EXPECT_EQ(bytes.count('\r'), 263);
    EXPECT_EQ(bytes.count('\n'), 263);

    // This schedule has no listener, so opening has to work without one.
    Schedule back;
    ASSERT_TRUE(DoOpenFile(back, put("breaks.kvf", bytes)).ok);
    EXPECT_EQ(back.ProdTitle, "Two lines");
    EXPECT_EQ(back.Address, "a b");
    EXPECT_EQ(back.strip(1, StripField::Synopsis), "He runs. She follows.");
    EXPECT_EQ(back.element(1, ElementField::Info), "x  y");
    EXPECT_EQ(back.Contacts[50][3], "last ");
}

TEST_F(ScheduleFileTest, SaveMarksUnmodifiedAndReports)
{
    kvtest::addScene(s, "1");
    // The test sets the name itself, so the caption and the saved path can be compared with it.
    s.FileName = path("saved.kvf");
    s.SetModified();
    ASSERT_TRUE(s.Modified);

    const FileResult r = DoSaveFile(s, s.FileName);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(ui.panels[0], "Saved OK.");
    EXPECT_EQ(ui.panels[3], "");
    EXPECT_EQ(ui.caption, s.Caption());
    // The progress display ends at 0, not at 100, once the work is done.
    EXPECT_EQ(ui.lastProgress, 0);
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(kvtest::readFile(s.FileName), ScheduleFileBytes(s));
}

TEST_F(ScheduleFileTest, AutosaveLeavesModifiedStatusAndCaption)
{
    kvtest::addScene(s, "1");
    s.SetModified();
    // Marker texts are put in first, so that any write to the status panel or the caption during
    // the autosave would be seen.
    ui.panels[0] = "Autosaving...";
    ui.caption = "unchanged";

    // The third argument makes this an autosave: the file is written in full, but the schedule
    // still counts as modified and does not take over the path as its file name.
    ASSERT_TRUE(DoSaveFile(s, path("autosave.kvf"), true).ok);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(ui.panels[0], "Autosaving...");
    EXPECT_EQ(ui.panels[3], "Modified");
    EXPECT_EQ(ui.caption, "unchanged");
    EXPECT_EQ(s.FileName, "");
    EXPECT_EQ(kvtest::readFile(path("autosave.kvf")), ScheduleFileBytes(s));
}

TEST_F(ScheduleFileTest, SaveReplacesALongerFileWhole)
{
    // The old file is far longer than the new contents. Writing over its start without cutting it
    // off would leave a tail of x bytes.
    const QString target = put("old.kvf", QByteArray(100000, 'x'));
    ASSERT_TRUE(DoSaveFile(s, target).ok);
    EXPECT_EQ(kvtest::readFile(target), JoinLines(EmptyFileLines()));
}

TEST_F(ScheduleFileTest, ProgressFollowsStripsThenElements)
{
    for (int i = 0; i < 3; ++i)
        kvtest::addScene(s, "1");
    kvtest::addElement(s, "A", 1, "1");
    ui.progressValues.clear();
    ASSERT_TRUE(DoSaveFile(s, path("p.kvf")).ok);
    // Three strips and one element make four records, so each one adds 25 per cent, and the
    // closing 0 resets the display.
    EXPECT_EQ(ui.progressValues, QList<int>({25, 50, 75, 100, 0}));

    ui.progressValues.clear();
    ASSERT_TRUE(DoOpenFile(s, path("p.kvf")).ok);
    // Opening reports on the strips alone: 1 of 3 gives 33 and 2 of 3 gives 66, both rounded down.
    // The element adds no value of its own.
    EXPECT_EQ(ui.progressValues, QList<int>({33, 66, 100, 0}));
}

// ---------------------------------------------------------------- save errors

TEST_F(ScheduleFileTest, SaveErrorsReportAndKeepModified)
{
    QDir(m_dir.path()).mkdir("adir");
    // A folder, a file in a folder that does not exist, and an empty path. The message quotes the
    // target as given, so for the empty path nothing stands in its place.
    const QString cases[] = {path("adir"), path("missing/sub/x.kvf"), QString()};
    for (const QString &target : cases) {
        SCOPED_TRACE(target.toStdString());
        s.SetModified();
        // Status and progress are set to other values first, so that results left over from the
        // case before cannot satisfy the checks.
        ui.panels[0].clear();
        ui.lastProgress = 50;
        const FileResult r = DoSaveFile(s, target);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Error saving file " + target + ". Try again using SaveAs from the file menu.");
        EXPECT_EQ(ui.panels[0], "Error saving file.");
        EXPECT_EQ(ui.lastProgress, 0);
        EXPECT_TRUE(s.Modified);
        EXPECT_EQ(ui.busyDepth, 0);
    }
    EXPECT_TRUE(QFileInfo(path("adir")).isDir());
}

// A write that fails part-way (here: the file size limit) must leave the old file as it was.
TEST_F(ScheduleFileTest, FailedWriteLeavesOldFileWhole)
{
    const QByteArray old = "OLD CONTENT\r\n";
    const QString target = put("keep.kvf", old);
    // Each scene takes 20 lines of at least 2 bytes. Together with the 223 fixed lines that is at
    // least 2000 + 446 = 2446 bytes, more than the limit of 2048 set below.
    for (int i = 0; i < 50; ++i)
        kvtest::addScene(s, "1");

    // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error that the save routine can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult r = DoSaveFile(s, target);
    // Restored before any check runs, because the limit holds for the whole process and would also
    // hit test output written to a file and the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, SaveErrorMessage(target));
    EXPECT_EQ(kvtest::readFile(target), old);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"keep.kvf"}));
}

// The kind of thing at a path, the path itself not followed if it is a link.
static mode_t KindAt(const QString &path)
{
    struct stat st {};
    // 0 matches none of the S_IF kinds compared with below, so a path that has vanished cannot
    // pass for the right kind.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

// Saving replaces regular files only: a pipe, a folder or a socket (or a link to one) is left
// as it was, where replacing it would break what uses it (a device node most of all).
TEST_F(ScheduleFileTest, SaveRefusesToReplaceWhatIsNotAFile)
{
    // The system calls below need the path in the file system's own encoding, not as a QString.
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("adir"));
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket"));
    // sun_path is a short fixed array. The strict comparison leaves room for the closing zero
    // byte, and a long temporary path stops the test before the copy.
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    qstrcpy(address.sun_path, socketPath.constData());
    // Binding is what creates the socket's entry in the folder. The descriptor stays open until
    // all cases have run.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
    ASSERT_TRUE(QFile::link(path("adir"), path("link-to-dir")));

    const struct {
        const char *name;
        mode_t kind;
    } cases[] = {
        {"fifo", S_IFIFO}, {"adir", S_IFDIR}, {"socket", S_IFSOCK},
        {"link-to-fifo", S_IFLNK}, {"link-to-dir", S_IFLNK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path(c.name);
        // Checked before saving too, so that a failed set-up is not mistaken for a target that was
        // replaced.
        ASSERT_EQ(KindAt(target), c.kind);
        s.SetModified();
        const FileResult r = DoSaveFile(s, target);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, SaveErrorMessage(target));
        EXPECT_EQ(ui.panels[0], "Error saving file.");
        EXPECT_TRUE(s.Modified);
        EXPECT_EQ(KindAt(target), c.kind);
    }
    close(sock);
    // For links the loop compared only the link itself, so the pipe behind one of them is looked
    // at again here, along with where that link points.
    EXPECT_EQ(KindAt(path("fifo")), mode_t(S_IFIFO));
    EXPECT_EQ(QFile::symLinkTarget(path("link-to-fifo")), path("fifo"));
    // Nothing was left beside them.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"adir", "fifo", "link-to-dir", "link-to-fifo", "socket"}));
}

// A link to a schedule is saved through: the file it names gets the new contents, the link stays.
TEST_F(ScheduleFileTest, SaveThroughALinkReplacesTheFileItNames)
{
    QDir(m_dir.path()).mkdir("real");
    const QString real = put("real/show.kvf", "OLD CONTENT\r\n");
    ASSERT_TRUE(QFile::link(real, path("link.kvf")));
    kvtest::addScene(s, "1");
    const FileResult r = DoSaveFile(s, path("link.kvf"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Replacing the link with a regular file would also give the right contents at this path, so
    // the kind of entry and its target are checked as well as the bytes.
    EXPECT_EQ(KindAt(path("link.kvf")), mode_t(S_IFLNK));
    EXPECT_EQ(QFile::symLinkTarget(path("link.kvf")), real);
    EXPECT_EQ(kvtest::readFile(real), ScheduleFileBytes(s));
}

// ---------------------------------------------------------------- reading

TEST_F(ScheduleFileTest, SaveAndReopenKeepsEveryField)
{
    s.ProdTitle = "Round trip";
    s.Address = JoinCommaText({"1 Quay Rd", "Port Elm"});
    s.StartDate = "46482";
    s.RestDayRule = "D67";
    s.Zoom = 1.2;
    s.HoldDays = 5;
    kvtest::addScene(s, "1.375", "N", "E", "12A");
    s.LastBreakdownNo = 33;
    kvtest::addDivider(s);
    kvtest::addBanner(s, "Move", "1");
    kvtest::addElement(s, "Hero", 1, "1");
    // Fields without a name in the program must survive the trip as well, and so must the blanks
    // around a value.
    s.strip(1, 12) = "reserved 12";
    s.strip(1, 13) = "  spaced  ";
    s.element(1, 5) = "reserved 5";
    s.element(1, 19) = "reserved 19";
    s.Contacts[1] = {"Producer", "Ann", "555 0100", "fourth"};
    s.Contacts[50][3] = "end";
    // Opening runs the day calculation. Running it before the snapshot as well keeps calculated
    // fields from showing up as differences.
    s.RecalcDays();
    Schedule before;
    before.CopyTablesFrom(s);
    ASSERT_TRUE(DoSaveFile(s, path("rt.kvf")).ok);

    // The call and wrap times have no line in the file. They are changed here to show that opening
    // brings back the defaults and does not keep the previous document's times.
    s.UnitCall = "9:30 am";
    s.WrapTime = "11:00 pm";
    // Contacts do have lines, so this change must be undone by opening the file.
    s.Contacts[1][1] = "changed";
    ASSERT_TRUE(DoOpenFile(s, path("rt.kvf")).ok);

    for (int i = 1; i <= before.StripCount; ++i)
        EXPECT_EQ(s.Strips[i], before.Strips[i]) << "strip " << i;
    EXPECT_EQ(s.StripCount, before.StripCount);
    EXPECT_EQ(s.ElementCount, 1);
    EXPECT_EQ(s.ElementTable[1], before.ElementTable[1]);
    EXPECT_EQ(s.Contacts, before.Contacts);
    EXPECT_EQ(s.ProdTitle, "Round trip");
    EXPECT_EQ(s.Address, before.Address);
    EXPECT_EQ(s.StartDate, "46482");
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_EQ(s.Zoom, 1.2);
    EXPECT_EQ(s.LastBreakdownNo, 33);
    EXPECT_EQ(s.HoldDays, 5);
    EXPECT_EQ(s.UnitCall, "8:00 am");
    EXPECT_EQ(s.CostumeCall, "7:45 am");
    EXPECT_EQ(s.MakeupCall, "7:00 am");
    EXPECT_EQ(s.WrapTime, "6:00 pm");
    EXPECT_EQ(ScheduleFileBytes(s), kvtest::readFile(path("rt.kvf")));
}

TEST_F(ScheduleFileTest, OpenSetsNameStatusAndStaysUnmodified)
{
    FileLines f;
    f.head[2] = "My Film";
    // Scene, divider, scene to begin with. The loop below puts four more dividers after the first
    // scene, which makes five shooting days before the second scene.
    f.strips << SceneFields("1", "1") << Fields({{StripField::StripType, "2"}})
             << SceneFields("2", "1");
    f.head[13] = "D67";
    f.head[9] = "46482";  // a Monday: the rule puts two rest days after Friday's divider
    for (int i = 0; i < 4; ++i)
        f.strips.insert(1, Fields({{StripField::StripType, "2"}}));
    f.elements << ElementFields("Hero");
    const QString file = put("ok.kvf", f.bytes());

    // Title, records, file name and zoom of this earlier document must all give way to those of
    // the file.
    FillPrevious();
    const FileResult r = DoOpenFile(s, file);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(s.FileName, file);
    EXPECT_EQ(ui.caption, "Kelvandrossa - My Film  (" + file + ") ");
    EXPECT_EQ(ui.panels[0], "Opened OK.");
    EXPECT_EQ(ui.lastProgress, 0);
    EXPECT_EQ(ui.busyDepth, 0);
    // The calculation has just added two strips, yet the schedule still counts as unmodified after
    // opening.
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(ui.panels[3], "");
    // The day calculation ran: five dividers, then Saturday and Sunday rest days.
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "2", "2", "2", "2", "3", "3", "1"}));
    // The file left this field of the divider empty. The 1 comes from the calculation: the first
    // day holds one scene of one page.
    EXPECT_EQ(s.strip(2, StripField::Pages), "1");
    EXPECT_EQ(s.ElementCount, 1);
    EXPECT_EQ(s.element(1, ElementField::Description), "Hero");
}

TEST_F(ScheduleFileTest, ZoomLine)
{
    const struct {
        const char *line;
        // 0.2 is the smallest value kept. Anything below it, such as 0.19 or -1, and any text that
        // is not a number gives 1.0. A comma counts as a decimal point, so "0,8" is 0.8.
        double zoom;
    } cases[] = {{"0.1", 1.0}, {"abc", 1.0}, {"0.2", 0.2}, {"", 1.0}, {"0.19", 1.0},
                 {"-1", 1.0}, {"1.4", 1.4}, {"0,8", 0.8}, {"1.25", 1.25}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        FileLines f;
        f.head[12] = c.line;
        // Reset for each case, so that the notification has to come from this particular open.
        ui.zoomChanges = 0;
        ASSERT_TRUE(DoOpenFile(s, put("z.kvf", f.bytes())).ok);
        EXPECT_DOUBLE_EQ(s.Zoom, c.zoom);
        EXPECT_GE(ui.zoomChanges, 1);
    }
}

TEST_F(ScheduleFileTest, BreakdownNumberAndHoldDaysLines)
{
    // An unreadable breakdown number becomes 1 and unreadable hold days become 10. Hold days that
    // can be read are then limited to 1 to 999: -4 gives 1 and 1000 gives 999. "99999999999" does
    // not fit an int, so it counts as unreadable and gives 10, not 999.
    const struct {
        const char *line17;
        const char *line18;
        int lastBreakdownNo;
        int holdDays;
    } cases[] = {
        {"", "", 1, 10},      {"abc", "x", 1, 10},   {"42", "25", 42, 25}, {" 7", " 3", 7, 3},
        {"5", "0", 5, 1},     {"5", "-4", 5, 1},     {"5", "1", 5, 1},     {"5", "999", 5, 999},
        {"5", "1000", 5, 999}, {"5", "99999999999", 5, 10}, {"3.5", "2.5", 1, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.line17) + " / " + c.line18);
        FileLines f;
        f.head[16] = c.line17;
        f.head[17] = c.line18;
        ASSERT_TRUE(DoOpenFile(s, put("n.kvf", f.bytes())).ok);
        EXPECT_EQ(s.LastBreakdownNo, c.lastBreakdownNo);
        EXPECT_EQ(s.HoldDays, c.holdDays);
    }
}

// Line 19 holds the holidays, element field 9 the dates an element is not available: both
// come back as they stand, valid or not, and the file is written back to the same bytes.
TEST_F(ScheduleFileTest, HolidaysLineAndUnavailableFieldSurviveOpenAndSave)
{
    // Lists, ranges, free text, dates out of order, stray blanks and a 30 February: the file code
    // carries all of them as plain text and leaves judging them to others.
    const char *const values[] = {
        "", "2027-04-05,2027-12-25", "2027-04-07..2027-04-09,2027-04-20", "Easter Monday",
        "2027-12-25,2027-04-05", " 2027-04-05 , ", "2027-02-30",
    };
    for (const char *holidays : values) {
        for (const char *unavailable : values) {
            SCOPED_TRACE(std::string(holidays) + " / " + unavailable);
            FileLines f;
            f.head[18] = holidays;
            QStringList hero = ElementFields("Hero");
            hero[ElementField::Unavailable] = unavailable;
            f.elements << hero;
            const QByteArray bytes = f.bytes();
            ASSERT_TRUE(DoOpenFile(s, put("h.kvf", bytes)).ok);
            EXPECT_EQ(s.Holidays, QString::fromLatin1(holidays));
            EXPECT_EQ(s.element(1, ElementField::Unavailable), QString::fromLatin1(unavailable));
            // Comparing the whole file also shows that neither value was tidied up and that no
            // neighbouring line moved.
            EXPECT_EQ(ScheduleFileBytes(s), bytes);
        }
    }
    s.InitAll();
    EXPECT_EQ(s.Holidays, "");
    s.Holidays = "2027-04-05";
    EXPECT_EQ(ScheduleFileBytes(s).split('\n')[18], "2027-04-05\r");
}

TEST_F(ScheduleFileTest, LinesAreTakenWholeWhateverTheLineEnding)
{
    FileLines f;
    f.head[2] = "  Padded title  ";
    f.head[14] = "\tTabbed";
    f.strips << SceneFields(" 12A ", "2");
    f.elements << ElementFields("Hero ");
    // Index 199 is 49 * 4 + 3, so this is the last value of row 50, the very last line of the
    // file.
    f.contacts[199] = "last value";
    for (const QByteArray &ending : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(ending.toHex().toStdString());
        ASSERT_TRUE(DoOpenFile(s, put("e.kvf", JoinLines(f.lines(), ending))).ok);
        EXPECT_EQ(s.ProdTitle, "  Padded title  ");
        EXPECT_EQ(s.Reference, "\tTabbed");
        EXPECT_EQ(s.strip(1, StripField::SceneNo), " 12A ");
        EXPECT_EQ(s.element(1, ElementField::Description), "Hero ");
        EXPECT_EQ(s.Contacts[50][3], "last value");
    }
    // The last line may go without an ending; lines after the contacts are not read.
    QByteArray bytes = f.bytes();
    // Removes the final CR LF, so the last line ends where the file ends.
    bytes.chop(2);
    ASSERT_TRUE(DoOpenFile(s, put("e.kvf", bytes)).ok);
    EXPECT_EQ(s.Contacts[50][3], "last value");
    ASSERT_TRUE(DoOpenFile(s, put("e.kvf", f.bytes() + "trailing\r\nlines\r\n")).ok);
    EXPECT_EQ(s.Contacts[50][3], "last value");
}

// Editors and other programs may end a file without a line end after its last line; when that
// line is empty (no contact in row 50), the file then ends with the line end before it.
TEST_F(ScheduleFileTest, AnEmptyLastLineWithoutItsLineEndIsRead)
{
    FileLines f;
    f.head[2] = "Edited by hand";
    f.strips << SceneFields("1", "1");
    // Index 198 is the third value of row 50. The fourth stays empty, so the last line has no
    // bytes of its own.
    f.contacts[198] = "third value";
    for (const QByteArray &ending : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(ending.toHex().toStdString());
        QByteArray bytes = JoinLines(f.lines(), ending);
        bytes.chop(ending.size());  // the empty last line's own line end
        FillPrevious();
        const FileResult r = DoOpenFile(s, put("edited.kvf", bytes));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(s.ProdTitle, "Edited by hand");
        EXPECT_EQ(s.StripCount, 1);
        EXPECT_EQ(s.Contacts[50][2], "third value");
        EXPECT_EQ(s.Contacts[50][3], "");
        EXPECT_EQ(s.FileName, path("edited.kvf"));
        // Saved again, it has its line end.
        ASSERT_TRUE(DoSaveFile(s, path("saved.kvf")).ok);
        const QByteArray saved = kvtest::readFile(path("saved.kvf"));
        // The writer does not carry the gap over: the saved file has all 243 line ends, whatever
        // ending the file that was read used.
        EXPECT_EQ(saved.count("\r\n"), f.lines().size());
        EXPECT_TRUE(saved.endsWith("third value\r\n\r\n"));
    }
}

// A CR LF split over two reads of the file is still one line ending.
TEST_F(ScheduleFileTest, LineEndingsAcrossReadBoundaries)
{
    const int before = static_cast<int>(FileHeader.size()) + 2 + 3 + 2;  // header and "1.0"
    // Moves the end of the title across byte 65536. When it falls at 65535, the CR is the last
    // byte of the first 64 KiB and the LF the first byte after it.
    for (int size = 65530 - before; size <= 65540 - before; ++size) {
        FileLines f;
        f.head[2] = QString(size, 'T');
        f.head[3] = "Company";
        f.strips << SceneFields("1", "1");
        ASSERT_TRUE(DoOpenFile(s, put("big.kvf", f.bytes())).ok) << size;
        ASSERT_EQ(s.ProdTitle.size(), size);
        // If the pair were taken as two line ends, an empty line would slip in here and Company
        // would come out empty.
        ASSERT_EQ(s.Company, "Company") << size;
        ASSERT_EQ(s.StripCount, 1) << size;
    }
}

TEST_F(ScheduleFileTest, CountsWithLeadingBlanksAndFullTablesAreRead)
{
    FileLines f;
    f.strips << SceneFields("1", "1");
    // Blanks in front of a count are accepted. The file is built with false so that these texts
    // are not replaced by the plain numbers.
    f.head[21] = "  1";
    f.head[22] = " 0";
    ASSERT_TRUE(DoOpenFile(s, put("b.kvf", f.bytes(false))).ok);
    EXPECT_EQ(s.StripCount, 1);

    // Counts equal to the table sizes, 1000 strips and 500 elements, are still valid. The last
    // record of each table is checked because an error of one would show there first.
    FileLines full;
    for (int i = 0; i < MaxStrips; ++i)
        full.strips << SceneFields(QString::number(i + 1), "1");
    for (int i = 0; i < MaxElements; ++i)
        full.elements << ElementFields(QStringLiteral("E%1").arg(i + 1));
    ASSERT_TRUE(DoOpenFile(s, put("full.kvf", full.bytes())).ok);
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(s.ElementCount, MaxElements);
    EXPECT_EQ(s.strip(MaxStrips, StripField::SceneNo), "1000");
    EXPECT_EQ(s.element(MaxElements, ElementField::Description), "E500");
}

TEST_F(ScheduleFileTest, Windows1252LinesAreReadAndWrittenBackAsUtf8)
{
    QByteArray bytes = JoinLines(EmptyFileLines());
    // Each piece keeps its CR, so the replacement lines have to bring one along to keep the line
    // endings whole.
    QList<QByteArray> lines = bytes.split('\n');
    // Here the byte E9 is followed by a blank, which is not valid UTF-8, so the line is read as
    // Windows-1252. The choice is made line by line, as the valid UTF-8 line after it shows.
    lines[2] = "Caf\xE9 \x93Noir\x94\r";  // Windows-1252
    lines[3] = "Soci\xC3\xA9t\xC3\xA9\r";      // UTF-8 on the next line of the same file
    // These bytes lie between 80 and 9F, where Windows-1252 has printable characters and Latin-1
    // has control codes. Reading them as Latin-1 would lose the euro sign.
    lines[4] = "\x80 \x8A \x9F\r";
    bytes = lines.join('\n');
    ASSERT_TRUE(DoOpenFile(s, put("w.kvf", bytes)).ok);
    EXPECT_EQ(s.ProdTitle, QString::fromUtf8("Café “Noir”"));
    EXPECT_EQ(s.Company, QString::fromUtf8("Société"));
    EXPECT_EQ(s.Producer, QString::fromUtf8("€ Š Ÿ"));

    ASSERT_TRUE(DoSaveFile(s, path("w2.kvf")).ok);
    const QList<QByteArray> out = kvtest::readFile(path("w2.kvf")).split('\n');
    // Saving uses UTF-8 throughout: the single byte E9 comes back as C3 A9, and the line that was
    // UTF-8 already is unchanged.
    EXPECT_EQ(out[2], "Caf\xC3\xA9 \xE2\x80\x9CNoir\xE2\x80\x9D\r");
    EXPECT_EQ(out[3], "Soci\xC3\xA9t\xC3\xA9\r");
    EXPECT_EQ(out[4], "\xE2\x82\xAC \xC5\xA0 \xC5\xB8\r");
}

// ---------------------------------------------------------------- refused files

TEST_F(ScheduleFileTest, WrongHeaderIsRefusedAndThePreviousScheduleStays)
{
    // The first line must match exactly: one extra blank at either end or a change of case is
    // enough for a refusal. An empty file, an empty first line and a header cut short are refused
    // the same way.
    QStringList trailing = EmptyFileLines();
    trailing[0] += " ";
    QStringList lower = EmptyFileLines();
    lower[0] = lower[0].toLower();
    QStringList leading = EmptyFileLines();
    leading[0].prepend(" ");
    const QByteArray cases[] = {JoinLines(trailing), JoinLines(lower), JoinLines(leading),
                                QByteArray(), QByteArray("\r\n"),
                                QByteArray("Kelvandrossa call sheet file V1\r\n"),
                                QByteArray(FileHeader.toUtf8()).left(20)};
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(60).toStdString());
        FillPrevious();
        const FileResult r = DoOpenFile(s, put("h.kvf", bytes));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Kelvandrossa cannot read this file. It may be the wrong type, or "
                             "perhaps it is corrupted.");
        EXPECT_EQ(r.error, FileError::NotSchedule);
        EXPECT_EQ(ui.panels[0], "Error reading file.");
        // The header is checked before anything is cleared, so the open document, its file name
        // and its zoom are all still there.
        ExpectPreviousDocument();
        // The refusal left the document in place, so it is cleared here before FillPrevious adds
        // its records again.
        s.InitAll();
    }
}

TEST_F(ScheduleFileTest, BadCountsAndShortFilesAreRefused)
{
    FileLines good;
    good.head[2] = "Bad file";
    good.strips << SceneFields("1", "1") << SceneFields("2", "1");
    good.elements << ElementFields("Hero");
    good.contacts[0] = "New contact";
    // Makes a copy of the good file with only the two count lines changed. The records keep their
    // real number, so count and contents can disagree.
    auto withCounts = [&](const char *strips, const char *elements) {
        FileLines f = good;
        f.head[21] = strips;
        f.head[22] = elements;
        return f.bytes(false);
    };
    QByteArray noLastLine = good.bytes();
    noLastLine.chop(2);  // the last contact is empty: its line is now missing
    // The first cut alone would still leave a readable file, because an empty last line may lack
    // its line end. After the second, 281 line ends are left; with the implied empty line that
    // makes 282 of the 283 lines needed.
    noLastLine.chop(2);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"1001 strips", withCounts("1001", "1")},
        {"501 elements", withCounts("2", "501")},
        {"negative strips", withCounts("-1", "1")},
        {"negative elements", withCounts("2", "-2")},
        {"text count", withCounts("two", "1")},
        {"empty count", withCounts("", "1")},
        {"decimal count", withCounts("2.0", "1")},
        {"trailing blank", withCounts("2 ", "1")},
        {"huge count", withCounts("99999999999999", "1")},
        {"more strips than lines", withCounts("3", "1")},
        {"more elements than lines", withCounts("2", "15")},
        {"missing last line", noLastLine},
        {"head only", JoinLines(good.lines().mid(0, 20))},
        {"header only", JoinLines({FileHeader})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FillPrevious();
        // The file carries a different contact in this place. Finding the old one after the
        // refusal shows that contacts are not taken over from a file that fails later on.
        s.Contacts[1][0] = "Old contact";
        const QString file = put("bad.kvf", c.bytes);
        const FileResult r = DoOpenFile(s, file);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Error opening file " + file
                                 + ".\n\nThis file cannot be opened by Kelvandrossa - it may be "
                                   "badly corrupted, or the system may be unstable. Try again "
                                   "after re-booting the computer.");
        EXPECT_EQ(r.error, FileError::Other);
        EXPECT_EQ(ui.panels[0], "Error opening file.");
        EXPECT_EQ(ui.lastProgress, 0);
        // These files have a valid header, so the previous document is already gone when the fault
        // is found, and nothing that was read may stay behind.
        ExpectEmptyDocument();
        EXPECT_EQ(s.Contacts[1][0], "Old contact");
    }
    // The same file with its right counts opens.
    ASSERT_TRUE(DoOpenFile(s, put("bad.kvf", good.bytes())).ok);
    EXPECT_EQ(s.Contacts[1][0], "New contact");
}

// A path that names no schedule file leaves the open schedule as it was; one that names no
// file at all says so.
TEST_F(ScheduleFileTest, UnreadablePathsAreRefused)
{
    QDir(m_dir.path()).mkdir("adir");
    // The link exists but its target does not, and this counts as a missing file just like a path
    // where nothing is found.
    ASSERT_TRUE(QFile::link(path("nothing.kvf"), path("dangling.kvf")));
    const struct {
        QString file;
        QString message;
        FileError error;
    } cases[] = {
        {path("nothing.kvf"), "Cannot find the file " + path("nothing.kvf") + ".", FileError::NotFound},
        {path("dangling.kvf"), "Cannot find the file " + path("dangling.kvf") + ".", FileError::NotFound},
        {path("no folder/nothing.kvf"), NotFoundMessage(path("no folder/nothing.kvf")), FileError::NotFound},
        {path("adir"), OpenErrorMessage(path("adir")), FileError::Other},
        {QString(), OpenErrorMessage(QString()), FileError::Other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        FillPrevious();
        const FileResult r = DoOpenFile(s, c.file);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(ui.panels[0], "Error opening file.");
        // No header was read in any of these cases, so the schedule that was open is left as it
        // was.
        ExpectPreviousDocument();
        s.InitAll();
    }
}

// A file too large to be a schedule, or with a line too long for one, is refused with the
// open error before it is read whole; so is an endless stream.
TEST_F(ScheduleFileTest, TooLargeFilesAreRefusedWithTheOpenError)
{
    FileLines f;
    f.strips << SceneFields("1", "1");
    // T takes one byte in UTF-8, so this line is exactly as long as the limit allows. The next
    // file gets one more T and must be refused.
    f.head[2] = QString(MaxLineBytes, 'T');
    const QString longest = put("longest.kvf", f.bytes());
    f.head[2] += 'T';
    const QString longLine = put("longline.kvf", f.bytes());
    f.head[2] = "Title";
    // The size is just within the file limit, but there is no line end at all. The first line is
    // already too long, so no header is found and the open error is given, not the wrong-type
    // message.
    const QString oneLine = put("oneline.kvf", QByteArray(MaxFileBytes, 'x'));
    // A good schedule followed by nothing but (sparse) zero bytes up to one past the limit.
    const QString large = put("large.kvf", f.bytes());
    {
        QFile file(large);
        // Extends the file with zero bytes without writing them. The schedule at its start is
        // complete, so only the total size can be the reason for a refusal.
        ASSERT_TRUE(file.resize(MaxFileBytes + 1));
    }

    // Refused before the header is read, the open schedule stays; after it, it is gone.
    const struct {
        QString file;
        // Tells which state to expect afterwards: an emptied schedule if the header was accepted,
        // the previous one if not.
        bool headerRead;
    } cases[] = {{longLine, true}, {oneLine, false}, {large, false}, {QStringLiteral("/dev/zero"), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        FillPrevious();
        const FileResult r = DoOpenFile(s, c.file);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, OpenErrorMessage(c.file));
        EXPECT_EQ(ui.panels[0], "Error opening file.");
        if (c.headerRead)
            ExpectEmptyDocument();
        else
            ExpectPreviousDocument();
        // Needed for the cases that keep the previous document, which would otherwise gather one
        // more strip on each round.
        s.InitAll();
    }

    // The longest line a file may hold is read.
    const FileResult r = DoOpenFile(s, longest);
    ASSERT_TRUE(r.ok);
    // One byte per character, so none of the title was cut off.
    EXPECT_EQ(s.ProdTitle, QString(MaxLineBytes, 'T'));
    EXPECT_EQ(s.StripCount, 1);
}

// Every prefix of a good file is either read whole or refused, never half taken.
TEST_F(ScheduleFileTest, EveryTruncationIsReadOrRefused)
{
    FileLines f;
    f.head[2] = "Cut short";
    f.strips << SceneFields("1", "1.5") << Fields({{StripField::StripType, "2"}});
    f.elements << ElementFields("Hero");
    f.contacts[199] = "final";
    const QByteArray full = f.bytes();
    // 23 head lines, 3 records of 20 lines and 200 contacts make 283.
    const int needed = static_cast<int>(f.lines().size());
    const int headerBytes = static_cast<int>(FileHeader.size());

    for (int len = 0; len <= full.size(); ++len) {
        const QByteArray prefix = full.left(len);
        const bool ended = prefix.endsWith('\n') || prefix.endsWith('\r');
        // Counts the lines a reader would find in the prefix. A cut between CR and LF leaves a CR
        // that still ends its line, and text after the last line end counts as one more line.
        const int lines = static_cast<int>(prefix.count('\n')) + (prefix.endsWith('\r') ? 1 : 0)
            + (!prefix.isEmpty() && !ended ? 1 : 0);
        // After the line end of the line before it, the last line may be left out as empty.
        const bool whole = lines >= needed || (ended && lines == needed - 1);
        FillPrevious();
        const QString file = put("t.kvf", prefix);
        const FileResult r = DoOpenFile(s, file);
        // With the header text complete but nothing after it, the file passes as a schedule and
        // then fails for want of lines, so from that length on the open error is expected.
        if (len < headerBytes) {
            ASSERT_EQ(r.message, WrongTypeMessage) << len;
        } else if (!whole) {
            ASSERT_EQ(r.message, OpenErrorMessage(file)) << len;
            ASSERT_EQ(s.StripCount, 0) << len;
            ASSERT_EQ(s.FileName, "") << len;
        } else {
            ASSERT_TRUE(r.ok) << len;
            ASSERT_EQ(s.StripCount, 2);
            // A cut inside the last value cannot be told from a shorter value, so "fin" is
            // accepted. An empty value also passes, for the prefixes that end before the last
            // line.
            ASSERT_TRUE(QString("final").startsWith(s.Contacts[50][3])) << len;
        }
    }
}

// Any one line of a good file replaced by junk: read or refused, never a crash, and a
// refused file never leaves records behind.
TEST_F(ScheduleFileTest, JunkInAnyLineIsReadOrRefused)
{
    FileLines f;
    f.strips << SceneFields("1", "1") << Fields({{StripField::StripType, "4"}});
    f.elements << ElementFields("Hero");
    const QStringList good = f.lines();
    // The numbers lie at the two ends of the int range or beyond it, so as a count they are
    // negative, too large or unreadable. The long text stays below the line limit.
    const QString junk[] = {"-2147483648", "2147483647", "1e308", "\xC3\x28", QString(5000, 'x')};
    for (int n = 0; n < good.size(); ++n) {
        for (const QString &j : junk) {
            QStringList lines = good;
            lines[n] = j;
            const FileResult r = DoOpenFile(s, put("j.kvf", JoinLines(lines)));
            if (!r.ok)
                ASSERT_EQ(s.StripCount, 0) << n;
            else
                ASSERT_LE(s.StripCount, MaxStrips);
            // Only the header line and the two count lines can make a file fail. Junk in any other
            // line is taken as text or replaced by a default, and the file opens.
            ASSERT_EQ(r.ok, n != 0 && n != 21 && n != 22) << n;
        }
    }
}

// ---------------------------------------------------------------- the demo schedule

TEST(DemoSchedule, OpensAndSavesToTheSameBytes)
{
    // KV_SOURCE_DIR has to be set by the build as a string literal, since it is joined to the rest
    // of the path when compiling.
    const QString demo = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");
    const QByteArray committed = kvtest::readFile(demo);
    // An empty result would mean there is nothing to compare with, so the test stops here.
    ASSERT_FALSE(committed.isEmpty());
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, demo).ok);
    // Opening also recalculates the days, so the bytes can only match if the file already holds
    // the calculated values. An edit to the demo by hand must keep to that.
    EXPECT_EQ(ScheduleFileBytes(s), committed);

    int scenes = 0, dividers = 0, banners = 0, cast = 0;
    for (int i = 1; i <= s.StripCount; ++i) {
        // The test result counts as 1 or 0, so each strip raises at most the counter of its own
        // type.
        scenes += s.isStripType(i, StripKind::Scene);
        dividers += s.isStripType(i, StripKind::Divider);
        banners += s.isStripType(i, StripKind::Banner);
    }
    for (int i = 1; i <= s.ElementCount; ++i)
        cast += s.element(i, ElementField::Category) == "1";
    // The ranges leave room for small changes to the demo, while the number of banners is fixed.
    EXPECT_GE(scenes, 30);
    EXPECT_LE(scenes, 40);
    EXPECT_GT(dividers, 0);
    EXPECT_EQ(banners, 1);
    EXPECT_GE(cast, 6);
    EXPECT_LE(cast, 10);
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_EQ(WeekdayOfNumber(ParseNumber(s.StartDate).value_or(0)), 1);
    EXPECT_EQ(s.Zoom, 1.0);
}

} // namespace
