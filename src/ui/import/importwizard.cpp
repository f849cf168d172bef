/*
 * Leads the user through numbered pages that load a script and collect the settings for reading
 * it, then either imports it into the schedule or revises the open one. The pages, step labels and
 * mode-dependent texts are built once; setMode picks between two wordings and formShow resets a
 * run. Next drives everything: leaving page 2 loads the file into m_script, and page 5 either runs
 * the import or works out m_plan, which page 6 shows and then applies. m_importing is the shared
 * lock that keeps navigation and closing out while an import runs.
 */
#include "ui/import/importwizard.h"

#include "core/document/schedule.h"
#include "core/import/revise.h"
#include "ui/import/importprogressview.h"
#include "ui/import/wordlist.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// Both values go into one arg() call, so they are filled in a single pass and a font family that
// itself holds a percent sign and digit is not taken for a place marker.
QString FontCaption(const QFont &font)
{
    //: The font button: family and point size, as in "Courier 12pt".
    return QCoreApplication::translate("kv::ImportWizard", "%1 %2pt")
        .arg(font.family(), QString::number(font.pointSize()));
}

} // namespace

// A free function has no tr() of its own, so the class's translation context is named explicitly.
QString NoScriptFileText()
{
    return QCoreApplication::translate("kv::ImportWizard",
                                       "You must select a script file in the right side box before continuing");
}

// Entries are separated by two semicolons, with the patterns of each in parentheses. The first
// entry covers the patterns of the other three, so a user need not know which kind of file it is.
QString ScriptFileFilter()
{
    return QCoreApplication::translate("kv::ImportWizard",
                                       "Screenplays (*.txt *.fountain *.spmd *.fdx);;Plain text (*.txt);;"
                                       "Fountain (*.fountain *.spmd);;Final Draft (*.fdx)");
}

// m_font is set in the initializer list because the font page and the viewer, both made in the
// body, already use it.
ImportWizard::ImportWizard(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::ImportScript, parent), m_schedule(schedule), m_questions(questions),
      m_font(QStringLiteral("Courier"), 12)
{
    setObjectName(QStringLiteral("frmImportScript"));
    setWindowTitle(tr("Script import (plain text, Fountain or Final Draft file)"));

    // The order of these calls is the page numbering: page n must sit at index n - 1, as page()
    // and showPage() assume. Each build call also appends its step label, so m_stepLabels has the
    // same order.
    m_pages = Named(new QStackedWidget(this), "Notebook");
    m_pages->addWidget(buildIntroPage());
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildLinesPage());
    m_pages->addWidget(buildFontPage());
    m_pages->addWidget(buildWordsPage());
    m_pages->addWidget(buildChangesPage());

    // The script as loaded, line by line without word wrap, to count lines against the paper.
    m_viewer = Named(new QPlainTextEdit(this), "ScriptViewer");
    m_viewer->setReadOnly(true);
    m_viewer->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_viewer->setFont(m_font);

    QLayout *buttons = buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    // The viewer lies outside the stacked pages, so the script stays in sight on every step, and
    // its stretch of 1 gives it the spare height.
    layout->addWidget(m_viewer, 1);
    layout->addLayout(buttons);
    resize(820, 720);
    setMinimumSize(640, 560);
    // Must come after all pages are built, since it rewrites the step labels and the texts
    // collected in m_modeTexts.
    setMode(Mode::Import);
}

QLayout *ImportWizard::buildButtons()
{
    // Every button has its key (Alt+B, Alt+N, Alt+I on the last page, Alt+C).
    m_back = Button(this, "BackBut", tr("< &Back"));
    m_next = Button(this, "NextBut", tr("&Next >"));
    m_next->setDefault(true);
    m_cancel = Button(this, "CancelBut", tr("&Cancel"));
    // Without auto-default, focus on Back does not turn it into the button that Enter presses;
    // Next keeps that role.
    for (QPushButton *b : {m_back, m_next})
        b->setAutoDefault(false);
    connect(m_back, &QPushButton::clicked, this, &ImportWizard::backClicked);
    connect(m_next, &QPushButton::clicked, this, &ImportWizard::nextClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ImportWizard::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addSpacing(12);
    buttons->addWidget(m_cancel);
    return buttons;
}

// Makes the frame shared by all pages: a bold step label, then one wrapped label for each text.
// The step label is created first, so among the page's labels it has index 0 and texts[0] has
// index 1; callers look labels up by that position. The layout is always a QVBoxLayout, which
// callers rely on when they cast it. The page has no parent here and gets one when it is added to
// the stack.
QWidget *ImportWizard::makePage(int number, const QStringList &texts)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(number));
    auto *layout = new QVBoxLayout(page);
    // A first text only: setMode replaces the total, which for page 6 would otherwise read "Step 6
    // of 5".
    auto *step = new QLabel(tr("Step %1 of %2").arg(number).arg(PageCount), page);
    step->setObjectName(QStringLiteral("Step%1Lab").arg(number));
    m_stepLabels << step;
    QFont bold = step->font();
    bold.setBold(true);
    step->setFont(bold);
    layout->addWidget(step);
    for (const QString &text : texts)
        layout->addWidget(WrappedLabel(page, text));
    return page;
}

QWidget *ImportWizard::buildIntroPage()
{
    QWidget *page = makePage(1, {tr("This wizard will guide you through the steps necessary to import a "
                                    "script into Kelvandrossa. "),
                                 tr("Before you continue, make sure you have the following:"),
                                 tr("1. A printed copy of the locked script."),
                                 tr("2. The same script on disk, as formatted plain text (a .txt file), "
                                    "Fountain (.fountain or .spmd) or Final Draft (.fdx).")});
    // Index 0 is the step label, so 1 is the opening sentence and 3 the "printed copy" line.
    // Adding or moving a text above them shifts these indexes. The import wording is read back
    // from the label, so it is written in one place only.
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    m_modeTexts << ModeText{labels.value(1), labels.value(1)->text(),
                            tr("This wizard will guide you through the steps necessary to update the open "
                               "schedule from a revised draft of its script. Every strip keeps its place on the "
                               "board and its breakdown; you see the list of changes before anything changes. ")}
                << ModeText{labels.value(3), labels.value(3)->text(),
                            tr("1. A printed copy of the revised script.")};
    static_cast<QVBoxLayout *>(page->layout())->addStretch();
    return page;
}

// The path can be typed as well as browsed for; it is not checked here but when Next is pressed.
QWidget *ImportWizard::buildFilePage()
{
    QWidget *page = makePage(2, {});
    auto *row = new QHBoxLayout;
    row->addWidget(WrappedLabel(page, tr("Select the script file: formatted plain text (.txt), Fountain "
                                         "(.fountain, .spmd) or Final Draft (.fdx):")),
                   1);
    auto *box = new QGroupBox(tr("Script file"), page);
    m_file = Named(new QLineEdit(box), "FileEdit");
    m_file->setPlaceholderText(tr("No file selected"));
    QPushButton *browse = Button(box, "BrowseBut", tr("B&rowse..."));  // Alt+B is Back
    browse->setAutoDefault(false);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(m_file, 1);
    boxLayout->addWidget(browse);
    row->addWidget(box, 2);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    static_cast<QVBoxLayout *>(page->layout())->addStretch();
    connect(browse, &QPushButton::clicked, this, &ImportWizard::browseClicked);
    return page;
}

QWidget *ImportWizard::buildLinesPage()
{
    QWidget *page = makePage(3, {tr("Kelvandrossa now needs to know how many lines there are on a printed "
                                    "page. Look for the longest page in the script and count how many ")
                                 + tr("lines there are. You should count both the printed lines and any "
                                      "'space' or blank lines.")});
    m_linesSpin = Spin(page, "LinesSpin", MinLinesPerPage, MaxLinesPerPage);
    // Set before the signal is connected: the handler writes to m_viewer, which the constructor
    // makes only after the pages.
    m_linesSpin->setValue(DefaultLinesPerPage);
    auto *row = new QHBoxLayout;
    row->addWidget(Label(page, tr("Maximum number of lines on a page :"), m_linesSpin));
    row->addWidget(m_linesSpin);
    row->addStretch();
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    static_cast<QVBoxLayout *>(page->layout())->addStretch();
    // A Final Draft script is shown laid out, so its pages follow the number chosen here.
    connect(m_linesSpin, &QSpinBox::valueChanged, this, [this](int lines) {
        // For other formats the text shown stays as it is; the number still reaches the import
        // through options().
        if (m_script.Format != ScriptFormat::FinalDraft)
            return;
        m_lines = LayOutForViewer(m_script, lines);
        m_viewer->setPlainText(m_lines.join(QLatin1Char('\n')));
    });
    return page;
}

QWidget *ImportWizard::buildFontPage()
{
    QWidget *page = makePage(4, {tr("Now tell Kelvandrossa what font was used in the printed script. Normally "
                                    "this will be Courier 12pt, but it might be something else. "),
                                 tr("Click the button below if you wish to select another font, otherwise "
                                    "click Next.")});
    m_fontBut = Button(page, "FontBut", tr("Courier 12pt"));
    m_fontBut->setFont(m_font);
    m_fontBut->setAutoDefault(false);
    m_fontBut->setMinimumWidth(200);
    auto *row = new QHBoxLayout;
    row->addWidget(m_fontBut);
    row->addStretch();
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    static_cast<QVBoxLayout *>(page->layout())->addStretch();
    connect(m_fontBut, &QPushButton::clicked, this, &ImportWizard::fontClicked);
    return page;
}

QWidget *ImportWizard::buildWordsPage()
{
    const QString words = tr("Finally, the lists below show some important words Kelvandrossa needs to "
                             "understand. You can add or remove items from each box by ");
    QWidget *page = makePage(5, {words + tr("using the + and - buttons. Click Import when you're done.")});
    // Index 1 is the only text of this page, after the step label.
    QLabel *text = page->findChildren<QLabel *>().value(1);
    m_modeTexts << ModeText{text, text->text(),
                            words + tr("using the + and - buttons. Click Next to see what the revised script "
                                       "changes.")};
    // The default words are given only at construction, and formShow leaves the lists alone, so
    // the user's additions and removals last from one showing to the next.
    m_day = new WordList(QStringLiteral("DayList"), tr(" Words that mean DAY"), tr("Add new DAY word"),
                         DefaultDayWords(), page);
    m_night = new WordList(QStringLiteral("NightList"), tr(" Words that mean NIGHT"), tr("Add new NIGHT word"),
                           DefaultNightWords(), page);
    m_bad = new WordList(QStringLiteral("BadList"), tr(" Words in CAPS to ignore"),
                         tr("Add new word to ignore"), DefaultIgnoreWords(), page);
    auto *lists = new QHBoxLayout;
    for (WordList *list : {m_day, m_night, m_bad})
        lists->addWidget(list);
    m_progressLab = Named(new QLabel(page), "ProgressLab");
    m_progress = Named(new QProgressBar(page), "ProgressBar");
    m_progress->setTextVisible(false);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addLayout(lists, 1);
    layout->addWidget(m_progressLab);
    layout->addWidget(m_progress);
    return page;
}

QWidget *ImportWizard::buildChangesPage()
{
    // Numbered with UpdatePageCount because the page belongs to update mode alone; in import mode
    // page 5 ends the run and this one is never reached through Next.
    QWidget *page = makePage(UpdatePageCount,
                             {tr("These are the changes the revised script makes to the schedule. Nothing has "
                                 "changed yet: Update makes them all as one step (Undo takes them back), Cancel "
                                 "leaves the schedule as it is.")});
    m_changes = Named(new QTableWidget(0, 3, page), "ChangesGrid");
    m_changes->setHorizontalHeaderLabels({tr("Scene"), tr("Change"), tr("Details")});
    // The details column takes the remaining width, so planUpdate fits only the first two columns
    // to their contents.
    m_changes->horizontalHeader()->setStretchLastSection(true);
    m_changes->verticalHeader()->hide();
    m_changes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_changes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_changes->setWordWrap(false);
    QPushButton *save = Button(page, "SaveCsvBut", tr("Save as CSV..."));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &ImportWizard::saveChangesClicked);
    auto *row = new QHBoxLayout;
    row->addWidget(save);
    row->addStretch();
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(m_changes, 1);
    layout->addLayout(row);
    return page;
}

// Changes the title, step labels and texts but not the caption of Next, which showPage sets;
// formShow calls that, so the mode must be chosen before the wizard opens.
void ImportWizard::setMode(Mode mode)
{
    m_mode = mode;
    const bool update = mode == Mode::Update;
    setWindowTitle(update ? tr("Update from revised script")
                          : tr("Script import (plain text, Fountain or Final Draft file)"));
    for (int i = 0; i < m_stepLabels.size(); ++i)
        m_stepLabels[i]->setText(
            tr("Step %1 of %2").arg(i + 1).arg(i + 1 == UpdatePageCount ? UpdatePageCount : pageCount()));
    for (const ModeText &t : std::as_const(m_modeTexts))
        t.Label->setText(update ? t.Update : t.Import);
}

int ImportWizard::pageCount() const
{
    return m_mode == Mode::Update ? UpdatePageCount : PageCount;
}

// Drops the script, plan and progress of the previous run, so nothing of it can be shown or
// applied again. The path in the file box is left, as are the settings.
void ImportWizard::formShow()
{
    showPage(1);
    m_plan = RevisionPlan{};
    m_changes->setRowCount(0);
    m_viewer->clear();
    m_lines.clear();
    m_script = LoadedScript{};
    // The range is reset along with the value because an import sets the bar to its own number of
    // lines.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progressLab->clear();
}

// The stack counts from 0 and pages from 1: index 5 is page 6, the list of changes.
int ImportWizard::page() const
{
    return m_pages->currentIndex() + 1;
}

// The one place that changes page, so the buttons always fit the page and mode. It also enables
// Back and Next again, which doImport uses after having disabled them.
void ImportWizard::showPage(int number)
{
    m_pages->setCurrentIndex(number - 1);
    m_back->setEnabled(number > 1);
    m_next->setEnabled(true);
    if (m_mode == Mode::Update)
        m_next->setText(number == UpdatePageCount ? tr("&Update") : tr("&Next >"));
    else
        m_next->setText(number == PageCount ? tr("&Import!") : tr("&Next >"));
    // The control that had the focus may be on the page just left; Enter goes on from here.
    m_next->setFocus();
}

// Does the work of the page being left, and moves on only if that succeeds. A return keeps the
// page or ends the run; a break goes on to the next page.
void ImportWizard::nextClicked()
{
    // The progress view lets the window handle events during an import, so a call could arrive
    // half-way through; this stops a second import from starting.
    if (m_importing)
        return;
    switch (page()) {
    case 2: {
        const QString path = m_file->text().trimmed();
        if (path.isEmpty()) {
            m_questions.error(NoScriptFileText());
            m_file->setFocus();
            return;
        }
        // A revised script that cannot be read must not omit every scene of the board.
        if (!loadScript(path) && m_mode == Mode::Update) {
            m_file->setFocus();
            return;
        }
        break;
    }
    case PageCount:
        // Page 5 is the last one for an import but not for an update, which works out its plan
        // here and goes on to page 6 only if there is one.
        if (m_mode == Mode::Import) {
            doImport();
            return;
        }
        if (!planUpdate())
            return;
        break;
    case UpdatePageCount:
        doUpdate();
        return;
    default:
        break;
    }
    showPage(page() + 1);
    // Runs after showPage, which has put the focus on Next; pages 2 and 3 then move it to the
    // field to be filled in. With a path already present, Enter can go straight on.
    if (page() == 2 && m_file->text().isEmpty())
        m_file->setFocus();
    else if (page() == 3) {
        m_linesSpin->setFocus();
        m_linesSpin->selectAll();
    }
}

void ImportWizard::backClicked()
{
    if (m_importing || page() <= 1)
        return;
    showPage(page() - 1);
}

void ImportWizard::browseClicked()
{
    const QString path = m_questions.openFileName(tr("Select the script file"), ScriptFileFilter());
    if (!path.isEmpty())
        m_file->setText(path);
}

// Replaces m_script and the viewer's text whether or not the file could be read, so a failed load
// leaves nothing of an earlier script behind. Returns false after showing the reason.
bool ImportWizard::loadScript(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Plain text, Fountain or Final Draft, told by the content.
    m_script = LoadScriptFile(path);
    // Copied now because a failed script is replaced just below, and its message with it.
    const QString failure = m_script.Ok ? QString() : m_script.Message;
    if (!m_script.Ok)
        m_script = LoadedScript{};  // an empty text, whose import gives an empty schedule
    m_lines = LayOutForViewer(m_script, m_linesSpin->value());
    m_viewer->setPlainText(m_lines.join(QLatin1Char('\n')));
    // The wait cursor is taken off before the error box opens, so the user does not answer it
    // under an hourglass.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        m_questions.error(failure);
    return failure.isEmpty();
}

void ImportWizard::fontClicked()
{
    const std::optional<QFont> chosen = m_questions.chooseFont(m_font, tr("Script font"));
    if (!chosen)
        return;
    setScriptFont(*chosen);
}

void ImportWizard::setScriptFont(const QFont &font)
{
    m_font = font;
    m_fontBut->setFont(font);
    m_fontBut->setText(FontCaption(font));
    // Only the name and size reach the viewer; the import does not look at the font.
    QFont view = m_viewer->font();
    view.setFamily(font.family());
    // A font sized in pixels reports a point size of -1; the viewer then keeps the size it had.
    if (font.pointSize() > 0)
        view.setPointSize(font.pointSize());
    m_viewer->setFont(view);
}

// Read from the controls at each call, and used by both doImport and planUpdate, so the two modes
// interpret a script with the same settings.
PlainTextImportOptions ImportWizard::options() const
{
    PlainTextImportOptions o;
    o.FileName = m_file->text().trimmed();
    o.LinesPerPage = m_linesSpin->value();
    o.DayWords = m_day->words();
    o.NightWords = m_night->words();
    o.IgnoreWords = m_bad->words();
    return o;
}

void ImportWizard::doImport()
{
    m_progress->setValue(0);
    // With no question set, the import goes ahead. The question comes before anything is locked or
    // changed, so a refusal just closes the wizard.
    if (m_beforeImport && !m_beforeImport()) {
        QDialog::reject();
        return;
    }
    // Set before the import starts, since events are handled while it runs. Disabling the buttons
    // is not enough by itself: Escape and the window's close button are held back by reject() and
    // closeEvent().
    m_importing = true;
    for (QPushButton *b : {m_back, m_next, m_cancel})
        b->setEnabled(false);
    ImportProgressView view(m_progress, m_progressLab);
    const ScriptImportResult result = ImportLoadedScript(m_schedule, m_script, options(), &view);
    m_importing = false;
    m_cancel->setEnabled(true);
    // Restores Back and Next for the current page; Cancel is not handled there and is enabled
    // separately above.
    showPage(page());
    if (result.Outcome == ImportOutcome::Stopped)
        m_questions.warning(result.Message);
    else if (!result.Message.isEmpty())
        m_questions.error(result.Message);
    // The wizard closes whatever the outcome, once any message has been answered; a stopped or
    // failed import does not return to the pages.
    accept();
}

// Computes the plan afresh each time Next is pressed on page 5, so going back and changing a word
// list or the lines per page takes effect. The schedule is only compared here; doUpdate changes
// it.
bool ImportWizard::planUpdate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_plan = PlanRevision(m_schedule, m_script, options());
    QApplication::restoreOverrideCursor();
    if (!m_plan.Ok) {
        m_questions.error(m_plan.Message);
        return false;
    }
    // Also removes surplus rows of a longer earlier plan: going from 30 changes to 12 drops the
    // last 18. The table owns the items and deletes those that are replaced.
    m_changes->setRowCount(int(m_plan.Rows.size()));
    for (int i = 0; i < int(m_plan.Rows.size()); ++i) {
        const RevisionRow &row = m_plan.Rows[i];
        m_changes->setItem(i, 0, new QTableWidgetItem(row.Scene));
        m_changes->setItem(i, 1, new QTableWidgetItem(RevisionChangeName(row.Change)));
        m_changes->setItem(i, 2, new QTableWidgetItem(row.Details));
    }
    m_changes->resizeColumnToContents(0);
    m_changes->resizeColumnToContents(1);
    return true;
}

void ImportWizard::doUpdate()
{
    // The plan was made for the schedule as it stood then. If the number of strips or elements has
    // changed since, it is refused and the page stays open; Back and then Next makes a new plan.
    if (!m_plan.Ok || m_plan.StripCount != m_schedule.StripCount || m_plan.ElementCount != m_schedule.ElementCount) {
        m_questions.error(ImportErrorMessage);
        return;
    }
    // A list that changes nothing leaves the schedule, its modified mark and undo alone.
    if (m_plan.ChangesSomething()) {
        // The undo state must be saved before the plan is applied, so that Undo returns to the
        // schedule without the revision.
        m_schedule.SaveUndo(ReviseCaption);
        ApplyRevision(m_schedule, m_plan);
    }
    accept();
}

// Writes the stored plan rather than the cells of the table. An empty path means the file dialog
// was cancelled, and an empty result means the file was written.
void ImportWizard::saveChangesClicked()
{
    const QString path = m_questions.saveFileName(tr("Save the changes as CSV"), tr("CSV file (*.csv)"),
                                                  QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    const QString failed = WriteRevisionCsv(path, m_plan);
    if (!failed.isEmpty())
        m_questions.error(failed);
}

void ImportWizard::keyPressEvent(QKeyEvent *event)
{
    // F1 in update mode opens the topic on revised scripts.
    if (m_mode == Mode::Update && event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Q_EMIT helpRequested(HelpContext::RevisedScript);
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}

// Cancel and Escape both end up here, so this one check covers them.
void ImportWizard::reject()
{
    // Not while the import runs: the document is half made.
    if (!m_importing)
        QDialog::reject();
}

void ImportWizard::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, and with it the bar, label and controls that the
    // running import still uses.
    if (m_importing) {
        event->ignore();
        return;
    }
    FormDialog::closeEvent(event);
}

} // namespace kv
