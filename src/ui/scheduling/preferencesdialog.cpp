/*
 * Shows the program's preferences on two pages and stores them on OK. formShow reads the
 * preferences and the settings store into m_values and sets the controls from it. Colour changes
 * go into m_values at once, under the index in m_current, and the font name waits in m_fontName;
 * okClicked collects the other controls, applies the whole set and saves the settings. Closing the
 * dialog applies nothing, and the next formShow reads the values afresh.
 */
#include "ui/scheduling/preferencesdialog.h"

#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

// The colour-index buttons in index order.
const char *const IndexCaptions[] = {
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Day - Ext"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Day - Int"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Day - Int/Ext"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Night - Ext"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Night - Int"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Night - Int/Ext"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Day divider"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Auto rest day"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Banner"),
    QT_TRANSLATE_NOOP("kv::PreferencesDialog", "Unknown"),
};

constexpr int BoardFontDialogSize = 8;

// A spin box that takes a typed number beyond its range and brings it inside ("150" becomes
// 120) instead of refusing the key that leaves the range. It has no prefix or suffix.
class ClampingSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // An empty box or a lone minus sign may still become a number, so it is let through as
    // Intermediate. A whole number that fits 64 bits is Acceptable whatever the range, which is
    // what lets "150" be typed. Letters, or a number too long for 64 bits, make the text Invalid
    // and the key is refused.
    QValidator::State validate(QString &input, int &) const override
    {
        const QString digits = input.trimmed();
        if (digits.isEmpty() || digits == QLatin1String("-"))
            return QValidator::Intermediate;
        bool ok = false;
        digits.toLongLong(&ok);
        return ok ? QValidator::Acceptable : QValidator::Invalid;
    }
    // The clamping is done in 64 bits, before the value is narrowed to int. "5000000000" therefore
    // ends at the maximum; narrowed first, it would wrap to an unrelated number that might even
    // lie in range.
    int valueFromText(const QString &text) const override
    {
        return int(std::clamp<qlonglong>(text.trimmed().toLongLong(), minimum(), maximum()));
    }
};

} // namespace

PreferencesDialog::PreferencesDialog(Schedule &schedule, IniStore &ini, Questions &questions, QWidget *parent)
    : FormDialog(HelpContext::Preferences, parent), m_schedule(schedule), m_ini(ini),
      m_questions(questions)
{
    setObjectName(QStringLiteral("frmPref"));
    setWindowTitle(tr("Preferences"));

    m_pages = Named(new QTabWidget(this), "PrefPages");
    m_pages->addTab(buildGeneralPage(), tr("General"));
    m_pages->addTab(buildStripPage(), tr("Strip format"));

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_close);
    m_close->setObjectName(QStringLiteral("CloseBut"));
    // A direct connection from the button to reject is removed before closeClicked is connected;
    // with both in place one click would reject twice.
    disconnect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &PreferencesDialog::closeClicked);
    connect(m_ok, &QPushButton::clicked, this, &PreferencesDialog::okClicked);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it needs the widgets of both pages and the two dialog buttons.
    chainTabs();
}

QWidget *PreferencesDialog::buildGeneralPage()
{
    auto *page = Named(new QWidget(this), "GeneralSheet");

    m_autoSave = Named(new ClampingSpinBox(page), "AutoSaveSpin", tr("Interval between automatically sving your work"));
    // Zero is a permitted value and, as the label beside the box says, means no autosave. A typed
    // negative number is brought up to it.
    m_autoSave->setRange(0, MaxAutosaveMinutes);
    auto *autosave = new QHBoxLayout;
    autosave->addWidget(Label(page, tr("Autosave time :"), m_autoSave));
    autosave->addWidget(m_autoSave);
    autosave->addWidget(Label(page, tr("minutes (0 = none)")));
    autosave->addStretch();

    m_scHints = Check(page, "ScHintsCheck", tr("Pop-up scene description when mouse is over a strip heading"));
    m_weather = Named(new QLineEdit(page), "WeatherEdit");
    m_weather->setMinimumWidth(360);

    // m_rest stands for ShowShootingDays. It is easily confused with m_restDay in the warning
    // group, which stands for WarnCallSheetRest.
    m_rest = Check(page, "RestCheck", tr("\"Days\" are shooting days on production board"));

    QGroupBox *warn = buildWarnGroup(page);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(autosave);
    layout->addWidget(m_scHints);
    layout->addWidget(Label(page, tr("Weather report URL (in call sheet):"), m_weather));
    layout->addWidget(m_weather);
    layout->addWidget(m_rest);
    layout->addWidget(warn);
    layout->addStretch();
    return page;
}

// Each of these boxes stands for one Warn value in m_values. A further box needs a line in
// formShow to load it, one in okClicked to store it, and a place in chainTabs.
QGroupBox *PreferencesDialog::buildWarnGroup(QWidget *page)
{
    auto *warn = Named(new QGroupBox(tr(" Warn me about "), page), "WarnGroup");
    m_prevNext = Check(warn, "PrevNextCheck", tr("Un-saved changes when I click Prev or Next on scene breakdown"));
    m_autoRest = Check(warn, "AutorestCheck", tr("Clicking on Auto-rest day banners"));
    m_restDay = Check(warn, "RestDayCheck", tr("Selecting a rest day on call sheets"));
    auto *warnLayout = new QVBoxLayout(warn);
    warnLayout->addWidget(m_prevNext);
    warnLayout->addWidget(m_autoRest);
    warnLayout->addWidget(m_restDay);
    return warn;
}

QWidget *PreferencesDialog::buildStripPage()
{
    auto *page = Named(new QWidget(this), "StripSheet");
    QGroupBox *colours = buildColoursGroup(page);
    QGroupBox *desc = buildDescGroup(page);

    m_fontBut = Button(page, "BFontBut", tr("Select font for board..."));
    m_fontBut->setAutoDefault(false);
    connect(m_fontBut, &QPushButton::clicked, this, &PreferencesDialog::boardFontClicked);
    auto *font = new QHBoxLayout;
    font->addWidget(m_fontBut);
    font->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(colours);
    layout->addWidget(desc);
    layout->addLayout(font);
    layout->addStretch();
    return page;
}

QGroupBox *PreferencesDialog::buildColoursGroup(QWidget *page)
{
    auto *colours = Named(new QGroupBox(tr(" Colors "), page), "ColorsGroup");
    QLayout *indexGrid = buildIndexButtons(colours);
    QLayout *right = buildPickers(colours);
    auto *colourLayout = new QHBoxLayout(colours);
    colourLayout->addLayout(indexGrid);
    colourLayout->addSpacing(12);
    colourLayout->addLayout(right);
    return colours;
}

// Builds the ten strip-type buttons, of which one at a time is down. A button's number k runs from
// 1 to 10 and serves as its group id, its place in m_indexButtons and its index into StripBack and
// StripText. IndexCaptions counts from 0, hence k - 1 there.
QLayout *PreferencesDialog::buildIndexButtons(QGroupBox *colours)
{
    m_indexGroup = new QButtonGroup(this);
    m_indexGroup->setExclusive(true);
    auto *indexGrid = new QGridLayout;
    indexGrid->setSpacing(4);
    for (int k = 1; k <= 10; ++k) {
        auto *button = new QPushButton(tr(IndexCaptions[k - 1]), colours);
        button->setObjectName(QStringLiteral("cb%1").arg(k));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
        // The id is given explicitly so that checkedId() in cb1Click returns k itself.
        m_indexGroup->addButton(button, k);
        connect(button, &QPushButton::clicked, this, &PreferencesDialog::cb1Click);
        // The buttons fill two columns of five, downwards first. "Banner", k = 9, gets row 8 % 5 =
        // 3 and column 8 / 5 = 1.
        indexGrid->addWidget(button, (k - 1) % 5, (k - 1) / 5);
        m_indexButtons[k] = button;
    }
    return indexGrid;
}

QLayout *PreferencesDialog::buildPickers(QGroupBox *colours)
{
    m_back = Named(new ColourButton(colours), "ColorButB");
    m_back->setAccessibleName(tr("Strip background color"));
    m_text = Named(new ColourButton(colours), "ColorButT");
    m_text->setAccessibleName(tr("Strip text color"));
    // "&Other" goes through the question seam like every other standard dialog.
    for (ColourButton *picker : {m_back, m_text}) {
        const QString title = picker->accessibleName();
        // The title is captured by value, because the loop's variable is gone by the time the user
        // opens the dialog. When no colour is chosen the empty answer becomes an invalid QColor,
        // which stands for no choice.
        picker->setOtherDialog([this, title](const QColor &current) {
            return m_questions.chooseColour(current, title).value_or(QColor());
        });
    }
    connect(m_back, &ColourButton::colourChanged, this, &PreferencesDialog::backColourChanged);
    connect(m_text, &ColourButton::colourChanged, this, &PreferencesDialog::textColourChanged);

    auto *pickers = new QGridLayout;
    pickers->addWidget(Label(colours, tr("Background"), m_back), 0, 0);
    pickers->addWidget(m_back, 0, 1);
    pickers->addWidget(Label(colours, tr("Text"), m_text), 1, 0);
    pickers->addWidget(m_text, 1, 1);
    QLabel *hint =
        Named(WrappedLabel(colours, tr("Click on a strip type and select desired colors.")), "ColorHintLabel");
    hint->setMaximumWidth(150);
    auto *right = new QVBoxLayout;
    right->addWidget(hint);
    right->addSpacing(8);
    right->addLayout(pickers);
    right->addStretch();
    return right;
}

QGroupBox *PreferencesDialog::buildDescGroup(QWidget *page)
{
    auto *desc = Named(new QGroupBox(tr(" 'Description' text "), page), "DescGroup");
    m_line1 = Named(new QComboBox(desc), "Line1Combo");
    m_line2 = Named(new QComboBox(desc), "Line2Combo");
    // Both boxes get the same entries in the same order. m_values keeps each choice as an index
    // into this order, so the order here has to match the one PreferencesInit and ApplyPreferences
    // work with.
    for (const DescLineEntry &entry : DescLineEntries()) {
        m_line1->addItem(entry.Text, entry.Stored);
        m_line2->addItem(entry.Text, entry.Stored);
    }
    auto *descLayout = new QGridLayout(desc);
    descLayout->addWidget(Label(desc, tr("First line is :"), m_line1), 0, 0);
    descLayout->addWidget(m_line1, 0, 1);
    descLayout->addWidget(Label(desc, tr("Second line is :"), m_line2), 1, 0);
    descLayout->addWidget(m_line2, 1, 1);
    descLayout->setColumnStretch(2, 1);
    return desc;
}

// The order follows the pages from top to bottom, with the ten strip-type buttons in index order
// between the first page and the pickers. A null pointer in this list would mean a widget was not
// built yet, so the build methods must run first.
void PreferencesDialog::chainTabs()
{
    QList<QWidget *> order = {m_pages, m_autoSave, m_scHints, m_weather, m_rest, m_prevNext, m_autoRest,
                              m_restDay};
    for (int k = 1; k <= 10; ++k)
        order << m_indexButtons[k];
    order << m_back << m_text << m_line1 << m_line2 << m_fontBut << m_ok << m_close;
    ChainTabOrder(order);
}

void PreferencesDialog::formShow()
{
    // Everything below reads m_values, so this comes first. It also drops the colours changed in
    // an earlier showing that was closed without OK.
    m_values = PreferencesInit(m_schedule.Prefs, m_ini);
    m_prevNext->setChecked(m_values.WarnSceneChange);
    m_autoRest->setChecked(m_values.WarnAutoRest);
    m_restDay->setChecked(m_values.WarnCallSheetRest);
    m_weather->setText(m_values.WeatherUrl);
    m_autoSave->setValue(m_values.AutosaveMinutes);
    m_scHints->setChecked(m_values.ScenePopups);
    m_rest->setChecked(m_values.ShowShootingDays);
    setFontName(m_values.BoardFont);
    m_line1->setCurrentIndex(m_values.DescLine1Index);
    m_line2->setCurrentIndex(m_values.DescLine2Index);
    // All ten buttons are repainted, since any of them may still wear a colour that was tried out
    // and not kept.
    for (int k = 1; k <= 10; ++k)
        paintIndexButton(k);
    // Checking the first button releases the one that was down, as the group is exclusive.
    // setChecked does not emit clicked, so cb1Click does not run and the pickers have to be set by
    // the call that follows.
    m_indexButtons[1]->setChecked(true);
    showPickers(1);
    m_pages->setCurrentIndex(0);
    m_autoSave->setFocus();
}

// Gives button k the two colours m_values holds for it, so the button is a sample of the strip.
// The background goes into both Button and Window, and the text colour into both text roles,
// because which role gets drawn depends on the style. The other roles stay as they were.
void PreferencesDialog::paintIndexButton(int k)
{
    QPushButton *button = m_indexButtons[k];
    QPalette palette = button->palette();
    const QColor back = ToQColor(m_values.StripBack[k]);
    const QColor text = ToQColor(m_values.StripText[k]);
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::WindowText, text);
    button->setPalette(palette);
}

// Makes k the index that later picker changes are stored under. After a click on "Banner"
// m_current is 9, and a background chosen next goes into StripBack[9]. The two blockers last until
// the method ends, so they cover both setColour calls.
void PreferencesDialog::showPickers(int k)
{
    m_current = k;
    // The pickers follow the button; they must not write back into the one that was down.
    const QSignalBlocker blockBack(m_back);
    const QSignalBlocker blockText(m_text);
    m_back->setColour(ToQColor(m_values.StripBack[k]));
    m_text->setColour(ToQColor(m_values.StripText[k]));
}

void PreferencesDialog::cb1Click()
{
    // checkedId() is -1 when no button is down; the range test keeps such a value from being used
    // as an array index.
    const int k = m_indexGroup->checkedId();
    if (k >= 1 && k <= 10)
        showPickers(k);
}

// Changes m_values and the sample button, not the preferences in use; those change when OK applies
// the set.
void PreferencesDialog::backColourChanged(const QColor &colour)
{
    m_values.StripBack[m_current] = ToColourValue(colour);
    paintIndexButton(m_current);
}

void PreferencesDialog::textColourChanged(const QColor &colour)
{
    m_values.StripText[m_current] = ToColourValue(colour);
    paintIndexButton(m_current);
}

// Both the stored name and a newly chosen one come through here, so m_fontName holds what
// PreferencesFontName made of the name. The button's own caption is drawn in that font as a
// preview. Only the family is replaced, so the button keeps its text size.
void PreferencesDialog::setFontName(const QString &name)
{
    m_fontName = PreferencesFontName(name);
    QFont font = m_fontBut->font();
    font.setFamily(m_fontName);
    m_fontBut->setFont(font);
}

void PreferencesDialog::boardFontClicked()
{
    // Only the name is kept: the board sets its own sizes.
    QFont initial(m_fontName, BoardFontDialogSize);
    initial.setBold(false);
    initial.setItalic(false);
    // Without a choice the result is empty and the present name stays.
    const std::optional<QFont> chosen = m_questions.chooseFont(initial, tr("Board font"));
    if (chosen)
        setFontName(chosen->family());
}

// StripBack and StripText are not collected here, because the picker handlers have already put
// them into m_values. A new preference that is held only in its control must be read here, or OK
// would store the value formShow loaded.
void PreferencesDialog::okClicked()
{
    m_values.AutosaveMinutes = m_autoSave->value();
    m_values.WeatherUrl = m_weather->text();
    m_values.ScenePopups = m_scHints->isChecked();
    m_values.ShowShootingDays = m_rest->isChecked();
    m_values.BoardFont = m_fontName;
    m_values.DescLine1Index = m_line1->currentIndex();
    m_values.DescLine2Index = m_line2->currentIndex();
    m_values.WarnSceneChange = m_prevNext->isChecked();
    m_values.WarnAutoRest = m_autoRest->isChecked();
    m_values.WarnCallSheetRest = m_restDay->isChecked();
    // Applying comes before saving: it is given both the preferences and the settings store, and
    // save() can only write what the store already holds.
    ApplyPreferences(m_schedule.Prefs, m_ini, m_values);
    // The values stay in use for this run even when the file cannot be written.
    if (!m_ini.save())
        m_questions.error(SettingsWriteError(m_ini.path()));
    accept();
}

// There is nothing to undo, as the changes so far are in the controls, m_values and m_fontName,
// which formShow sets again.
void PreferencesDialog::closeClicked()
{
    reject();
}

} // namespace kv
