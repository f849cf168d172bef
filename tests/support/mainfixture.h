#pragma once

// A main window on a fresh schedule with recorded questions, its settings, recent files and
// autosave copy emptied first, so each test starts as on a new machine.

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/settings.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/main/boardcontroller.h"
#include "ui/main/breakdowncontroller.h"
#include "ui/main/filecontroller.h"
#include "ui/main/importcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/reportscontroller.h"
#include "ui/main/schedulingcontroller.h"
#include "ui/widgets/questions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kvtest {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings("Dravenholt", "Kelvandrossa").clear();
        QSettings("Dravenholt", "Kelvandrossa").sync();
        QFile::remove(kv::SettingsFilePath());
        QFile::remove(kv::FileController::autosavePath());
        ASSERT_TRUE(m_dir.isValid());
    }

    void TearDown() override
    {
        window.reset();
    }

    // The window after its first show. Printer installed unless said otherwise.
    kv::MainWindow &start(kv::MainOptions options = defaultOptions())
    {
        window = std::make_unique<kv::MainWindow>(schedule, questions, options);
        window->show();
        window->formShow();
        return *window;
    }

    static kv::MainOptions defaultOptions()
    {
        kv::MainOptions options;
        options.PrinterInstalled = true;
        options.HelpDir = QStringLiteral(KV_SOURCE_DIR "/help");
        return options;
    }

    QAction *action(const char *name) const
    {
        QAction *a = window->findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The window's controllers, one per menu area.
    kv::FileController &files() const { return window->fileController(); }
    kv::BoardController &boardCommands() const { return window->boardController(); }
    kv::BreakdownController &breakdown() const { return window->breakdownController(); }
    kv::SchedulingController &scheduling() const { return window->schedulingController(); }
    kv::ReportsController &reports() const { return window->reportsController(); }
    kv::ImportController &imports() const { return window->importController(); }

    // A schedule file on disk with the given number of scenes, saved by the file routine.
    QString makeFile(const QString &name, int scenes, const QString &title = QStringLiteral("Film"))
    {
        kv::Schedule other;
        other.InitAll();
        other.ProdTitle = title;
        for (int i = 0; i < scenes; ++i)
            addScene(other, QStringLiteral("1"));
        const QString file = path(name);
        EXPECT_TRUE(kv::DoSaveFile(other, file).ok);
        return file;
    }

    // Marks the open schedule changed.
    void modify()
    {
        addScene(schedule, QStringLiteral("1.5"));
        schedule.SetModified();
    }

    kv::Schedule schedule;
    kv::RecordingQuestions questions;
    std::unique_ptr<kv::MainWindow> window;

private:
    QTemporaryDir m_dir;
};

} // namespace kvtest
