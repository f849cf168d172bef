// The main program of every test: English formats, and settings, data and config in a fresh
// temporary home, so no test touches the user's files.
//
// KV_TEST_GUI says which application the layer's tests run in: 0 a console application (the
// document needs no GUI and its tests build without Qt6::Gui), 1 a QGuiApplication (the
// headless layers: fonts, images, painting), 2 a QApplication (the widgets). Those of 1 and 2
// run offscreen unless QT_QPA_PLATFORM asks for another platform.

#if KV_TEST_GUI == 2
#include <QApplication>
using TestApplication = QApplication;
#elif KV_TEST_GUI == 1
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#elif KV_TEST_GUI == 0
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#error "KV_TEST_GUI must be 0, 1 or 2 (see tests/support/CMakeLists.txt)"
#endif

#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("HOME", home.path().toUtf8());
    if (KV_TEST_GUI != 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
