// The help window as the user meets it: opened with F1 from a modal dialog it takes clicks
// while the dialog is up, Escape closes it, and Back waits until there is a page to go back to.
// Clicks and keys go through the window system's path (QTest on the window), which is where a
// modal dialog blocks them.

#include "support/mainfixture.h"

#include "ui/main/helpwindow.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

namespace {

class HelpWindowTest : public kvtest::MainWindowFixture {
protected:
    kv::HelpWindow *help() { return window->helpWindow(); }
    QPushButton *button(const char *name) { return help()->findChild<QPushButton *>(QLatin1String(name)); }

    // A click on a help button as the window system delivers it.
    void click(const char *name)
    {
        QPushButton *b = button(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_NE(help()->windowHandle(), nullptr);
        QTest::mouseClick(help()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          b->mapTo(help(), b->rect().center()));
    }

    // Opens the banner dialog (modal) and runs `inside` while it is up; then closes it.
    void withBannerDialog(const std::function<void(QDialog &)> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog) {
                ran = true;
                inside(*dialog);
                dialog->reject();
            }
        });
        action("Addbanner1")->trigger();
        EXPECT_TRUE(ran) << "the banner dialog did not open";
    }

    static void pressF1(QWidget &dialog)
    {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &f1);
    }
};

TEST_F(HelpWindowTest, OpenedFromAModalDialogItTakesClicks)
{
    start();
    withBannerDialog([&](QDialog &dialog) {
        pressF1(dialog);
        ASSERT_TRUE(help()->isVisible());
        EXPECT_EQ(help()->currentFile(), "banners.html");
        click("IndexBut");
        EXPECT_EQ(help()->currentFile(), "index.html");
        click("BackBut");
        EXPECT_TRUE(help()->browser()->source().toString().endsWith("banners.html"));
        click("ContentsBut");
        EXPECT_EQ(help()->currentFile(), "contents.html");
        click("CloseBut");
        EXPECT_FALSE(help()->isVisible());
        pressF1(dialog);
        EXPECT_TRUE(help()->isVisible());
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open under the help";
    });
    // The help outlives the dialog and belongs to the main window again.
    EXPECT_TRUE(help()->isVisible());
    EXPECT_EQ(help()->parentWidget(), window.get());
    click("IndexBut");
    EXPECT_EQ(help()->currentFile(), "index.html");
}

TEST_F(HelpWindowTest, EscapeClosesIt)
{
    start();
    action("Contents1")->trigger();
    ASSERT_TRUE(help()->isVisible());
    QTest::keyClick(help()->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help()->isVisible());

    withBannerDialog([&](QDialog &dialog) {
        pressF1(dialog);
        ASSERT_TRUE(help()->isVisible());
        QTest::keyClick(help()->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(help()->isVisible());
        EXPECT_TRUE(dialog.isVisible()) << "Escape closed the help, not the dialog";
    });
}

// Each opening starts afresh: Back is disabled until a second page has been shown.
TEST_F(HelpWindowTest, BackWaitsForAPageToGoBackTo)
{
    start();
    help()->showContext(kv::HelpContext::Banner);
    EXPECT_FALSE(button("BackBut")->isEnabled());
    click("IndexBut");
    EXPECT_TRUE(button("BackBut")->isEnabled());
    click("BackBut");
    EXPECT_FALSE(button("BackBut")->isEnabled());
    click("IndexBut");
    click("CloseBut");
    help()->showContext(kv::HelpContext::AutoPages);
    EXPECT_FALSE(button("BackBut")->isEnabled()) << "nothing to go back to in this visit";
    EXPECT_EQ(help()->currentFile(), "autopages.html");
}

} // namespace
