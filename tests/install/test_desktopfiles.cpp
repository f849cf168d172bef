// The desktop entry, the AppStream metainfo, the MIME types and the icons as the desktop reads
// them: validated by the Debian tools where they are installed (CI installs them).

#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QMimeDatabase>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString AppId = QStringLiteral("io.github.kelvandrossa.Kelvandrossa");

QString DistPath(const QString &name)
{
    return QStringLiteral(KV_SOURCE_DIR "/dist/") + name;
}

struct ToolRun {
    int exitCode = -1;
    QString output;  // stdout and stderr
};

ToolRun RunTool(const QString &program, const QStringList &args)
{
    const kvtest::ToolRun r = kvtest::RunProgram(program, args, {.mergeChannels = true, .timeoutMs = 120000});
    return {r.exitCode, QString::fromUtf8(r.out)};
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> DesktopKeys(const QByteArray &bytes)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('['))
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.contains('='))
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return keys;
}

TEST(DesktopFiles, DesktopEntryValidates)
{
    const QString tool = QStandardPaths::findExecutable("desktop-file-validate");
    if (tool.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    const ToolRun r = RunTool(tool, {DistPath(AppId + ".desktop")});
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Hints (two main categories, as asked for) are allowed; errors and warnings are not.
    EXPECT_FALSE(r.output.contains("error:")) << r.output.toStdString();
    EXPECT_FALSE(r.output.contains("warning:")) << r.output.toStdString();
}

TEST(DesktopFiles, MetainfoValidates)
{
    const QString tool = QStandardPaths::findExecutable("appstreamcli");
    if (tool.isEmpty())
        GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    const ToolRun r = RunTool(tool, {"validate", "--no-net", "--explain", DistPath(AppId + ".metainfo.xml")});
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains("Validation was successful")) << r.output.toStdString();
}

TEST(DesktopFiles, DesktopEntryStartsTheProgramWithTheChosenFiles)
{
    const QMap<QString, QString> keys = DesktopKeys(kvtest::readFile(DistPath(AppId + ".desktop")));
    EXPECT_EQ(keys.value("Type"), "Application");
    EXPECT_EQ(keys.value("Name"), "Kelvandrossa");
    EXPECT_EQ(keys.value("Exec"), "kelvandrossa %F");
    EXPECT_EQ(keys.value("Icon"), AppId);
    EXPECT_EQ(keys.value("Categories"), "Office;ProjectManagement;AudioVideo;");
    EXPECT_EQ(keys.value("MimeType"), "application/x-kelvandrossa-schedule;");
    EXPECT_EQ(keys.value("Terminal"), "false");
    // The metainfo launches this entry.
    const QByteArray metainfo = kvtest::readFile(DistPath(AppId + ".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains("<id>" + AppId.toUtf8() + "</id>"));
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + AppId.toUtf8() + ".desktop</launchable>"));
}

// PNG width and height from the header.
QSize PngSize(const QByteArray &png)
{
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    auto be32 = [&](int at) {
        return int((uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) | uchar(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST(DesktopFiles, IconsAtTheirSizes)
{
    for (int size : {48, 256}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(PngSize(kvtest::readFile(DistPath(QStringLiteral("icons/%1-%2.png").arg(AppId).arg(size)))),
                  QSize(size, size));
    }
    const QByteArray svg = kvtest::readFile(DistPath("icons/" + AppId + ".svg"));
    EXPECT_TRUE(svg.contains("<svg") && svg.contains("viewBox=\"0 0 256 256\""));
}

// The MIME types built into a database of their own, then asked by file name and by content
// as a file manager asks.
TEST(DesktopFiles, MimeTypesByNameAndByFirstLine)
{
    const QString tool = QStandardPaths::findExecutable("update-mime-database");
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database (shared-mime-info) is not installed";
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    QDir root(share.path());
    ASSERT_TRUE(root.mkpath("mime/packages"));
    ASSERT_TRUE(QFile::copy(DistPath(AppId + ".mime.xml"), root.filePath("mime/packages/" + AppId + ".xml")));
    // Nothing but this database (and the test home Qt adds in front); the tool, told so, has
    // nothing to say unless the XML is wrong.
    qputenv("XDG_DATA_DIRS", share.path().toUtf8());
    qputenv("XDG_DATA_HOME", share.path().toUtf8());
    const ToolRun r = RunTool(tool, {root.filePath("mime")});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(r.output.trimmed(), "") << r.output.toStdString();
    ASSERT_TRUE(QFileInfo::exists(root.filePath("mime/application/x-kelvandrossa-schedule.xml")));
    ASSERT_TRUE(QFileInfo::exists(root.filePath("mime/application/x-kelvandrossa-callsheet.xml")));

    const QString schedule = QStringLiteral("Kelvandrossa data file. DO NOT EDIT THIS FILE DIRECTLY!\r\n1.0\r\n");
    const QString callSheet = QStringLiteral("Kelvandrossa call sheet file V1\r\n");
    const struct {
        QString name;
        QString content;
        QMimeDatabase::MatchMode mode;
        QString type;
    } cases[] = {
        {"week one.kvf", "", QMimeDatabase::MatchExtension, "application/x-kelvandrossa-schedule"},
        {"day 3.kvc", "", QMimeDatabase::MatchExtension, "application/x-kelvandrossa-callsheet"},
        {"renamed schedule.txt", schedule, QMimeDatabase::MatchContent, "application/x-kelvandrossa-schedule"},
        {"no extension", schedule, QMimeDatabase::MatchDefault, "application/x-kelvandrossa-schedule"},
        {"sheet", callSheet, QMimeDatabase::MatchContent, "application/x-kelvandrossa-callsheet"},
        {"other", "Kelvandrossa data file.\r\n", QMimeDatabase::MatchContent, ""},
    };
    QMimeDatabase db;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = root.filePath(c.name);
        kvtest::writeFile(file, c.content.toUtf8());
        const QString found = db.mimeTypeForFile(file, c.mode).name();
        if (c.type.isEmpty())
            EXPECT_FALSE(found.startsWith("application/x-kelvandrossa")) << found.toStdString();
        else
            EXPECT_EQ(found, c.type);
    }
}

} // namespace
