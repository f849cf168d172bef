// The main window's texts go through the translator: a translator that marks every text it is
// asked for must find its mark on every menu, item, toolbar hint, window title and message.

#include "support/mainfixture.h"

#include "ui/main/about.h"
#include "ui/main/helpwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

namespace {

// Puts every text it translates in brackets.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
    bool isEmpty() const override { return false; }
};

bool Marked(const QString &text)
{
    return text.startsWith('[') && text.endsWith(']');
}

class Translation : public kvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QCoreApplication::removeTranslator(&m_translator);
    }

private:
    MarkingTranslator m_translator;
};

TEST_F(Translation, MenusToolbarAndTitlesAreTranslated)
{
    {
        // Its own title until the document names itself.
        kv::MainWindow fresh(schedule, questions, defaultOptions());
        EXPECT_TRUE(Marked(fresh.windowTitle())) << fresh.windowTitle().toStdString();
    }
    start();
    QList<QMenu *> menus;
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>()) {
        // Not the menu bar's own overflow menu.
        if (!menu->objectName().isEmpty())
            menus << menu;
    }
    for (QMenu *menu : menus)
        EXPECT_TRUE(Marked(menu->title())) << menu->objectName().toStdString();
    menus << window->boardPopup();
    for (QMenu *menu : menus) {
        for (QAction *a : menu->actions()) {
            // The recent files' entries are the files' names.
            if (a->isSeparator() || a->objectName().startsWith("Recent"))
                continue;
            EXPECT_TRUE(Marked(a->text())) << a->objectName().toStdString() << ": " << a->text().toStdString();
        }
    }
    for (const char *name : {"ZoomIn1", "ZoomOut1"})
        EXPECT_TRUE(Marked(action(name)->text())) << name;
    auto *bar = window->findChild<QToolBar *>("ToolBar1");
    EXPECT_TRUE(Marked(bar->windowTitle()));
    for (QToolButton *b : bar->findChildren<QToolButton *>()) {
        if (b->defaultAction()) {
            EXPECT_TRUE(Marked(b->toolTip())) << b->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Marked(window->zoomCombo()->toolTip()));
    EXPECT_TRUE(Marked(window->zoomCombo()->itemText(0)));

    kv::HelpWindow *help = window->helpWindow();
    EXPECT_TRUE(Marked(help->windowTitle()));
    for (QPushButton *b : help->findChildren<QPushButton *>())
        EXPECT_TRUE(Marked(b->text())) << b->objectName().toStdString();
}

TEST_F(Translation, MessagesAreTranslated)
{
    const QString texts[] = {kv::UnsavedChangesQuestion(), kv::RecentFileQuestion("film.kvf"),
                             kv::MruSaveErrorText(),       kv::NoPrinterText(),
                             kv::AboutTitle(),             kv::AboutText()};
    for (const QString &text : texts)
        EXPECT_TRUE(Marked(text)) << text.toStdString();

    // The undo item names the step in the translated caption.
    start();
    kvtest::addScene(schedule, "1");
    schedule.SaveUndo("edit scene");
    EXPECT_EQ(action("Undo1")->text(), "[Undo edit scene]");
}

} // namespace
