// Report and day-out-of-days PDFs are saved as every other file: whole or not at all.
#include "core/document/schedule.h"
#include "core/reports/dayoutofdays.h"
#include "core/reports/reportbuilder.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace kv;

namespace {

// Builds one small schedule and checks that both PDF writers refuse to leave damage behind when a
// save fails. SetUp turns the schedule into a laid-out report and a day-out-of-days chart once.
// The tests then loop over writers(), so the two save paths face the same conditions. The
// callables capture the fixture and read its document and chart when called, so they must not
// outlive it.
class PdfSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.InitAll();
        s.StartDate = QStringLiteral("46391");  // Mon 4 Jan 2027
        const int bob = kvtest::addElement(s, "BOB", 1, "1");
        for (int i = 0; i < 3; ++i) {
            const int scene = kvtest::addScene(s, "1");
            s.AssignElement(scene, bob);
            kvtest::addDivider(s);
        }
        s.RecalcDays();
        ReportRequest request;
        // Scenes and dividers alternate and strips count from 1, so the three scenes sit at 1, 3
        // and 5.
        request.Strips = {1, 3, 5};
        request.ProgramDir = QStringLiteral(KV_SOURCE_DIR);
        ReportBuild built = BuildReport(ReportKind::Breakdown, s, request);
        ASSERT_TRUE(built.ok()) << built.Message.toStdString();
        document = std::move(built.Document);
        chart = BuildDayOutOfDays(s, true);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Each writer once, by name.
    std::vector<std::pair<const char *, std::function<bool(const QString &)>>> writers()
    {
        return {
            {"report", [this](const QString &p) { return WriteReportPdf(document, p); }},
            {"day out of days", [this](const QString &p) { return WriteDayOutOfDaysPdf(chart, DodPrintOptions(), p); }},
        };
    }

    Schedule s;
    ReportDocument document;
    DodChart chart;
    QTemporaryDir dir;
};

TEST_F(PdfSave, AWriteCutShortLeavesTheOldFile)
{
    for (const auto &[what, write] : writers()) {
        SCOPED_TRACE(what);
        const QString out = path("out.pdf");
        ASSERT_TRUE(write(out));
        EXPECT_TRUE(kvtest::readFile(out).startsWith("%PDF"));
        kvtest::writeFile(out, "the old PDF");
        struct rlimit before {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Crossing the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
        // it lets the write fail with an error that the writer can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = before;
        // Only the soft limit drops, so it can be raised again afterwards without privileges.
        limited.rlim_cur = 2048;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool written = write(out);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_EQ(kvtest::readFile(out), "the old PDF");
        // Hidden files are listed too, so a leftover temporary file would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
    }
}

TEST_F(PdfSave, APipeOrFolderIsNotWritten)
{
    // Opening a pipe for writing blocks until a reader appears, and there is none, so a writer
    // that simply opened the path would hang.
    ASSERT_EQ(mkfifo(path("pipe.pdf").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pdf"));
    for (const auto &[what, write] : writers()) {
        EXPECT_FALSE(write(path("pipe.pdf"))) << what;
        EXPECT_FALSE(write(path("folder.pdf"))) << what;
    }
}

} // namespace
