#include "core/document/datadirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The build tree has the data beside the program; an install has it in share/kelvandrossa/
// beside bin/; a folder beside the program wins over the installed one.
TEST(DataDir, BesideTheProgramFirstThenTheInstalledShareFolder)
{
    const struct {
        const char *label;
        QStringList made;   // folders made below the prefix
        const char *found;  // what DataDir gives for "help", below the prefix
    } cases[] = {
        {"build tree", {"bin/help"}, "bin/help"},
        {"installed", {"share/kelvandrossa/help"}, "share/kelvandrossa/help"},
        {"both", {"bin/help", "share/kelvandrossa/help"}, "bin/help"},
        {"neither", {}, "bin/help"},
        {"another folder only", {"bin/templates", "share/kelvandrossa/templates"}, "bin/help"},
        {"a file, not a folder", {"share/kelvandrossa/help"}, "share/kelvandrossa/help"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        QDir root(prefix.path());
        ASSERT_TRUE(root.mkpath("bin"));
        for (const QString &dir : c.made)
            ASSERT_TRUE(root.mkpath(dir));
        if (QLatin1String(c.label) == QLatin1String("a file, not a folder")) {
            QFile file(root.filePath("bin/help"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(DataDir("help", root.filePath("bin")), root.filePath(c.found));
        // A program found through a path with ".." in it gives a clean path all the same.
        EXPECT_EQ(DataDir("help", root.filePath("bin/../bin")), root.filePath(c.found));
    }
}

TEST(DataDir, DefaultsToTheRunningProgramsFolder)
{
    EXPECT_EQ(DataDir("help"), DataDir("help", QCoreApplication::applicationDirPath()));
}

} // namespace
