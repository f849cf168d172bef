#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::ToolRun;

namespace {

// kvtool runs from cron, CI and root shells: no runtime directory, often no display and no
// platform asked for. Whatever Qt thinks of that session, stderr holds kvtool's own messages.
class ToolMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("config");
        QDir(m_dir.path()).mkpath("work");
        // Qt wants a runtime directory that only its owner may enter.
        QDir(m_dir.path()).mkpath("open-runtime");
        QFile::setPermissions(path("open-runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                        | QFileDevice::ExeOther);
        Schedule s;
        s.InitAll();
        kvtest::addScene(s, "1.5");
        kvtest::addDivider(s);
        kvtest::addElement(s, "Ann", 1, "1");
        kvtest::writeFile(path("good.kvf"), ScheduleFileBytes(s));
        kvtest::writeFile(path("wrong.kvf"), "Not a schedule\r\n");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // kvtool in a session with no runtime directory, display or platform but those given.
    ToolRun run(const QStringList &args, const QMap<QString, QString> &session) const
    {
        return kvtest::RunKvtool(args, {.configHome = path("config"),
                                        .unset = {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
                                        .env = session,
                                        // where a failed start may leave a core file
                                        .workingDirectory = path("work")});
    }

    QTemporaryDir m_dir;
};

TEST_F(ToolMessagesTest, StderrHoldsOnlyTheProgramsOwnMessages)
{
    const struct {
        const char *what;
        QMap<QString, QString> session;
    } sessions[] = {
        {"no runtime directory", {}},
        {"runtime directory open to others", {{"XDG_RUNTIME_DIR", path("open-runtime")}}},
        {"a display that is not there", {{"DISPLAY", ":97"}}},
    };
    const struct {
        QStringList args;
        int exitCode;
        QString err;
    } calls[] = {
        {{"recalc", path("good.kvf"), "-o", path("out.kvf")}, 0, ""},
        {{"board", path("good.kvf"), "--png", path("out.png"), "--size", "300x200"}, 0, ""},
        {{"recalc", path("wrong.kvf"), "-o", path("out.kvf")}, 1, WrongTypeMessage + "\n"},
        {{"board", path("missing.kvf"), "--png", path("out.png")}, 1,
         NotFoundMessage(path("missing.kvf")) + "\n"},
    };
    for (const auto &session : sessions) {
        for (const auto &call : calls) {
            SCOPED_TRACE(QString("%1: %2").arg(session.what, call.args.join(' ')).toStdString());
            const ToolRun r = run(call.args, session.session);
            EXPECT_EQ(r.exitCode, call.exitCode);
            EXPECT_EQ(r.err.toStdString(), call.err.toStdString());
        }
    }
    EXPECT_TRUE(QFile::exists(path("out.png")));
    EXPECT_TRUE(QFile::exists(path("out.kvf")));
}

TEST_F(ToolMessagesTest, QtsReasonsStillShowWhenItCannotStart)
{
    const ToolRun r = run({"recalc", path("good.kvf"), "-o", path("out.kvf")},
                          {{"QT_QPA_PLATFORM", "nosuchplatform"}});
    EXPECT_NE(r.exitCode, 0);
    // Qt's complaint about the platform is held back while it starts; a failed start shows it.
    EXPECT_TRUE(r.err.contains("\"nosuchplatform\"")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.kvf")));
}

} // namespace
