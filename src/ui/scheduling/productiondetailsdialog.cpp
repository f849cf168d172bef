/*
 * Shows the production details in one form and takes them back when OK is pressed. formShow reads
 * a ProductionDetails record from the schedule and spreads it over the fields, the logo box and
 * the crew grid; okClicked gathers a fresh record from the same controls and hands it to
 * ApplyProductionDetails. The logo is the one value no control holds: m_logoFile carries its path
 * between opening, choosing and OK, while the label only shows the fitted picture. Nothing is
 * written to the schedule before OK, so Cancel just closes. The constructor builds every control
 * first, because the tab chain needs them all.
 */
#include "ui/scheduling/productiondetailsdialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/picture.h"
#include "core/scheduling/productiondetails.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace kv {

namespace {

// The headings are only marked for translation here, since tr() cannot run while static data is
// set up; fillCrew translates them. The context must stay the class name, or that lookup would not
// find the entries.
const char *const CrewHeadings[] = {QT_TRANSLATE_NOOP("kv::ProductionDetailsDialog", "Position"),
                                    QT_TRANSLATE_NOOP("kv::ProductionDetailsDialog", "Name"),
                                    QT_TRANSLATE_NOOP("kv::ProductionDetailsDialog", "Contact")};
// Pixels for each column, in the order of the headings. buildCrew adds them up for the grid's
// width, so a wider column widens the dialog with it.
constexpr int CrewColumnWidths[] = {100, 100, 80};
constexpr int CrewRowHeight = 20;

// No limit of its own: what the document holds is shown and kept whole.
QLineEdit *OpenEdit(QWidget *parent, const char *name)
{
    // The largest int stands for no limit. A tighter one would cut a longer stored text when it is
    // shown, and OK would then write the cut text back.
    return LimitedEdit(parent, name, std::numeric_limits<int>::max());
}

// Text of a grid cell, or an empty string where the grid has no item, as item() returns null for a
// cell that was never filled.
QString CellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// The controls stay empty until formShow; the constructor reads nothing from the schedule and only
// keeps the reference, so the schedule must outlive the dialog.
ProductionDetailsDialog::ProductionDetailsDialog(Schedule &schedule, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::ProductionDetails, parent), m_schedule(schedule), m_questions(questions)
{
    setObjectName(QStringLiteral("frmProdInfo"));
    setWindowTitle(tr("Production details"));
    buildControls();
    chainTabs();
}

// Builds the parts, then arranges them: people on the left, and logo, default calls and crew on
// the right. The build calls must come first, because they create the widgets the layouts take,
// m_crew among them.
void ProductionDetailsDialog::buildControls()
{
    QFormLayout *people = buildPeople();
    QLayout *logo = buildLogo();
    QGroupBox *defaults = buildDefaults();
    QLabel *crewLabel = buildCrew();

    auto *right = new QVBoxLayout;
    right->addLayout(logo);
    right->addWidget(defaults);
    right->addWidget(crewLabel);
    // The grid alone has a stretch factor in this column, so extra height goes to the crew rows.
    right->addWidget(m_crew, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(people);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    m_cancel->setObjectName(QStringLiteral("Cancelbut"));
    // Cancel goes through cancelClicked alone; with the direct link to reject left in place, one
    // press would close the dialog by two routes.
    disconnect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &QPushButton::clicked, this, &ProductionDetailsDialog::cancelClicked);
    connect(m_ok, &QPushButton::clicked, this, &ProductionDetailsDialog::okClicked);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

// Makes the left-hand fields and returns them as a form layout without a parent; buildControls
// gives it its place.
QFormLayout *ProductionDetailsDialog::buildPeople()
{
    m_title = OpenEdit(this, "TitleEdit");
    m_title->setMinimumWidth(260);
    m_company = OpenEdit(this, "CompanyEdit");
    m_address = Named(new QPlainTextEdit(this), "MiscMemo");
    // Tab moves on to the producer instead of putting a tab character into the address.
    m_address->setTabChangesFocus(true);
    // Without wrapping, each line on screen is a line the user really entered, so the line breaks
    // seen are the ones that are stored.
    m_address->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_address->setFixedHeight(80);
    m_producer = OpenEdit(this, "ProducerEdit");
    m_director = OpenEdit(this, "DirectorEdit");
    m_ad = OpenEdit(this, "ADEdit");
    m_pm = OpenEdit(this, "PMEdit");
    m_script = OpenEdit(this, "ScriptEdit");
    m_ref = OpenEdit(this, "RefEdit");
    m_schBy = OpenEdit(this, "SchByEdit");

    auto *people = new QFormLayout;
    people->addRow(tr("Picture title :"), m_title);
    people->addRow(tr("Company :"), m_company);
    people->addRow(tr("Address"), m_address);
    people->addRow(tr("Producer :"), m_producer);
    people->addRow(tr("Director :"), m_director);
    people->addRow(tr("1st AD :"), m_ad);
    people->addRow(tr("PM :"), m_pm);
    people->addRow(tr("Script :"), m_script);
    people->addRow(tr("Reference :"), m_ref);
    people->addRow(tr("Prepared by :"), m_schBy);
    return people;
}

QLayout *ProductionDetailsDialog::buildLogo()
{
    m_logoBut = Button(this, "LogoBut", tr("Logo..."));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then open
    // the file dialog while this button has the focus.
    m_logoBut->setAutoDefault(false);
    connect(m_logoBut, &QPushButton::clicked, this, &ProductionDetailsDialog::logoClicked);
    m_image = Named(new QLabel(this), "Image1");
    // The box keeps its size with or without a picture, so choosing or clearing a logo does not
    // move the controls around it.
    m_image->setFixedSize(LogoBoxWidth, LogoBoxHeight);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *logo = new QHBoxLayout;
    logo->addWidget(m_logoBut, 0, Qt::AlignTop);
    logo->addWidget(m_image);
    logo->addStretch();
    return logo;
}

// The four call fields have the group box as their parent, so they move, hide and are disabled
// together with it.
QGroupBox *ProductionDetailsDialog::buildDefaults()
{
    auto *defaults = Named(new QGroupBox(tr("Defaults :"), this), "DefaultsGroup");
    m_unit = OpenEdit(defaults, "UnitEdit");
    m_costume = OpenEdit(defaults, "CostumeEdit");
    m_makeup = OpenEdit(defaults, "MakeupEdit");
    m_wrap = OpenEdit(defaults, "WrapEdit");
    auto *calls = new QFormLayout(defaults);
    calls->addRow(tr("Unit call :"), m_unit);
    calls->addRow(tr("Costume call :"), m_costume);
    calls->addRow(tr("Makeup call :"), m_makeup);
    calls->addRow(tr("Wrap time :"), m_wrap);
    return defaults;
}

// The grid is kept in m_crew and only its caption is returned; the caller adds both to the layout,
// one above the other.
QLabel *ProductionDetailsDialog::buildCrew()
{
    m_crew = Named(new QTableWidget(GridRows, 3, this), "CrewGrid");
    // Tab steps from cell to cell within the grid rather than leaving it.
    m_crew->setTabKeyNavigation(true);
    m_crew->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on a cell starts editing at once, as do a double click, a click on the selected cell
    // and the platform's edit key.
    m_crew->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_crew->verticalHeader()->hide();
    m_crew->verticalHeader()->setDefaultSectionSize(CrewRowHeight);
    m_crew->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_crew->horizontalHeader()->setHighlightSections(false);
    m_crew->setMinimumHeight(12 * CrewRowHeight);
    // With the present widths this gives 100 + 100 + 80 + 24 = 304 pixels; the last 24 are spare
    // room beside the columns.
    m_crew->setFixedWidth(CrewColumnWidths[0] + CrewColumnWidths[1] + CrewColumnWidths[2] + 24);
    return Label(this, tr("Crew details (prints on call sheets) :"), m_crew);
}

// Tab runs down the left column, then the logo button, the default calls, the crew and the
// buttons. A new control needs a place in this list too.
void ProductionDetailsDialog::chainTabs()
{
    ChainTabOrder({m_title, m_company, m_address, m_producer, m_director, m_ad, m_pm, m_script, m_ref, m_schBy,
                   m_logoBut, m_unit, m_costume, m_makeup, m_wrap, m_crew, m_ok, m_cancel});
}

// A null image empties the box; callers pass one to take the old picture away.
void ProductionDetailsDialog::showLogo(const QImage &fitted)
{
    if (fitted.isNull())
        m_image->clear();
    else
        m_image->setPixmap(QPixmap::fromImage(fitted));
}

// Refills every control from the schedule, so edits left from an earlier showing that was
// cancelled do not come back.
void ProductionDetailsDialog::formShow()
{
    const ProductionDetails d = ReadProductionDetails(m_schedule);
    m_title->setText(d.ProdTitle);
    m_company->setText(d.Company);
    m_address->setPlainText(MemoText(d.Address));
    m_producer->setText(d.Producer);
    m_director->setText(d.Director);
    m_ad->setText(d.FirstAD);
    m_pm->setText(d.ProdManager);
    m_script->setText(d.ScriptBy);
    m_ref->setText(d.Reference);
    m_schBy->setText(d.PreparedBy);
    m_unit->setText(d.UnitCall);
    m_costume->setText(d.CostumeCall);
    m_makeup->setText(d.MakeupCall);
    m_wrap->setText(d.WrapTime);

    // The old picture goes before loading starts, so it is not still on view when an error message
    // appears.
    showLogo(QImage());
    const LogoPicture logo = OpenLogo(m_schedule);
    // The path is kept even if the picture failed to load. OK then stores the same path again
    // instead of losing the logo because its file could not be read this time.
    m_logoFile = m_schedule.LogoFile;
    if (!logo.Error.isEmpty())
        m_questions.error(logo.Error);
    showLogo(logo.Fitted);

    fillCrew(d);
    // Row 0 is the hidden heading row, so the first contact is in row 1.
    m_crew->setCurrentCell(1, 0);
    m_crew->scrollToTop();
    m_title->setFocus();
}

// Rebuilds the whole grid on each showing. clear() removes the header items along with the cells,
// which is why the headings are set again here and not just once in buildCrew.
void ProductionDetailsDialog::fillCrew(const ProductionDetails &d)
{
    m_crew->clear();
    m_crew->setRowCount(GridRows);
    m_crew->setColumnCount(3);
    for (int c = 0; c < 3; ++c) {
        m_crew->setColumnWidth(c, CrewColumnWidths[c]);
        m_crew->setHorizontalHeaderItem(c, new QTableWidgetItem(tr(CrewHeadings[c])));
        // The heading row: fixed, and shown by the grid's own header so it stays in view.
        auto *heading = new QTableWidgetItem(tr(CrewHeadings[c]));
        // Enabled but neither selectable nor editable, so a heading cannot be overtyped.
        heading->setFlags(Qt::ItemIsEnabled);
        m_crew->setItem(0, c, heading);
    }
    m_crew->setRowHidden(0, true);
    // Grid rows and contact numbers agree because of the heading row: contact 1 is in row 1 and
    // contact 50 in row 50, with no offset here or in okClicked.
    for (int row = 1; row < GridRows; ++row) {
        for (int c = 0; c < 3; ++c)
            m_crew->setItem(row, c, new QTableWidgetItem(d.Contacts[row][c]));
    }
}

// Changes only m_logoFile and the picture on view. A cancelled file dialog returns an empty path
// and leaves both as they were.
void ProductionDetailsDialog::logoClicked()
{
    const QString path = m_questions.openFileName(LogoDialogTitle, PictureFileFilter());
    if (path.isEmpty())
        return;
    const LogoPicture logo = LoadLogo(path, BadLogoText);
    if (!logo.Error.isEmpty()) {
        // No logo is chosen; the schedule keeps its own until OK.
        m_logoFile.clear();
        // The box is emptied before the message, so what the user sees already matches the cleared
        // path. OK from this state hands over an empty logo path.
        showLogo(QImage());
        m_questions.error(logo.Error);
        return;
    }
    // Path and picture change together, and only after the file has loaded.
    m_logoFile = path;
    showLogo(logo.Fitted);
}

void ProductionDetailsDialog::okClicked()
{
    // A cell still being typed in holds text the grid has not taken yet; leaving the cell
    // commits it.
    m_crew->setCurrentIndex(QModelIndex());
    ProductionDetails d;
    d.ProdTitle = m_title->text();
    d.Company = m_company->text();
    // MemoLines is the way back from the MemoText used in formShow; the two belong together, and
    // changing one means changing the other.
    d.Address = MemoLines(m_address->toPlainText());
    d.Producer = m_producer->text();
    d.Director = m_director->text();
    d.FirstAD = m_ad->text();
    d.ProdManager = m_pm->text();
    d.ScriptBy = m_script->text();
    d.Reference = m_ref->text();
    d.PreparedBy = m_schBy->text();
    d.LogoFile = m_logoFile;
    d.UnitCall = m_unit->text();
    d.CostumeCall = m_costume->text();
    d.MakeupCall = m_makeup->text();
    d.WrapTime = m_wrap->text();
    for (int row = 1; row <= ContactRows; ++row) {
        for (int c = 0; c < ShownContactValues; ++c)
            d.Contacts[row][c] = CellText(m_crew, row, c);
    }
    // The single write to the schedule, made after every field has been read and before the dialog
    // closes.
    ApplyProductionDetails(m_schedule, d);
    accept();
}

// Closes without a question, even if fields were edited; the next formShow overwrites whatever was
// typed.
void ProductionDetailsDialog::cancelClicked()
{
    reject();
}

} // namespace kv
