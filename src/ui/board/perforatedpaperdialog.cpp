/*
 * Lets the user enter the two paper sizes that line up a board printed on perforated strip paper.
 * formShow fills the boxes from the schedule's preferences, defaultClicked changes only the boxes,
 * and okClicked is where the values are stored. The boxes speak of ten strips while the
 * preferences hold the width of one, so the value is multiplied by 10 on the way in and divided by
 * 10 on the way out.
 */
#include "ui/board/perforatedpaperdialog.h"

#include "core/board/boardprint.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The paper seen from above: the margin, then strips with their perforations.
class PaperPicture : public QWidget {
public:
    explicit PaperPicture(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("PaperImage"));
        setFixedSize(150, 170);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const QRect paper(10, 10, 130, 150);
        p.fillRect(paper, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(paper);
        const int margin = 22, strip = 12;
        QPen dotted(Qt::gray, 1, Qt::DashLine);
        p.setPen(dotted);
        // Perforations fall at x = 32, 44 and so on up to 128; the next, 140, would lie past the
        // paper's right edge at 139.
        for (int x = paper.left() + margin; x < paper.right(); x += strip)
            p.drawLine(x, paper.top() + 1, x, paper.bottom() - 1);
        p.setPen(QColor(200, 0, 0));
        const int y = paper.bottom() - 24;
        p.drawLine(paper.left() + 1, y, paper.left() + margin - 1, y);
        // PaperPicture has no Q_OBJECT, so the dialog's tr() supplies the translation context. The
        // text box reaches 6 pixels past the margin on both sides to give the word room.
        p.drawText(QRect(paper.left() - 6, y - 16, margin + 12, 14), Qt::AlignCenter, PerforatedPaperDialog::tr("margin"));
        // The span is a sketch, not to scale: it covers the eight strips drawn, from 32 to 128, as
        // ten would end at 152, off the paper.
        const int x0 = paper.left() + margin, x1 = x0 + 8 * strip;
        p.drawLine(x0, y + 10, x1, y + 10);
        p.drawText(QRect(x0, y + 10, x1 - x0, 14), Qt::AlignCenter, PerforatedPaperDialog::tr("10 strips"));
    }
};

// The range holds typed values within lo and hi, so okClicked can take them as they are.
QDoubleSpinBox *MmBox(QWidget *parent, const char *name, double lo, double hi)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(4);
    box->setRange(lo, hi);
    box->setSingleStep(0.1);
    return box;
}

} // namespace

PerforatedPaperDialog::PerforatedPaperDialog(Schedule &schedule, IniStore &ini, QWidget *parent)
    : FormDialog(HelpContext::BoardPrinting, parent), m_schedule(schedule), m_ini(ini)
{
    setObjectName(QStringLiteral("frmPerfSetup"));
    setWindowTitle(tr("Perforated strip paper setup"));
    auto *text = new QLabel(tr("To ensure correct allignment, be as accurate as you can when measuring the paper. "
                               "You may need to adjust these numbers several times to get the alignment exact."),
                            this);
    text->setObjectName(QStringLiteral("ExplainLab"));
    text->setWordWrap(true);
    m_margin = MmBox(this, "MargSpin", MinPerfMargin, MaxPerfMargin);
    m_strips = MmBox(this, "StripSpin", MinTenStrips, MaxTenStrips);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(tr("Left margin width (mm)"), this), m_margin);
    form->addRow(new QLabel(tr("Width of 10 strips (mm)"), this), m_strips);

    QDialogButtonBox *buttons = makeOkCancel(m_ok, m_cancel);
    // ResetRole neither accepts nor rejects, so the dialog stays open after a click on this
    // button.
    QPushButton *def = buttons->addButton(tr("Default"), QDialogButtonBox::ResetRole);
    def->setObjectName(QStringLiteral("DefaultBut"));
    def->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(text);
    left->addLayout(form);
    left->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(new PaperPicture(this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    connect(m_ok, &QPushButton::clicked, this, &PerforatedPaperDialog::okClicked);
    connect(def, &QPushButton::clicked, this, &PerforatedPaperDialog::defaultClicked);
}

void PerforatedPaperDialog::formShow()
{
    const PerfMeasures m = FitPerfMeasures(m_schedule.Prefs.PerfMargin, m_schedule.Prefs.PerfWidth);
    m_margin->setValue(m.Margin);
    m_strips->setValue(m.Width * 10);
}

void PerforatedPaperDialog::defaultClicked()
{
    m_margin->setValue(SetupDefaultMargin);
    m_strips->setValue(SetupDefaultTenStrips);
}

void PerforatedPaperDialog::okClicked()
{
    // The preferences come first because WritePerfSettings is handed them, and the store is saved
    // only after that. A box value of 150.5 would be kept as 15.05.
    m_schedule.Prefs.PerfMargin = m_margin->value();
    m_schedule.Prefs.PerfWidth = m_strips->value() / 10;
    WritePerfSettings(m_ini, m_schedule.Prefs);
    m_ini.save();
    accept();
}

} // namespace kv
