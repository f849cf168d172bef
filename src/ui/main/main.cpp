#include "core/document/schedule.h"
#include "ui/main/mainwindow.h"
#include "ui/main/programicon.h"
#include "ui/main/splash.h"
#include "ui/printing/printdialog.h"
#include "ui/reports/previewwindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QScreen>

#include <csignal>

int main(int argc, char **argv)
{
    // A write past the file-size limit (ulimit -f) then fails as a save error instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvandrossa"));
    QApplication::setOrganizationName(QStringLiteral("Dravenholt"));
    // The desktop matches the windows to the menu entry by this name (Wayland needs it).
    QGuiApplication::setDesktopFileName(kv::ProgramId);
    QApplication::setWindowIcon(kv::ProgramIcon());

    kv::Splash splash;
    splash.show();
    QApplication::processEvents();

    kv::MainOptions options;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        options.FileArgument = args.at(1);
    options.SplashDelayMs = qEnvironmentVariableIsSet("KV_NO_SPLASH_DELAY") ? 0 : 1200;

    kv::Schedule schedule;
    kv::WidgetQuestions questions;
    questions.setPreviewer(kv::ShowPreviewWindow);
    questions.setPrintDialog(kv::ShowPrintDialog);
    kv::MainWindow window(schedule, questions, options);
    questions.setParent(&window);
    window.setSplash(&splash);
    // Without a window manager nobody maximises the window; start it at the screen's size.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableSize());
    window.showMaximized();  // its first show reads the settings, opens the file, hides the splash
    return app.exec();
}
