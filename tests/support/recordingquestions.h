#pragma once

#include "core/reports/report.h"
#include "ui/widgets/questions.h"

#include <QUrl>

#include <QList>

#include <functional>

namespace kv {

// Answers from queues (default Ok/Yes... as set) and records every call.
class RecordingQuestions : public Questions {
public:
    struct Asked {
        MsgKind kind;
        QString text;
        MsgButtons buttons;
    };
    QList<Asked> asked;
    QList<Answer> answers;        // taken from the front; when empty, defaultAnswer
    Answer defaultAnswer = Answer::Ok;
    QStringList fileNames;        // answers for the file dialogs, from the front; empty = cancel
    QStringList fileTitles;
    QStringList fileFilters;      // the filter of each file dialog asked
    QStringList fileSuffixes;     // the default suffix of each save dialog asked
    QStringList fileStartDirs;    // the folder each save dialog opened in
    int beeps = 0;
    bool dontShowAgain = false;   // what the user ticks in a silenceable box
    QStringList checkTexts;       // the check box caption of each silenceable box shown
    // Called while each box is up, to look at the program as the user then sees it.
    std::function<void(const Asked &)> whileAsked;

    QList<std::optional<QFont>> fonts;      // answers for the font dialog; empty = cancel
    QList<std::optional<QColor>> colours;   // answers for the colour dialog; empty = cancel
    QStringList pickerTitles;               // the title of each font or colour dialog asked

    Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &startDir = QString()) override;
    std::optional<QFont> chooseFont(const QFont &initial, const QString &title) override;
    std::optional<QColor> chooseColour(const QColor &initial, const QString &title) override;
    void beep() override { ++beeps; }

    // Print dialogs: each takes its answer from printAnswers (front; empty = OK) after setting
    // the printer's copy count from printCopies (front; empty = left as it is). The user always
    // picks printing to a PDF file, without naming it, so that the print routine asks for the
    // file (from fileNames) and no test reaches a real printer.
    QList<bool> printAnswers;
    QList<int> printCopies;
    int printDialogs = 0;
    // Printer setup dialogs: answers from setupAnswers (front; empty = OK); whilePrinterSetup
    // makes the user's changes to the printer before the answer.
    QList<bool> setupAnswers;
    int printerSetups = 0;
    std::function<void(QPrinter &printer)> whilePrinterSetup;
    // The first page's text lines and the page count of every report shown in the preview;
    // whilePreviewed runs while it is up (call print to press its Print button).
    struct Preview {
        QStringList firstPage;
        int pages = 0;
        QString jobTitle;
    };
    QList<Preview> previews;
    std::function<void(const ReportDocument &document, const std::function<void()> &print)> whilePreviewed;
    QList<QUrl> openedUrls;

    bool printDialog(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;
    void showPreview(ReportDocument document, const std::function<void()> &print) override;
    void openUrl(const QUrl &url) override { openedUrls.append(url); }

    QStringList texts() const;

protected:
    Answer askWithCheckBox(MsgKind kind, const QString &text, MsgButtons buttons,
                           const QString &checkText, bool &ticked) override;
};

} // namespace kv
