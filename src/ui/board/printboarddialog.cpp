/*
 * Lets the user choose printer or PDF file, orientation, paper, strip range and scale, then prints
 * the board. formShow() puts the dialog into a starting state, the handlers keep the controls
 * consistent, and printClicked() collects the choices through options() and sends them to
 * printOnPrinter() or to the PDF writer. The orientation lives in the member, the printer and two
 * radio buttons at once, so it is changed through setOrientation(). The scale does not travel in
 * the options: it is written straight into the schedule, which the printing code receives too.
 */
#include "ui/board/printboarddialog.h"

#include "core/document/schedule.h"
#include "ui/board/perforatedpaperdialog.h"
#include "ui/printing/printdialog.h"
#include "ui/printing/printers.h"
#include "ui/printing/printprogresswindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kv {

namespace {

constexpr int MaxCopies = 99;
// The limits are in percent while the schedule holds a factor, so 50 to 200 stands for 0.5 to 2.0.
constexpr int MinScale = 50;
constexpr int MaxScale = 200;

// Gives PrintBoardPages() a painter and page feeds without it knowing about QPrinter. It only
// keeps references, so printer and painter must outlive it, and the painter must already have
// begun on that printer.
class PrinterSink : public BoardPageSink {
public:
    PrinterSink(QPrinter &printer, QPainter &painter) : m_printer(printer), m_painter(painter) {}
    QPainter &painter() override { return m_painter; }
    bool newPage() override { return m_printer.newPage(); }

private:
    QPrinter &m_printer;
    QPainter &m_painter;
};

// The hourglass for as long as it lives.
struct BusyCursor {
    // Qt stacks override cursors, so each push here needs the one pop in the destructor. Tying
    // both to a scope keeps them paired on early returns too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

PrintBoardDialog::PrintBoardDialog(Schedule &schedule, Questions &questions, IniStore &ini, PrintProgressWindow *progress,
                         QWidget *parent)
    : FormDialog(HelpContext::BoardPrinting, parent), m_schedule(schedule), m_questions(questions), m_ini(ini),
      m_progress(progress), m_printer(new QPrinter(QPrinter::HighResolution)), m_paper(DefaultBoardPaper())
{
    setObjectName(QStringLiteral("frmPrintIt"));
    setWindowTitle(tr("Print production board"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_perfSetup = new PerforatedPaperDialog(m_schedule, m_ini, this);
    // Signal to signal: a help request from the nested dialog comes out as one of this dialog, so
    // whoever listens here need not know the nested one.
    connect(m_perfSetup, &FormDialog::helpRequested, this, &FormDialog::helpRequested);
    buildControls();
}

PrintBoardDialog::~PrintBoardDialog()
{
    // QPrinter is not a QObject, so no parent deletes it, unlike the controls and the nested
    // dialog.
    delete m_printer;
}

void PrintBoardDialog::buildControls()
{
    // Built in the order the focus moves through them.
    QHBoxLayout *printerRow = buildPrinterRow();
    QGroupBox *orientation = buildOrientationBox();
    QGroupBox *paper = buildPaperBox();
    QGroupBox *range = buildRangeBox();
    QVBoxLayout *options = buildOptions();
    auto *middle = new QHBoxLayout;
    middle->addWidget(orientation);
    middle->addWidget(paper);
    middle->addLayout(options);

    m_print = new QPushButton(tr("&Print"), this);
    m_print->setObjectName(QStringLiteral("PrintBut"));
    m_print->setDefault(true);
    GiveAltPTo(m_print);  // "Show &page number" has the same key
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBut"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // the focused one. Turning this off on the other buttons leaves Enter to Print.
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(printerRow);
    layout->addWidget(m_noPrinterNote);
    layout->addLayout(middle);
    layout->addWidget(range);
    layout->addLayout(buttons);
    // The dialog follows the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Must come last: connecting needs all controls to exist, and the start values set while
    // building must not reach the handlers. Otherwise setting the scale box to 100 would overwrite
    // the schedule's PrintScale.
    connectControls();
}

QHBoxLayout *PrintBoardDialog::buildPrinterRow()
{
    m_printerCombo = new QComboBox(this);
    m_printerCombo->setObjectName(QStringLiteral("PrinterCombo"));
    m_printerCombo->setMinimumWidth(220);
    m_setup = new QPushButton(tr("&Setup..."), this);
    m_setup->setObjectName(QStringLiteral("PrintSetupBut"));
    m_setup->setAutoDefault(false);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("CopiesSpin"));
    m_copies->setRange(1, MaxCopies);
    m_copies->setValue(1);
    m_noPrinterNote = MakeNoPrinterNote(this);

    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(tr("Printer :"), this));
    printerRow->addWidget(m_printerCombo, 1);
    printerRow->addWidget(m_setup);
    printerRow->addSpacing(12);
    printerRow->addWidget(new QLabel(tr("Copies:"), this));
    printerRow->addWidget(m_copies);
    return printerRow;
}

QGroupBox *PrintBoardDialog::buildOrientationBox()
{
    auto *orientation = new QGroupBox(tr(" Orientation "), this);
    orientation->setObjectName(QStringLiteral("OrientationBox"));
    m_port = new QRadioButton(tr("Portrait"), orientation);
    m_port->setObjectName(QStringLiteral("PortRadio"));
    m_land = new QRadioButton(tr("Landscape"), orientation);
    m_land->setObjectName(QStringLiteral("LandRadio"));
    auto *orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(m_port);
    orientationLayout->addWidget(m_land);
    return orientation;
}

QGroupBox *PrintBoardDialog::buildPaperBox()
{
    auto *paper = new QGroupBox(tr(" Paper "), this);
    paper->setObjectName(QStringLiteral("PaperBox"));
    m_plain = new QRadioButton(tr("Plain paper"), paper);
    m_plain->setObjectName(QStringLiteral("PlainRadio"));
    m_perf = new QRadioButton(tr("Perforated stip paper"), paper);
    m_perf->setObjectName(QStringLiteral("PerfRadio"));
    m_plain->setChecked(true);
    m_perfBut = new QPushButton(tr("Setup perforated strip paper..."), paper);
    m_perfBut->setObjectName(QStringLiteral("PerfBut"));
    m_perfBut->setAutoDefault(false);
    auto *paperLayout = new QVBoxLayout(paper);
    paperLayout->addWidget(m_plain);
    paperLayout->addWidget(m_perf);
    paperLayout->addWidget(m_perfBut);
    return paper;
}

QGroupBox *PrintBoardDialog::buildRangeBox()
{
    auto *range = new QGroupBox(tr(" Print range "), this);
    range->setObjectName(QStringLiteral("RangeBox"));
    m_all = new QRadioButton(tr("All"), range);
    m_all->setObjectName(QStringLiteral("AllRadio"));
    m_strips = new QRadioButton(tr("Only strip :"), range);
    m_strips->setObjectName(QStringLiteral("StripsRadio"));
    m_all->setChecked(true);
    m_from = new QComboBox(range);
    m_from->setObjectName(QStringLiteral("FromCombo"));
    m_to = new QComboBox(range);
    m_to->setObjectName(QStringLiteral("ToCombo"));
    for (QComboBox *c : {m_from, m_to}) {
        c->setMaxVisibleItems(12);
        c->setMinimumWidth(170);
        // Matches the "All" button checked above; stripsRadioClicked() enables the lists.
        c->setEnabled(false);
    }
    auto *rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(m_all, 0, 0);
    rangeLayout->addWidget(m_strips, 1, 0);
    rangeLayout->addWidget(m_from, 1, 1);
    rangeLayout->addWidget(new QLabel(tr("to :"), range), 1, 2);
    rangeLayout->addWidget(m_to, 1, 3);
    return range;
}

// The check boxes and the overall scale.
QVBoxLayout *PrintBoardDialog::buildOptions()
{
    auto check = [this](const QString &text, const char *name, bool checked) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(checked);
        return box;
    };
    m_date = check(tr("Show &date / time"), "DateCheck", true);
    m_pageNum = check(tr("Show &page number"), "PageNumCheck", true);
    m_allHeaders = check(tr("&Header on every page"), "AllHeaders", false);
    m_bw = check(tr("&Black and white print"), "BWCheck", false);
    m_scale = new QSpinBox(this);
    m_scale->setObjectName(QStringLiteral("ScaleSpin"));
    m_scale->setRange(MinScale, MaxScale);
    m_scale->setValue(100);
    auto *scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(tr("Overall scale :"), this));
    scaleRow->addWidget(m_scale);
    scaleRow->addWidget(new QLabel(tr("%"), this));
    scaleRow->addStretch();

    auto *checks = new QVBoxLayout;
    for (QCheckBox *box : {m_date, m_pageNum, m_allHeaders, m_bw})
        checks->addWidget(box);
    checks->addLayout(scaleRow);
    return checks;
}

// The choice of signals matters. clicked and activated come only from the user, so code that
// checks a radio button or picks a printer must call the handler itself, as formShow() does.
// currentIndexChanged and valueChanged also fire on changes made by code, which is why formShow()
// blocks them while filling in values.
void PrintBoardDialog::connectControls()
{
    connect(m_printerCombo, &QComboBox::activated, this, &PrintBoardDialog::printerComboChanged);
    connect(m_setup, &QPushButton::clicked, this, &PrintBoardDialog::printSetupClicked);
    connect(m_port, &QRadioButton::clicked, this, &PrintBoardDialog::portRadioClicked);
    connect(m_land, &QRadioButton::clicked, this, &PrintBoardDialog::landRadioClicked);
    connect(m_plain, &QRadioButton::clicked, this, &PrintBoardDialog::plainRadioClicked);
    connect(m_perf, &QRadioButton::clicked, this, &PrintBoardDialog::perfRadioClicked);
    connect(m_all, &QRadioButton::clicked, this, &PrintBoardDialog::allRadioClicked);
    connect(m_strips, &QRadioButton::clicked, this, &PrintBoardDialog::stripsRadioClicked);
    connect(m_from, &QComboBox::currentIndexChanged, this, &PrintBoardDialog::fromComboChanged);
    connect(m_to, &QComboBox::currentIndexChanged, this, &PrintBoardDialog::toComboChanged);
    connect(m_scale, &QSpinBox::valueChanged, this, &PrintBoardDialog::scaleSpinChanged);
    connect(m_print, &QPushButton::clicked, this, &PrintBoardDialog::printClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_perfBut, &QPushButton::clicked, this, &PrintBoardDialog::perfClicked);
}

// Resets orientation, paper, range and printer list for a new showing. The number of copies and
// the check boxes are not touched here and keep their last state.
void PrintBoardDialog::formShow()
{
    // Landscape, and plain paper to go with it.
    m_plain->setChecked(true);
    // setChecked() emits no clicked signal, so the handler is called directly. It enables again
    // what perforated paper may have disabled during an earlier showing.
    plainRadioClicked();
    setOrientation(QPageLayout::Landscape);
    if (m_progress)
        m_progress->reset(tr("Preparing to print..."));
    {
        // Blocked so that showing the scale does not store it: a PrintScale of 2.5 appears as 200
        // but stays 2.5 until the user changes the box.
        const QSignalBlocker block(m_scale);
        // The tiny addition makes up for binary rounding: 0.57 * 100 can come out just below 57
        // and would be cut to 56.
        m_scale->setValue(std::clamp(static_cast<int>(std::trunc(m_schedule.PrintScale * 100 + 1e-9)), MinScale, MaxScale));
    }
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    // Opening the dialog already drops the board's selection, before anything is printed.
    m_schedule.ClearSelection();
    m_schedule.SelectedElement = 0;

    const QStringList lines = BoardRangeLines(m_schedule);
    for (QComboBox *c : {m_from, m_to}) {
        // Clearing and filling change the current index. Unblocked, the range handlers would
        // compare a filled list with one that is still empty or old.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(lines);
    }
    {
        const QSignalBlocker block(m_to);
        // With 40 lines the range becomes index 0 to 39, which options() reads as strips 1 to 40.
        // Without lines both indexes are -1.
        m_from->setCurrentIndex(lines.isEmpty() ? -1 : 0);
        m_to->setCurrentIndex(static_cast<int>(lines.size()) - 1);
    }

    const QStringList printers = PrinterEntries();
    m_printerCombo->clear();
    m_printerCombo->addItems(printers);
    m_printerCombo->setCurrentIndex(CurrentPrinterEntry(printers));
    ShowNoPrinterNote(m_noPrinterNote, printers);
    // Selecting an entry from code does not emit activated, so the printer is set up by hand. For
    // index -1 the item text is empty and the printer name is left alone.
    printerComboChanged(m_printerCombo->currentIndex());
    m_all->setChecked(true);

    // Centred on the screen.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
}

// Brings member, printer and radio buttons into step. Checking the buttons here does not call
// back, because their handlers listen to clicked only.
void PrintBoardDialog::setOrientation(QPageLayout::Orientation orientation)
{
    m_orientation = orientation;
    m_printer->setPageOrientation(orientation);
    m_port->setChecked(orientation == QPageLayout::Portrait);
    m_land->setChecked(orientation == QPageLayout::Landscape);
}

// The PDF entry and an empty entry are not printer names, so the printer keeps the one it had.
void PrintBoardDialog::printerComboChanged(int index)
{
    const QString entry = m_printerCombo->itemText(index);
    if (!entry.isEmpty() && !IsPdfEntry(entry))
        m_printer->setPrinterName(entry);
    // Applied again after the name change, so that the chosen orientation also holds for the newly
    // set printer.
    m_printer->setPageOrientation(m_orientation);
}

// Runs the setup for the current entry; when it is turned down, nothing is taken over. For PDF a
// temporary printer carries the settings in and out, and only paper size and orientation are kept.
// A real printer is set up directly, so its other settings stay in m_printer for the print job.
void PrintBoardDialog::printSetupClicked()
{
    const bool pdf = IsPdfEntry(m_printerCombo->currentText());
    if (pdf) {
        // The setup of "PDF file": its paper and orientation.
        QPrinter file(QPrinter::HighResolution);
        file.setOutputFormat(QPrinter::PdfFormat);
        file.setPageSize(m_paper);
        file.setPageOrientation(m_orientation);
        if (!m_questions.printerSetup(file))
            return;
        m_paper = file.pageLayout().pageSize();
        // Perforated paper is tied to portrait, so an orientation chosen in the setup is ignored
        // then.
        if (!m_perf->isChecked())
            setOrientation(file.pageLayout().orientation());
        return;
    }
    if (!m_questions.printerSetup(*m_printer))
        return;
    // With perforated paper the setup may still have turned m_printer itself; printOnPrinter()
    // sets m_orientation again before it prints.
    if (!m_perf->isChecked())
        setOrientation(m_printer->pageLayout().orientation());
}

void PrintBoardDialog::portRadioClicked()
{
    setOrientation(QPageLayout::Portrait);
}

void PrintBoardDialog::landRadioClicked()
{
    setOrientation(QPageLayout::Landscape);
}

// Undoes the disabling done by perfRadioClicked(), but not its change to portrait: the user has to
// choose landscape again. Black and white is in neither list, as it can be chosen for both papers.
void PrintBoardDialog::plainRadioClicked()
{
    for (QWidget *w : {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_pageNum),
                       static_cast<QWidget *>(m_allHeaders), static_cast<QWidget *>(m_scale),
                       static_cast<QWidget *>(m_port), static_cast<QWidget *>(m_land)})
        w->setEnabled(true);
}

// The controls are only disabled, not cleared. options() still passes on their values, together
// with Perforated.
void PrintBoardDialog::perfRadioClicked()
{
    for (QWidget *w : {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_pageNum),
                       static_cast<QWidget *>(m_allHeaders), static_cast<QWidget *>(m_scale)})
        w->setEnabled(false);
    setOrientation(QPageLayout::Portrait);
    m_port->setEnabled(false);
    m_land->setEnabled(false);
}

void PrintBoardDialog::allRadioClicked()
{
    m_from->setEnabled(false);
    m_to->setEnabled(false);
}

void PrintBoardDialog::stripsRadioClicked()
{
    m_from->setEnabled(true);
    m_to->setEnabled(true);
}

// Keeps the end of the range at or after its start by moving the end: with 5 as the end index,
// choosing 8 as the start moves the end to 8. That fires toComboChanged(), which finds both equal
// and stops.
void PrintBoardDialog::fromComboChanged(int)
{
    if (m_to->currentIndex() < m_from->currentIndex())
        m_to->setCurrentIndex(m_from->currentIndex());
}

// Here too the end gives way, not the start: with the start at 8, choosing 2 as the end puts it
// back to 8. The call this triggers finds nothing left to correct.
void PrintBoardDialog::toComboChanged(int)
{
    if (m_to->currentIndex() < m_from->currentIndex())
        m_to->setCurrentIndex(m_from->currentIndex());
}

void PrintBoardDialog::scaleSpinChanged(int value)
{
    // Stored at once, not only on Print: 120 becomes 1.2.
    m_schedule.PrintScale = value / 100.0;
}

void PrintBoardDialog::perfClicked()
{
    // The result can be ignored, since OK in that dialog stores the measures in the preferences
    // and options() reads them from there at print time.
    m_perfSetup->exec();
}

// Translates the controls into print options. DateLine is not filled in here; printClicked() adds
// it when printing starts.
BoardPrintOptions PrintBoardDialog::options() const
{
    BoardPrintOptions o;
    o.Perforated = m_perf->isChecked();
    o.ShowDate = m_date->isChecked();
    o.ShowPageNumber = m_pageNum->isChecked();
    o.HeaderEveryPage = m_allHeaders->isChecked();
    o.BlackAndWhite = m_bw->isChecked();
    if (m_strips->isChecked()) {
        // List indexes start at 0 and strip numbers at 1, so indexes 2 to 4 mean strips 3 to 5.
        o.FirstStrip = m_from->currentIndex() + 1;
        o.LastStrip = m_to->currentIndex() + 1;
    } else {
        o.FirstStrip = 1;
        // A schedule without strips gives the range 1 to 0, which is empty.
        o.LastStrip = m_schedule.StripCount;
    }
    o.Perf = FitPerfMeasures(m_schedule.Prefs.PerfMargin, m_schedule.Prefs.PerfWidth);
    return o;
}

// Prints on the chosen printer. False means the job failed, and if it could not even begin, result
// is left as it was. NothingFits returns true, so that the caller can tell it from a printer error
// by looking at result.
bool PrintBoardDialog::printOnPrinter(const BoardPrintOptions &o, int copies, BoardPrintResult &result)
{
    QPrinter &printer = *m_printer;
    // The painter's origin is then the corner of the printable area, not of the paper. This and
    // the settings below have to be in place before begin() starts the job.
    printer.setFullPage(false);
    printer.setCopyCount(copies);
    printer.setPageOrientation(m_orientation);
    printer.setDocName(BoardJobTitle(m_schedule));
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer))
        return false;
    PrintDeviceMetrics device;
    device.DpiX = printer.logicalDpiX();
    device.DpiY = printer.logicalDpiY();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // How far the printable area lies inside the paper edge: if it starts 100 device pixels in,
    // OffX is 100, and x = 0 for the painter is 100 pixels from the edge.
    device.OffX = qRound(page.left() - paper.left());
    device.OffY = qRound(page.top() - paper.top());
    device.Width = qRound(page.width());
    device.Height = qRound(page.height());
    PrinterSink sink(printer, painter);
    result = PrintBoardPages(m_schedule, o, device, sink);
    if (result.Outcome == BoardPrintOutcome::NothingFits) {
        // begin() has already opened the job, so it is thrown away rather than sent out without
        // strips.
        printer.abort();
        return true;
    }
    // end() stands first so that it runs whatever the outcome was; a job that cannot be ended
    // counts as failed too.
    return painter.end() && result.Outcome == BoardPrintOutcome::Printed;
}

// Prints with the current choices. Success and failure both close the dialog, failure after a
// message; it stays open when no file is chosen or no strip fits.
void PrintBoardDialog::printClicked()
{
    const int copies = m_copies->value();
    BoardPrintOptions o = options();
    // Taken once before printing, so all pages carry the same time.
    o.DateLine = BoardDateLine(QDateTime::currentDateTime());
    const bool pdf = IsPdfEntry(m_printerCombo->currentText());
    QString path;
    if (pdf) {
        path = AskPdfFile(m_questions);
        if (path.isEmpty())
            return;  // no file chosen: the dialog stays for another try
    }
    BoardPrintResult result;
    bool ok = false;
    {
        // The inner block ends the hourglass before any message box below appears.
        BusyCursor busy;
        if (pdf) {
            result = PrintBoardToPdf(m_schedule, o, path, m_paper, m_orientation, copies);
            // NothingFits passes as ok here, as in printOnPrinter(), so both ways reach the same
            // check below.
            ok = result.Outcome != BoardPrintOutcome::Failed;
        } else {
            ok = printOnPrinter(o, copies, result);
        }
    }
    if (!ok) {
        m_questions.error(BoardPrintErrorText);
        accept();
        return;
    }
    if (result.Outcome == BoardPrintOutcome::NothingFits) {
        // The dialog stays, so that landscape, another paper or a smaller scale can be chosen.
        m_questions.error(NoStripFitsText);
        return;
    }
    accept();
}

} // namespace kv
