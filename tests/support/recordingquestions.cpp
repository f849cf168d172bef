/*
 * Plays the user in tests: a call that would open a dialog is put on record, then answered from a
 * queue filled beforehand or with a fallback. The record is made before any hook runs and before a
 * queue is read, so a hook such as whileAsked finds its own box on record and can still queue the
 * answer to it.
 */
#include "support/recordingquestions.h"

#include <QPrinter>

namespace kv {

Answer RecordingQuestions::ask(MsgKind kind, const QString &text, MsgButtons buttons)
{
    asked.append({kind, text, buttons});
    if (whileAsked)
        whileAsked(asked.constLast());
    const Answer answer = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    return FitAnswer(answer, buttons);
}

// Goes through ask(), so this box shares the records and the answer queue of plain boxes; ticked
// is set whatever the answer.
Answer RecordingQuestions::askWithCheckBox(MsgKind kind, const QString &text, MsgButtons buttons,
                                           const QString &checkText, bool &ticked)
{
    checkTexts.append(checkText);
    ticked = dontShowAgain;
    return ask(kind, text, buttons);
}

QString RecordingQuestions::openFileName(const QString &title, const QString &filter)
{
    fileTitles.append(title);
    fileFilters.append(filter);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

// Draws on the same fileNames queue as openFileName, but suffixes and folders are recorded only
// here: after one open and one save dialog, the save's title is at index 1 and its suffix at index
// 0.
QString RecordingQuestions::saveFileName(const QString &title, const QString &filter,
                                         const QString &defaultSuffix, const QString &startDir)
{
    fileTitles.append(title);
    fileFilters.append(filter);
    fileSuffixes.append(defaultSuffix);
    fileStartDirs.append(startDir);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

std::optional<QFont> RecordingQuestions::chooseFont(const QFont &, const QString &title)
{
    pickerTitles.append(title);
    return fonts.isEmpty() ? std::nullopt : fonts.takeFirst();
}

std::optional<QColor> RecordingQuestions::chooseColour(const QColor &, const QString &title)
{
    pickerTitles.append(title);
    return colours.isEmpty() ? std::nullopt : colours.takeFirst();
}

bool RecordingQuestions::printDialog(QPrinter &printer)
{
    ++printDialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    if (!printCopies.isEmpty())
        printer.setCopyCount(printCopies.takeFirst());
    return printAnswers.isEmpty() ? true : printAnswers.takeFirst();
}

bool RecordingQuestions::printerSetup(QPrinter &printer)
{
    ++printerSetups;
    if (whilePrinterSetup)
        whilePrinterSetup(printer);
    return setupAnswers.isEmpty() ? true : setupAnswers.takeFirst();
}

void RecordingQuestions::showPreview(ReportDocument document, const std::function<void()> &print)
{
    // The first page is read only if there is one; a report without pages is recorded with an
    // empty list.
    previews.append({document.PageCount() > 0 ? document.TextLines(0) : QStringList(), document.PageCount(), document.JobTitle()});
    if (whilePreviewed)
        whilePreviewed(document, print);
}

QStringList RecordingQuestions::texts() const
{
    QStringList result;
    for (const Asked &a : asked)
        result.append(a.text);
    return result;
}

} // namespace kv
