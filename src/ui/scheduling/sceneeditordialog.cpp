/*
 * Edits one scene strip: its text fields, its page length and the elements assigned to it. The
 * fields travel as a ScenePage, filled by showPage and collected by readPage, while the
 * assignments wait in m_flags, a working copy that reaches the schedule only through SceneOK or
 * SceneApply. Three flags steer the rest: m_filling silences change signals while code fills the
 * controls, m_changed marks edits not yet recorded, and m_applied notes that Apply has succeeded
 * since the dialog was shown. Closing and moving to another strip consult these before anything is
 * dropped. The element grid is display only and is changed through a pop-up menu.
 */
#include "ui/scheduling/sceneeditordialog.h"

#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/widgets/columnmenu.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

// Counts the hidden heading row, so 199 rows are left for elements.
constexpr int GridRows = 200;
constexpr int GridColumnWidth = 85;
constexpr int GridRowHeight = 16;
// Where the pop-up opens, from the mouse pointer.
const QPoint PopupOffset(-10, -5);

// Typed letters choose the first entry, from the top, that begins with them, so "I", "IN" or
// "INT" give INT and "INT/" gives INT/EXT. A plain combo box searches on from the current
// entry and turns "INT" typed over a preselected INT into INT/EXT. The same letter pressed
// again still steps through the entries that begin with it. Returns whether the key was used.
bool TypeAhead(QComboBox *combo, QString &typed, const QKeyEvent *key, bool fresh)
{
    // Only a single printable character counts as typing. Arrows, function keys and Ctrl or Alt
    // combinations return false and keep their usual effect.
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (fresh)
        typed.clear();
    // True when everything typed so far is this same letter: "D" after "D" is a repeat, while "N"
    // after "I" is not, as "I" contains no "N". It must be worked out before the new letter is
    // added.
    const bool repeat = !typed.isEmpty() && typed.count(text.at(0), Qt::CaseInsensitive) == typed.size();
    typed += text;
    const int count = combo->count();
    if (repeat) {
        // Starts one past the current entry and wraps round. With 4 entries and entry 3 current,
        // the order is 0, 1, 2, 3, so a sole match is found again at the last step. No selection
        // (-1) starts at entry 0.
        for (int step = 1; step <= count; ++step) {
            const int i = (combo->currentIndex() + step) % count;
            if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                combo->setCurrentIndex(i);
                return true;
            }
        }
        // Used up even without a match, or the combo box would run its own search on the same key.
        return true;
    }
    // Searches from the top whatever is current, so the result depends only on the letters typed.
    // When nothing matches, the selection stays.
    for (int i = 0; i < count; ++i) {
        if (combo->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return true;
}

} // namespace

// Goes through the dialog's tr() because a free function has none of its own; the text is thus
// translated with the dialog's others.
QString SceneChangeCheckText()
{
    return SceneEditorDialog::tr("&Remember my choice and don't ask again.");
}

// elementEditor may be null, in which case adding a new element does nothing. Signals are
// connected after the controls exist and before any page is shown.
SceneEditorDialog::SceneEditorDialog(Schedule &schedule, Questions &questions, IniStore &ini,
                                     ElementEditorDialog *elementEditor, QWidget *parent)
    : FormDialog(HelpContext::SceneEditor, parent), m_schedule(schedule), m_questions(questions), m_ini(ini),
      m_elementEditor(elementEditor)
{
    setObjectName(QStringLiteral("frmStrip"));
    setWindowTitle(tr("Scene breakdown"));
    buildControls();
    connectChanges();
    connect(m_ok, &QPushButton::clicked, this, &SceneEditorDialog::okClicked);
    // The lambda drops the result of applyClicked, which matters only to reject and moveToScene.
    connect(m_apply, &QPushButton::clicked, this, [this] { applyClicked(); });
    connect(m_prev, &QPushButton::clicked, this, &SceneEditorDialog::prevClicked);
    connect(m_next, &QPushButton::clicked, this, &SceneEditorDialog::nextClicked);
}

// Fields and grid are made before the layouts and the tab chain that use them, and the buttons
// before the chain as well.
void SceneEditorDialog::buildControls()
{
    buildFields();
    buildGrid();
    QGridLayout *fields = layoutFields();
    QHBoxLayout *buttons = buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    ChainTabOrder({m_scene, m_page, m_whole, m_eighths, m_intExt, m_time, m_location, m_set, m_sequence,
                   m_synopsis, m_notes, m_grid, m_ok, m_apply, m_cancel, m_prev, m_next});

    // Key presses on these two lists pass through eventFilter first, where TypeAhead takes the
    // letters.
    for (QComboBox *list : {m_intExt, m_time})
        list->installEventFilter(this);

    m_popup = Named(new ColumnMenu(this), "ElPopup");
    resize(1000, 640);
}

// Only creates the input controls; layoutFields places them. Their order here has no effect on the
// tab order, which buildControls sets.
void SceneEditorDialog::buildFields()
{
    m_scene = Named(new QLineEdit(this), "SceneEdit", tr("Scene or scenes this sheet refers to"));
    m_page = Named(new QLineEdit(this), "PageNumEdit", tr("Page number in script"));
    m_page->setMaximumWidth(90);
    m_whole = NearestSpin(this, "WholeSpin", 0, MaxWholePages);
    m_eighths = NearestSpin(this, "EightsSpin", 0, MaxEighths);
    m_intExt = ListCombo(this, "IntExtRadio", IntExtEntries);
    m_time = ListCombo(this, "TimeRadio", DayNightEntries);
    m_location = TextCombo(this, "LocEdit");
    m_set = TextCombo(this, "SetEdit");
    for (QComboBox *combo : {m_location, m_set})
        combo->setMinimumWidth(220);
    m_sequence = Named(new QLineEdit(this), "SeqEdit", tr("Description of a sequence in the script"));
    m_synopsis = Named(new QLineEdit(this), "DescEdit");
    m_notes = Named(new QPlainTextEdit(this), "NotesMemo");
    // Tab goes on to the element grid instead of into the notes.
    m_notes->setTabChangesFocus(true);
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 12);
}

// Six grid columns: captions in the even ones and fields in the odd ones. The two length boxes
// share one cell through a layout of their own, and the long text fields span columns 1 to 5.
QGridLayout *SceneEditorDialog::layoutFields()
{
    auto *length = new QHBoxLayout;
    length->addWidget(m_whole);
    length->addWidget(new QLabel(tr("&"), this));
    length->addWidget(m_eighths);
    length->addWidget(new QLabel(tr("/ 8ths"), this));
    length->addStretch();

    auto *fields = new QGridLayout;
    fields->addWidget(Label(this, tr("Scene #:"), m_scene), 0, 0);
    fields->addWidget(m_scene, 0, 1);
    fields->addWidget(Label(this, tr("Page:"), m_page), 0, 2);
    fields->addWidget(m_page, 0, 3);
    fields->addWidget(Label(this, tr("Pages:"), m_whole), 0, 4);
    fields->addLayout(length, 0, 5);
    fields->addWidget(Label(this, tr("I/E:"), m_intExt), 1, 0);
    fields->addWidget(m_intExt, 1, 1);
    fields->addWidget(Label(this, tr("D/N:"), m_time), 1, 2);
    fields->addWidget(m_time, 1, 3);
    fields->addWidget(Label(this, tr("Location:"), m_location), 2, 0);
    fields->addWidget(m_location, 2, 1);
    fields->addWidget(Label(this, tr("Set:"), m_set), 2, 2);
    fields->addWidget(m_set, 2, 3, 1, 3);
    fields->addWidget(Label(this, tr("Sequence:"), m_sequence), 3, 0);
    fields->addWidget(m_sequence, 3, 1, 1, 5);
    fields->addWidget(Label(this, tr("Synopsis:"), m_synopsis), 4, 0);
    fields->addWidget(m_synopsis, 4, 1, 1, 5);
    fields->addWidget(Label(this, tr("Notes:"), m_notes), 5, 0, Qt::AlignTop);
    fields->addWidget(m_notes, 5, 1, 1, 5);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    return fields;
}

QHBoxLayout *SceneEditorDialog::buildButtons()
{
    m_ok = Button(this, "OKBut", tr("OK"), tr("Applied changes and closes window"));
    m_ok->setDefault(true);
    m_apply = Button(this, "ApplyBut", tr("Apply"), tr("Applies changes and leaves window open"));
    m_cancel = Button(this, "CancelBut", tr("Cancel"));
    // reject is virtual, so this link runs the version in this class, with its question about
    // changes.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_prev = Button(this, "PrevBut", tr("Prev strip"));
    m_prev->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    m_next = Button(this, "NextBut", tr("Next strip"));
    m_next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // Leaves OK as the only button Enter can press, even while one of these has the focus.
    for (QPushButton *b : {m_apply, m_cancel, m_prev, m_next})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_prev);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    return buttons;
}

// One column for each category after entry 0 of CategoryNames, so grid column c shows category c +
// 1. refreshLists and openElementPopup rely on the same shift.
void SceneEditorDialog::buildGrid()
{
    const int columns = int(CategoryNames.size()) - 1;
    m_grid = Named(new QTableWidget(GridRows, columns, this), "ElGrid", tr("Right click to add / remove elements"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The minimum is set along with the default, so that the style's own minimum does not rule out
    // rows this low.
    m_grid->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    m_grid->horizontalHeader()->setDefaultSectionSize(GridColumnWidth);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setHighlightSections(false);
    QFont bold = m_grid->font();
    bold.setBold(true);
    for (int c = 0; c < columns; ++c) {
        auto *header = new QTableWidgetItem(CategoryNames[c + 1]);
        header->setFont(bold);
        m_grid->setHorizontalHeaderItem(c, header);
    }
    // Row 0 holds the headings as well; the header above the grid shows them and stays in
    // view while the rows scroll, so the row itself is hidden.
    m_grid->setRowHidden(0, true);
    // Mouse events arrive at the viewport and the menu key may reach the grid itself, so both are
    // watched.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
}

// Every input field leads to markChanged. A field added without a connection here could be edited
// and left with no question asked.
void SceneEditorDialog::connectChanges()
{
    for (QLineEdit *edit : {m_scene, m_page, m_sequence, m_synopsis})
        connect(edit, &QLineEdit::textChanged, this, &SceneEditorDialog::markChanged);
    for (QSpinBox *spin : {m_whole, m_eighths})
        connect(spin, &QSpinBox::textChanged, this, &SceneEditorDialog::markChanged);
    for (QComboBox *combo : {m_intExt, m_time})
        connect(combo, &QComboBox::currentIndexChanged, this, &SceneEditorDialog::markChanged);
    // The edit text is watched rather than the index, since these boxes take places that are not
    // in their lists.
    for (QComboBox *combo : {m_location, m_set})
        connect(combo, &QComboBox::editTextChanged, this, &SceneEditorDialog::markChanged);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &SceneEditorDialog::markChanged);
}

// ---------------------------------------------------------------- showing and filling

void SceneEditorDialog::formShow()
{
    // Mode and assignments are taken afresh on each showing, so flags from a cancelled session are
    // dropped. The mode must be known first, because the assignments, the buttons and the page
    // depend on it.
    m_mode = m_schedule.SceneEditMode;
    m_flags = WorkingAssignments(m_schedule, m_mode);
    const SceneLists lists = CollectSceneLists(m_schedule);
    setLists(lists.Locations, lists.Sets);
    const bool insert = m_mode == SceneEditModes::Insert;
    m_apply->setEnabled(!insert);
    m_applied = false;
    m_cancel->setText(tr("Cancel"));
    m_ok->setEnabled(true);
    // Moving needs a strip on that side and is off while inserting. On strip 1 of 5 only Next is
    // enabled, on strip 5 only Prev.
    m_prev->setEnabled(m_schedule.SelectedStrip > 1 && !insert);
    m_next->setEnabled(m_schedule.SelectedStrip < m_schedule.StripCount && !insert);
    fillPage();
}

// Replaces the suggestions for location and set, here and in the boxes. The guard keeps the refill
// from counting as an edit and puts back the former value of m_filling on return, so nested calls
// are fine.
void SceneEditorDialog::setLists(const QStringList &locations, const QStringList &sets)
{
    const QScopedValueRollback filling(m_filling, true);
    m_locations = locations;
    m_sets = sets;
    // Refilling the lists must not change the texts typed into the boxes.
    for (auto [combo, items] : {std::pair{m_location, &m_locations}, std::pair{m_set, &m_sets}}) {
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(*items);
        // Filling an empty combo box selects its first entry. Deselecting it blanks the edit line,
        // so the saved text has to go back last.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

// Empties the suggestions only; what is typed in the two boxes stays.
void SceneEditorDialog::clearSceneLists()
{
    setLists({}, {});
}

void SceneEditorDialog::clearAllData()
{
    showPage(EmptyScenePage());
    m_scene->setFocus();
}

// Writes a page into the controls with change marking off, so showing a scene never looks like an
// edit. It leaves the assignments and m_changed alone.
void SceneEditorDialog::showPage(const ScenePage &page)
{
    const QScopedValueRollback filling(m_filling, true);
    m_scene->setText(page.SceneNo);
    m_page->setText(page.ScriptPage);
    m_whole->setValue(page.Length.Whole);
    m_eighths->setValue(page.Length.Eighths);
    m_intExt->setCurrentIndex(page.IntExt);
    m_time->setCurrentIndex(page.DayNight);
    m_location->setEditText(page.Location);
    m_set->setEditText(page.Set);
    m_sequence->setText(page.Sequence);
    m_synopsis->setText(page.Synopsis);
    m_notes->setPlainText(MemoText(page.Notes));
}

// Shows the scene for the current mode. The fields are emptied first, so outside edit mode the
// page starts blank. refreshLists then rebuilds the grid from m_flags, which the caller must
// already have loaded, and clears m_changed.
void SceneEditorDialog::fillPage()
{
    clearAllData();
    setWindowTitle(SceneEditorCaption(m_schedule, m_mode));
    if (m_mode == SceneEditModes::Edit)
        showPage(ScenePageOf(m_schedule, m_schedule.SelectedStrip));
    refreshLists();
    m_scene->setFocus();
}

// The reverse of showPage; a field added to one belongs in the other, or it would be lost when
// recording.
ScenePage SceneEditorDialog::readPage() const
{
    ScenePage page;
    page.SceneNo = m_scene->text();
    page.ScriptPage = m_page->text();
    page.Length = {SpinValue(m_whole), SpinValue(m_eighths)};
    page.IntExt = m_intExt->currentIndex();
    page.DayNight = m_time->currentIndex();
    page.Location = m_location->currentText();
    page.Set = m_set->currentText();
    page.Sequence = m_sequence->text();
    page.Synopsis = m_synopsis->text();
    page.Notes = MemoLines(m_notes->toPlainText());
    return page;
}

// Rebuilds the grid from the working flags, not from what is recorded. By default it also declares
// the page unchanged; the pop-up passes true because its own change must stay marked.
void SceneEditorDialog::refreshLists(bool keepChanged)
{
    if (!keepChanged)
        m_changed = false;
    const std::vector<QStringList> columns = ElementGridColumns(m_schedule, m_flags);
    int longest = 0;
    for (const QStringList &column : columns)
        longest = std::max<int>(longest, column.size());
    // Painting is held back until all cells are in place, to avoid a repaint for each of them.
    m_grid->setUpdatesEnabled(false);
    // Takes the items of the hidden heading row too, so these are made again below; the visible
    // header keeps its own.
    m_grid->clearContents();
    // 199 rows take any scene; a category with more assigned elements still shows them all.
    m_grid->setRowCount(std::max(GridRows, longest + 1));
    QFont bold = m_grid->font();
    bold.setBold(true);
    // Index 0 of the columns is passed over, and list c goes to grid column c - 1. Its first
    // element lands in row 1, below the heading row.
    for (int c = 1; c < int(columns.size()); ++c) {
        auto *heading = new QTableWidgetItem(CategoryNames[c]);
        heading->setFont(bold);
        m_grid->setItem(0, c - 1, heading);
        for (int row = 0; row < columns[c].size(); ++row)
            m_grid->setItem(row + 1, c - 1, new QTableWidgetItem(columns[c][row]));
    }
    m_grid->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- buttons

void SceneEditorDialog::rememberLists()
{
    // Adds a newly recorded location and set to the suggestions, working on copies so the boxes
    // are refilled only if something was added.
    const ScenePage page = readPage();
    QStringList locations = m_locations, sets = m_sets;
    // A single | makes both calls run. With || a new location would stop the set from being added.
    const bool added = AddToSortedList(locations, page.Location) | AddToSortedList(sets, page.Set);
    if (added)
        setLists(locations, sets);
}

// Records the page and flags, then closes. If recording fails the reason is shown and the dialog
// stays open with everything typed still there.
void SceneEditorDialog::okClicked()
{
    const SceneRecordResult result = SceneOK(m_schedule, m_mode, readPage(), m_flags);
    if (!result.recorded()) {
        m_questions.error(result.Message);
        return;
    }
    rememberLists();
    accept();
}

// Also brings OK back, which applyClicked disables once there is nothing left to record.
void SceneEditorDialog::markChanged()
{
    if (m_filling)
        return;
    m_changed = true;
    m_ok->setEnabled(true);
}

// Records without closing and returns whether that worked; reject and moveToScene stop when it did
// not. After a success the button reads Close, since cancelling can no longer undo what was
// recorded.
bool SceneEditorDialog::applyClicked()
{
    const SceneRecordResult result = SceneApply(m_schedule, m_mode, readPage(), m_flags);
    if (!result.recorded()) {
        m_questions.error(result.Message);
        return false;
    }
    rememberLists();
    m_applied = true;
    m_cancel->setText(tr("Close"));
    m_ok->setEnabled(false);
    // What is recorded is no longer a change to ask about.
    m_changed = false;
    return true;
}

// Reached from the Cancel button and from Escape. It asks only when edits were made after an
// Apply; before the first Apply, Cancel drops them without a word. No closes and drops the later
// edits.
void SceneEditorDialog::reject()
{
    if (m_applied && m_changed) {
        const Answer answer = m_questions.ask(MsgKind::Warning, SceneChangeQuestion, MsgButtons::YesNoCancel);
        // A scene that could not be recorded keeps the dialog open, so the changes are not lost.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !applyClicked()))
            return;
    }
    FormDialog::reject();
}

void SceneEditorDialog::prevClicked()
{
    moveToScene(false);
}

void SceneEditorDialog::nextClicked()
{
    moveToScene(true);
}

// Deals with unrecorded edits, then steps to the neighbouring scene. Answering No goes on without
// recording them.
void SceneEditorDialog::moveToScene(bool forward)
{
    if (m_changed) {
        const Answer answer = m_questions.askSilenceable(MsgKind::Warning, SceneChangeQuestion, MsgButtons::YesNo,
                                                         m_ini, SceneChangeSilencer, SceneChangeCheckText());
        // A scene that could not be recorded keeps the page, so the changes are not lost.
        if (answer == Answer::Yes && !applyClicked())
            return;
    }
    m_changed = false;
    // The step may pass over strips, so the result says which one to show and which directions
    // remain; the buttons follow it instead of comparing strip numbers as formShow does.
    const SceneStep step = StepToScene(m_schedule, m_schedule.SelectedStrip, forward);
    if (step.Found > 0) {
        // The selection must move first, because the assignments and the page are both read from
        // the selected strip.
        SelectSceneStrip(m_schedule, step.Found);
        m_flags = WorkingAssignments(m_schedule, m_mode);
        fillPage();
    }
    m_prev->setEnabled(step.PrevEnabled);
    m_next->setEnabled(step.NextEnabled);
}

// ---------------------------------------------------------------- the element pop-up

bool SceneEditorDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Typing in the two lists is handled first. The clock restarts with each key press, so the
    // allowed pause is measured from the last key and not from the start of the word.
    if ((watched == m_intExt || watched == m_time) && event->type() == QEvent::KeyPress) {
        auto *combo = static_cast<QComboBox *>(watched);
        // A pause, or a move to the other list, starts a new word.
        const bool fresh = combo != m_typedIn || !m_typedClock.isValid()
                           || m_typedClock.elapsed() > QApplication::keyboardInputInterval();
        m_typedIn = combo;
        m_typedClock.start();
        if (TypeAhead(combo, m_typed, static_cast<QKeyEvent *>(event), fresh))
            return true;
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            elementGridMouseUp(mouse->position().toPoint());
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu && (watched == m_grid || watched == m_grid->viewport())) {
        // The pop-up opens when the right button is released; the menu key opens it on the
        // current column.
        auto *menu = static_cast<QContextMenuEvent *>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            // Without a current cell both values are -1; the menu then opens on the first column
            // and on row 1, since row 0 is hidden.
            const int column = std::max(m_grid->currentColumn(), 0);
            const int row = std::max(m_grid->currentRow(), 1);
            const QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
            openElementPopup(column, m_grid->viewport()->mapToGlobal(cell.center()));
        }
        // Context menu events from the mouse end here too, otherwise the button release would not
        // be the only thing that opens the pop-up.
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}

// Only the column matters, so a click on an empty cell opens its category. To the right of the
// last column columnAt gives -1 and nothing opens.
void SceneEditorDialog::elementGridMouseUp(QPoint pos)
{
    const int column = m_grid->columnAt(pos.x());
    if (column < 0)
        return;
    openElementPopup(column, m_grid->viewport()->mapToGlobal(pos));
}

// Offers the elements of one category, ticked where the scene has them, and a last item for adding
// a new one. A choice alters m_flags only and reaches the schedule with OK or Apply.
void SceneEditorDialog::openElementPopup(int column, QPoint globalPos)
{
    const int category = column + 1;
    m_schedule.CurrentCategory = category;
    m_popup->clear();
    m_popupMap.clear();
    // Flags are indexed by element number and the highest number is ElementCount, hence the extra
    // place: 40 elements need 41 flags. Elements added since the last load start unassigned.
    m_flags.resize(m_schedule.ElementCount + 1, false);
    for (int e : CategoryElements(m_schedule, category)) {
        QAction *item = m_popup->addItem(m_schedule.element(e, ElementField::Description));
        item->setCheckable(true);
        item->setChecked(m_flags[e]);
        // Keeps step with the menu: entry i holds the element number of menu item i, which is how
        // the choice is traced back below.
        m_popupMap.push_back(e);
    }
    if (!m_popupMap.empty())
        m_popup->addSeparator();
    QAction *addNew = m_popup->addItem(tr("Add new..."));

    // Waits until the menu closes and gives null if it was dismissed, in which case no flag
    // changes. The offset opens it slightly up and left of the pointer: (300, 200) becomes (290,
    // 195).
    QAction *chosen = m_popup->exec(globalPos + PopupOffset);
    if (chosen == addNew) {
        addNewElement();
    } else if (chosen) {
        // The item's check mark has flipped; the working flag follows it.
        for (int i = 0; i < int(m_popupMap.size()); ++i) {
            if (m_popup->item(i) == chosen && m_flags[m_popupMap[i]] != chosen->isChecked()) {
                m_flags[m_popupMap[i]] = chosen->isChecked();
                markChanged();
            }
        }
    }
    // Let the menu's closing paint before the grid is filled again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Keeps the change mark, which markChanged may just have set; a plain call would clear it and
    // the new assignment could be dropped without a question.
    refreshLists(true);
}

// Runs the element editor and assigns what it added to this scene. The element is in the schedule
// as soon as the editor has made it, but its assignment is a working flag that Cancel drops.
void SceneEditorDialog::addNewElement()
{
    m_schedule.SelectedElement = -1;
    if (m_schedule.ElementCount >= MaxElements) {
        m_questions.error(ElementsFullText());
        return;
    }
    if (!m_elementEditor)
        return;
    const int before = m_schedule.ElementCount;
    m_elementEditor->exec();
    // The count tells whether an element was added, whichever way the editor was closed. Going
    // from 40 to 41, the flags grow to 42 places and number 41, the newest, is set.
    if (m_schedule.ElementCount > before) {
        m_flags.resize(m_schedule.ElementCount + 1, false);
        m_flags[m_schedule.ElementCount] = true;
        markChanged();
    }
}

} // namespace kv
