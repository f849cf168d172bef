#include "ui/scheduling/elementeditordialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "core/scheduling/startdate.h"
#include "ui/scheduling/datelistbox.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

ElementEditorDialog::ElementEditorDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::ElementEditor, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmAddElement"));
    setWindowTitle(tr("Add new element"));
    buildControls();
    // Filling the combo box and setting its index emit this signal too. Without the m_filling
    // test, loading an element would replace its own ID and board tick with the defaults of its
    // category.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            catComboChanged();
    });
    connect(m_ok, &QPushButton::clicked, this, &ElementEditorDialog::okClicked);
    connect(m_apply, &QPushButton::clicked, this, &ElementEditorDialog::applyClicked);
}

void ElementEditorDialog::buildControls()
{
    auto *columns = new QHBoxLayout;
    columns->addLayout(buildDetails(), 2);
    columns->addLayout(buildScenes(), 3);

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    m_apply = Button(this, "ApplyBut", tr("Apply / next"));
    m_apply->setAutoDefault(false);
    buttons->addButton(m_apply, QDialogButtonBox::ApplyRole);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    ChainTabOrder({m_name, m_id, m_actor, m_category, m_show, m_hold, m_info, m_unavailable->list(),
                   m_unavailable->addButton(), m_unavailable->removeButton(), m_assign, m_ok, m_cancel, m_apply});
    resize(820, 500);
}

QLayout *ElementEditorDialog::buildDetails()
{
    m_name = LimitedEdit(this, "ElName", MaxDescriptionLength, tr("Text description of element"));
    m_id = LimitedEdit(this, "IDEdit", MaxElementIdLength,
                       tr("Identifier used on production board. Maximum of 3 characters."));
    m_id->setMaximumWidth(80);
    m_actor = LimitedEdit(this, "NameEdit", MaxActorNameLength);
    m_category = Named(new QComboBox(this), "CatCombo");
    m_category->setMaxVisibleItems(int(CategoryNames.size()) - 1);
    m_show = Check(this, "ShowCheck", tr("Print this element on production board"));
    m_hold = Check(this, "SAGCheck", tr("Hold rule"));
    m_info = Named(new QPlainTextEdit(this), "InfoEdit",
                   tr("Any other information, such as contact numbers, agent etc"));
    m_info->setTabChangesFocus(true);
    m_unavailable = new DateListBox(
        DatePickDialog::Kind::Range, QStringLiteral("Unavail"),
        {tr("Not available"), tr("The dates not available are not a list of dates: %1"), tr("Not available")}, this);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(tr("Description :"), this), m_name);
    form->addRow(new QLabel(tr("Board ID :"), this), m_id);
    form->addRow(new QLabel(tr("Name :"), this), m_actor);
    form->addRow(new QLabel(tr("Category :"), this), m_category);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_show);
    left->addWidget(m_hold);
    left->addWidget(new QLabel(tr("Other information :"), this));
    left->addWidget(m_info, 1);
    left->addWidget(m_unavailable, 1);
    return left;
}

QLayout *ElementEditorDialog::buildScenes()
{
    m_assign = Named(new QListWidget(this), "AssignList");
    m_assign->setUniformItemSizes(true);
    auto *right = new QVBoxLayout;
    right->addWidget(Label(this, tr("This element is assigned to the following scenes:"), m_assign));
    right->addWidget(m_assign, 1);
    return right;
}

void ElementEditorDialog::formShow()
{
    fillPage();
}

void ElementEditorDialog::fillPage()
{
    m_filling = true;
    m_category->clear();
    for (size_t c = 1; c < CategoryNames.size(); ++c)
        m_category->addItem(CategoryNames[c]);
    const Schedule &s = m_schedule;
    if (ElementEditMode(s)) {
        setWindowTitle(ElementEditorCaption(s, s.SelectedElement));
        m_apply->setEnabled(false);
        const ElementPage page = ElementPageOf(s, s.SelectedElement);
        m_name->setText(page.Description);
        m_id->setText(page.ElementID);
        m_actor->setText(page.ActorName);
        m_show->setChecked(page.ShowOnBoard);
        m_hold->setChecked(page.HoldRule);
        m_info->setPlainText(MemoText(page.Info));
        m_category->setCurrentIndex(page.Category - 1);
        m_unavailable->setStored(page.Unavailable.value_or(QString()), firstPick());
        fillSceneList(s.SelectedElement);
    } else {
        addAnElement();
    }
    m_cancel->setText(tr("Cancel"));
    m_ok->setEnabled(true);
    m_name->setFocus();
    m_filling = false;
}

void ElementEditorDialog::addAnElement()
{
    setWindowTitle(ElementEditorCaption(m_schedule, -1));
    m_name->clear();
    m_info->clear();
    m_actor->clear();
    m_apply->setEnabled(true);
    m_unavailable->setStored(QString(), firstPick());
    fillSceneList(-1);
    if (m_schedule.CurrentCategory < 1)
        m_schedule.CurrentCategory = 1;
    // The scene editor hands in 1..15; anything else falls back to Cast.
    const int category = m_schedule.CurrentCategory < int(CategoryNames.size()) ? m_schedule.CurrentCategory : 1;
    m_category->setCurrentIndex(category - 1);
    doId();
}

QDate ElementEditorDialog::firstPick() const
{
    return StartDateInit(m_schedule, QDate::currentDate()).Date;
}

// The list and m_listMap are emptied and filled together, one entry each per scene, since
// recordElement pairs them by position. An element of -1 stands for the new one, which has no
// record yet.
void ElementEditorDialog::fillSceneList(int element)
{
    m_assign->setUpdatesEnabled(false);
    m_assign->clear();
    m_listMap.clear();
    const std::vector<SceneItem> items = SceneItems(m_schedule, element);
    m_listMap.reserve(items.size());
    for (const SceneItem &scene : items) {
        auto *item = new QListWidgetItem(scene.Text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(scene.Ticked ? Qt::Checked : Qt::Unchecked);
        m_assign->addItem(item);
        m_listMap.push_back(scene.Strip);
    }
    m_assign->setUpdatesEnabled(true);
}

// Replaces whatever the ID box and the board tick hold, so a typed ID is lost when the user
// changes the category.
void ElementEditorDialog::doId()
{
    const DefaultId id = DefaultIdFor(m_schedule, m_category->currentIndex() + 1);
    m_id->setText(id.ElementID);
    m_show->setChecked(id.ShowOnBoard);
}

void ElementEditorDialog::catComboChanged()
{
    doId();
}

ElementPage ElementEditorDialog::readPage() const
{
    ElementPage page;
    page.Description = m_name->text();
    page.ElementID = m_id->text();
    page.ActorName = m_actor->text();
    page.Category = m_category->currentIndex() + 1;
    page.ShowOnBoard = m_show->isChecked();
    page.HoldRule = m_hold->isChecked();
    page.Info = MemoLines(m_info->toPlainText());
    page.Unavailable = m_unavailable->text();
    return page;
}

// True only when the element was recorded. A refused page shows its message and records nothing;
// the focus goes to the description if that is empty, else to an empty ID, and for other refusals
// it is not moved.
bool ElementEditorDialog::recordElement()
{
    const ElementPage page = readPage();
    const QString refusal = ElementRecordRefusal(m_schedule, m_schedule.SelectedElement, page);
    if (!refusal.isEmpty()) {
        m_questions.error(refusal);
        if (page.Description.isEmpty())
            m_name->setFocus();
        else if (page.ElementID.isEmpty())
            m_id->setFocus();
        return false;
    }
    std::vector<SceneItem> scenes;
    // All scenes are handed over, the unticked ones too, so that a removed tick can be told from a
    // kept one. The text is left empty, as strip and tick are what the user can have decided.
    scenes.reserve(m_listMap.size());
    for (int i = 0; i < m_assign->count(); ++i)
        scenes.push_back({m_listMap[i], QString(), m_assign->item(i)->checkState() == Qt::Checked});
    return RecordElementStep(m_schedule, m_schedule.SelectedElement, page, scenes) > 0;
}

// The duplicate question comes before anything is recorded. Without a Yes, the focus returns to
// the ID and the dialog stays open; it also stays open when recordElement fails.
void ElementEditorDialog::okClicked()
{
    if (IsDuplicateCastId(m_schedule, m_id->text(), m_schedule.SelectedElement)
        && m_questions.ask(MsgKind::Warning, DuplicateCastIdQuestion, MsgButtons::YesNo) != Answer::Yes) {
        m_id->setFocus();
        return;
    }
    if (recordElement())
        accept();
}

void ElementEditorDialog::applyClicked()
{
    if (recordElement())
        fillPage();
    // These two lines must follow fillPage, which sets the caption back to "Cancel" and enables
    // OK.
    m_cancel->setText(tr("Close"));
    m_ok->setEnabled(false);
}

} // namespace kv
