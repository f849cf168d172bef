#pragma once

#include "core/import/plaintextimport.h"
#include "core/import/revise.h"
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
class QTableWidget;

namespace kv {

class Questions;
class Schedule;
class WordList;

// The script import wizard: five pages (introduction, the script file, lines per page, the
// script's font, the word lists), then the import. Made once; each showing starts again at
// page 1 with an empty viewer but keeps the lines per page, the font and the word lists.
// In update mode the same pages read a revised draft of the open schedule's script, and a
// sixth lists the changes it makes before Update makes them.
class ImportWizard : public FormDialog {
    Q_OBJECT
public:
    static constexpr int PageCount = 5;
    static constexpr int UpdatePageCount = 6;

    enum class Mode { Import, Update };
    // Set before the wizard is shown.
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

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
    // Update mode, the last page: makes the listed changes as one undoable step and closes.
    void doUpdate();
    // Update mode: the list of changes into a CSV file chosen in the file dialog.
    void saveChangesClicked();
    // Update mode: the changes the revised script would make (after page 5).
    const RevisionPlan &plan() const { return m_plan; }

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
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makePage(int number, const QStringList &texts);
    QWidget *buildIntroPage();
    QWidget *buildFilePage();
    QWidget *buildLinesPage();
    QWidget *buildFontPage();
    QWidget *buildWordsPage();
    QWidget *buildChangesPage();
    int pageCount() const;
    // Update mode: works out the changes and shows them; false when refused.
    bool planUpdate();
    QLayout *buildButtons();
    void showPage(int number);
    bool loadScript(const QString &path);
    void setScriptFont(const QFont &font);

    Schedule &m_schedule;
    Questions &m_questions;
    std::function<bool()> m_beforeImport;
    QStringList m_lines;
    LoadedScript m_script;
    QFont m_font;
    bool m_importing = false;
    Mode m_mode = Mode::Import;
    RevisionPlan m_plan;
    QList<QLabel *> m_stepLabels;
    struct ModeText {
        QLabel *Label;
        QString Import, Update;
    };
    QList<ModeText> m_modeTexts;  // texts that differ between import and update
    QTableWidget *m_changes = nullptr;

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
