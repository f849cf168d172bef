// The help context numbers against the topic map the help window reads.

#include "ui/widgets/helpcontexts.h"

#include "support/testsupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

namespace HelpContext = kv::HelpContext;

// Numbers in the gaps and at the ends of the range are no context, so a map entry with a
// mistyped number is caught.
TEST(HelpContexts, OnlyTheListedNumbersAreContexts)
{
    for (int known : {int(HelpContext::MainWindow), int(HelpContext::BoardEditing), int(HelpContext::SceneEditor),
                      int(HelpContext::Banner), int(HelpContext::AutoPages), int(HelpContext::ImportScript)})
        EXPECT_TRUE(HelpContext::IsKnown(known)) << known;
    for (int unknown : {0, -1, 999, 1003, 1009, 1040, 4711})
        EXPECT_FALSE(HelpContext::IsKnown(unknown)) << unknown;
}

// help/contexts.txt: comment lines, blank lines and "number file" lines, as the help window
// reads it. Each number there must be a context the program can ask for.
TEST(HelpContexts, EveryMappedNumberIsAContext)
{
    const QString text = QString::fromUtf8(kvtest::readFile(QStringLiteral(KV_SOURCE_DIR "/help/contexts.txt")));
    ASSERT_FALSE(text.isEmpty());
    int mapped = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const int number = parts.value(0).toInt(&ok);
        ASSERT_TRUE(ok && parts.size() >= 2) << line.toStdString();
        EXPECT_TRUE(HelpContext::IsKnown(number)) << line.toStdString();
        ++mapped;
    }
    // The main window and both board dialogs have topics.
    EXPECT_GE(mapped, 3);
}

} // namespace
