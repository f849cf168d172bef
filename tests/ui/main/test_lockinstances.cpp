// Two programs on one schedule, as two people on a shared folder: the second opens it
// read-only while the first has it open, and takes it over without a word once the first has
// ended without removing its lock. The second program answers the question through
// KV_REPORT_OPEN and says on standard output how it opened the file.

#include "core/exchange/documentlock.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString Program = kvtest::binPath(QStringLiteral("kelvandrossa"));

QProcessEnvironment Environment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KV_NO_SPLASH_DELAY", "1");
    env.remove("DISPLAY");
    return env;
}

// The second program: how it opened the file.
kvtest::ToolRun OpenSecond(const QString &file, const char *answer)
{
    kvtest::RunOptions options;
    options.env = {{"KV_REPORT_OPEN", answer}, {"QT_QPA_PLATFORM", "offscreen"}, {"KV_NO_SPLASH_DELAY", "1"}};
    return kvtest::RunProgram(Program, {file}, options);
}

TEST(LockInstances, SecondProgramOpensReadOnlyWhileTheFirstHasTheSchedule)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath("shared schedule.kvf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf"), file));

    QProcess first;
    first.setProcessEnvironment(Environment(home));
    first.start(Program, {file});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (kv::InspectLock(file).Owner.Pid != first.processId() && waited.elapsed() < 60000)
        QThread::msleep(50);
    const kv::LockCheck held = kv::InspectLock(file);
    ASSERT_EQ(held.Owner.Pid, first.processId()) << first.readAllStandardError().toStdString();
    EXPECT_EQ(held.Owner.Host, QSysInfo::machineHostName());
    const QByteArray lockLine = kvtest::readFile(kv::LockFilePath(file));

    const QByteArray asked = "asked: shared schedule.kvf is open by " + held.Owner.shownName().toUtf8() + " on "
                             + held.Owner.Host.toUtf8() + " since " + held.Owner.Time.toUtf8()
                             + ". Open it read-only?\n";
    const struct {
        const char *answer;
        QByteArray out;
    } cases[] = {{"yes", asked + "read-only\n"}, {"no", asked + "not opened\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const kvtest::ToolRun second = OpenSecond(file, c.answer);
        EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_EQ(second.out, c.out);
        EXPECT_EQ(kvtest::readFile(kv::LockFilePath(file)), lockLine);  // still the first's
    }

    // The first ends without a chance to remove its lock: the second takes it over silently,
    // and removes it when it ends.
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(kvtest::readFile(kv::LockFilePath(file)), lockLine);
    const kvtest::ToolRun second = OpenSecond(file, "no");
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, "read-write\n");
    EXPECT_FALSE(QFileInfo::exists(kv::LockFilePath(file)));
}

} // namespace
