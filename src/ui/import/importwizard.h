#pragma once

#include "core/import/plaintextimport.h"
#include "core/import/scriptformat.h"
#include "ui/widgets/formdialog.h"

#include <QFont>
#include <QStringList>

#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace kv {

class Questions;
class Schedule;
class WordList;

// The script import wizard: five pages (introduction, the script file, lines per page, the
// script's font, the word lists), then the import. Made once; each showing starts again at
// page 1 with an empty viewer but keeps the lines per page, the font and the word lists.
class ImportWizard : public FormDialog {
    Q_OBJECT
public:
    static constexpr int PageCount = 5;

    ImportWizard(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    // Asked before the import replaces the document (the unsaved-changes question of New);
    // false stops the import and leaves the schedule as it was.
    void setBeforeImport(std::function<bool()> ask) { m_beforeImport = std::move(ask); }

    void formShow() override;
    void nextClicked();
    void backClicked();
    void browseClicked();
    void fontClicked();
    // The "Import!" step: replaces the document with the imported script and closes.
    void doImport();

    int page() const;  // 1 to 5
    // The settings the import runs with.
    PlainTextImportOptions options() const;
    // The lines of the script as loaded into the viewer.
    const QStringList &scriptLines() const { return m_lines; }
    // The format of the script loaded, told by its content.
    ScriptFormat scriptFormat() const { return m_script.Format; }
    bool importing() const { return m_importing; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *makePage(int number, const QStringList &texts);
    QWidget *buildIntroPage();
    QWidget *buildFilePage();
    QWidget *buildLinesPage();
    QWidget *buildFontPage();
    QWidget *buildWordsPage();
    QLayout *buildButtons();
    void showPage(int number);
    void loadScript(const QString &path);
    void setScriptFont(const QFont &font);

    Schedule &m_schedule;
    Questions &m_questions;
    std::function<bool()> m_beforeImport;
    QStringList m_lines;
    LoadedScript m_script;
    QFont m_font;
    bool m_importing = false;

    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_file = nullptr;
    QSpinBox *m_linesSpin = nullptr;
    QPushButton *m_fontBut = nullptr;
    WordList *m_day = nullptr;
    WordList *m_night = nullptr;
    WordList *m_bad = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_progressLab = nullptr;
    QPlainTextEdit *m_viewer = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The message when Next is pressed on the file page with no file chosen.
QString NoScriptFileText();
// The file types the script file dialog offers.
QString ScriptFileFilter();

} // namespace kv
