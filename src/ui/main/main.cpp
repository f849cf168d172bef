#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/mainwindow.h"
#include "ui/main/programicon.h"
#include "ui/main/splash.h"
#include "ui/printing/printdialog.h"
#include "ui/reports/previewwindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <csignal>

namespace {

// KV_EXIT_AFTER_PAINT=1 ends the program once the board has painted for the first time, so that
// the start-up can be timed from outside (bench/bench_startup.cpp).
class ExitAfterPaint : public QObject {
public:
    explicit ExitAfterPaint(const kv::Schedule &schedule, bool withFile)
        : m_schedule(schedule), m_withFile(withFile) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The first paint after the start-up file has been opened.
        if (event->type() == QEvent::Paint && (!m_withFile || !m_schedule.FileName.isEmpty()))
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }

private:
    const kv::Schedule &m_schedule;
    bool m_withFile;
};

} // namespace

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
    ExitAfterPaint exitAfterPaint(schedule, !options.FileArgument.isEmpty());
    if (qEnvironmentVariableIsSet("KV_EXIT_AFTER_PAINT"))
        window.board()->paintBox()->installEventFilter(&exitAfterPaint);
    return app.exec();
}
