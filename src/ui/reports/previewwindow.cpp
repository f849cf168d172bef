/*
 * Shows a report one page at a time and lays out the remaining pages while the user reads.
 * setDocument draws the first page and, if the document is not complete by then, starts a timer
 * whose ticks reach layOutSlice through layOutMore. The page buttons and keys all end in showPage,
 * which lays out as far as it must, clamps the page, updates the controls and renders; a zoom
 * change only renders. Whichever path completes the document calls laidOut, and m_counted limits
 * that to once per document.
 */
#include "ui/reports/previewwindow.h"

#include "ui/printing/printers.h"
#include "ui/widgets/questions.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

// Screen pixels per inch at 100 %.
constexpr double ScreenDpi = 96;

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QString &tip = {})
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

// The order matters: the zoom box is filled from this list and zoomPercent() looks its index up
// here again, so the two stay in step.
const QList<int> &PreviewWindow::zoomPercents()
{
    static const QList<int> percents{200, 150, 100, 75, 50};
    return percents;
}

PreviewWindow::PreviewWindow(Questions &questions, QWidget *parent) : QDialog(parent), m_questions(questions)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(tr("Kelvandrossa - Print preview"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    QHBoxLayout *bar = buildToolBar();
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("PageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageScroll"));
    m_scroll->setWidget(m_view);
    // The label grows with the viewport, so a page smaller than the window stays centred, while a
    // larger one gets scroll bars.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);

    // With interval 0 the timer fires whenever the event loop has dealt with its waiting events,
    // so clicks and repaints get their turn between slices.
    m_layout = new QTimer(this);
    m_layout->setInterval(0);
    connect(m_layout, &QTimer::timeout, this, &PreviewWindow::layOutMore);
}

QHBoxLayout *PreviewWindow::buildToolBar()
{
    m_first = Button(this, "FirstBut", QStringLiteral("|<"), tr("First page"));
    m_prev = Button(this, "PrevBut", QStringLiteral("<"), tr("Previous page"));
    m_next = Button(this, "NextBut", QStringLiteral(">"), tr("Next page"));
    m_last = Button(this, "LastBut", QStringLiteral(">|"), tr("Last page"));
    m_pageLab = new QLabel(this);
    m_pageLab->setObjectName(QStringLiteral("PageLab"));
    m_pageLab->setMinimumWidth(110);
    m_pageLab->setAlignment(Qt::AlignCenter);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("ZoomCombo"));
    for (int p : zoomPercents())
        m_zoom->addItem(tr("%1 %").arg(p));
    m_zoom->setCurrentIndex(static_cast<int>(zoomPercents().indexOf(100)));
    m_zoom->setToolTip(tr("Zoom"));
    QPushButton *print = Button(this, "PrintBut", tr("&Print"));
    QPushButton *pdf = Button(this, "SavePdfBut", tr("Save as PDF..."));
    QPushButton *close = Button(this, "CloseBut", tr("&Close"));

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_prev, m_pageLab, m_next, m_last})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Zoom :"), this));
    bar->addWidget(m_zoom);
    bar->addSpacing(12);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addStretch();
    bar->addWidget(close);

    connect(m_first, &QPushButton::clicked, this, &PreviewWindow::firstClicked);
    connect(m_prev, &QPushButton::clicked, this, &PreviewWindow::prevClicked);
    connect(m_next, &QPushButton::clicked, this, &PreviewWindow::nextClicked);
    connect(m_last, &QPushButton::clicked, this, &PreviewWindow::lastClicked);
    // activated comes only from the user's choice, so setting the index in code does not render.
    connect(m_zoom, &QComboBox::activated, this, &PreviewWindow::zoomComboChanged);
    connect(print, &QPushButton::clicked, this, &PreviewWindow::printClicked);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::savePdfClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

// m_counted is taken before showPage: a document that arrives complete never goes through laidOut.
// One that showPage completes, such as a short report, does, and the check afterwards then leaves
// the timer stopped.
void PreviewWindow::setDocument(ReportDocument document)
{
    m_document = std::move(document);
    m_counted = m_document.Complete();
    showPage(0);
    if (m_counted)
        m_layout->stop();
    else
        m_layout->start();
}

// The clock is read after each page, so at least one page is laid out even for 0 milliseconds, and
// a slow page may overrun the slice. Going page by page is what lets the loop stop early.
bool PreviewWindow::layOutSlice(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_document.Complete()) {
        m_document.LayOutPages(m_document.PagesLaidOut() + 1);
        if (clock.elapsed() >= milliseconds)
            break;
    }
    if (!m_counted && m_document.Complete())
        laidOut();
    return !m_document.Complete();
}

void PreviewWindow::layOutMore()
{
    layOutSlice();
}

// Every page laid out: the count is shown, and on the page shown.
void PreviewWindow::laidOut()
{
    // Set, and the timer stopped, before the warning below: while its message is open, no further
    // slice can run and announce the end again.
    m_counted = true;
    m_layout->stop();
    updatePageControls();
    // The page on screen was drawn before the count was known, so it is drawn again now that it
    // can show it.
    if (!m_imageCounted)
        render();
    if (m_document.Cut())
        m_questions.warning(ReportCutMessage());
}

int PreviewWindow::zoomPercent() const
{
    // An index outside the list, such as -1 for no choice, gives 100.
    return zoomPercents().value(m_zoom->currentIndex(), 100);
}

// Takes any page number and clamps it after laying out, when the real end may have turned up.
// Asked for page 5 (0-based) of a document that ends after 4 pages, it gets count 4 and last 3,
// and shows page 3. While the count is unknown, the limit is the pages laid out so far. An empty
// document gives last -1, which the max lifts to page 0.
void PreviewWindow::showPage(int page)
{
    if (!m_document.Complete())
        m_document.LayOutPages(page + 1);
    const int count = m_document.KnownPageCount();
    const int last = (count >= 0 ? count : m_document.PagesLaidOut()) - 1;
    m_page = std::clamp(page, 0, std::max(0, last));
    updatePageControls();
    render();
    if (!m_counted && m_document.Complete())
        laidOut();
}

void PreviewWindow::updatePageControls()
{
    // A negative count means not yet known. Next and Last then stay enabled, since a further page
    // may still come. With 4 pages and m_page 3, 4 < 4 is false and both go off; with no pages the
    // label reads 0 of 0.
    const int count = m_document.KnownPageCount();
    const bool more = count < 0 || m_page + 1 < count;  // not known: there may be
    const int shown = count == 0 ? 0 : m_page + 1;
    m_pageLab->setText(tr("Page %1 of %2").arg(shown).arg(count >= 0 ? QString::number(count) : tr("\u2026")));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(more);
    m_last->setEnabled(more);
}

void PreviewWindow::render()
{
    const double dpi = ScreenDpi * zoomPercent() / 100.0;
    const QSizeF mm = m_document.PageSizeMm();
    // Millimetres to pixels by way of 25.4 mm to the inch: a page 210 mm wide at 100 % is 210 * 96
    // / 25.4, rounded to 794 pixels, and 397 at 50 %. At least 1 pixel each way, as a QImage
    // without size cannot be painted on.
    const QSize size(std::max(1, qRound(mm.width() * dpi / 25.4)), std::max(1, qRound(mm.height() * dpi / 25.4)));
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    m_imageCounted = m_document.KnownPageCount() >= 0;
    {
        // The painter lives in its own block so that painting has ended before the image is turned
        // into a pixmap.
        QPainter p(&m_image);
        m_document.PaintPage(m_page, p, dpi);
        p.setPen(QColor(128, 128, 128));
        // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the
        // rectangle is one pixel smaller to keep them inside the image.
        p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    }
    m_view->setPixmap(QPixmap::fromImage(m_image));
}

void PreviewWindow::firstClicked() { showPage(0); }
// The ends are left to showPage: from page 0 this asks for -1 and gets 0.
void PreviewWindow::prevClicked() { showPage(m_page - 1); }
void PreviewWindow::nextClicked() { showPage(m_page + 1); }
void PreviewWindow::lastClicked() { showPage(m_document.PageCount() - 1); }

void PreviewWindow::zoomComboChanged(int)
{
    render();
}

void PreviewWindow::printClicked()
{
    if (m_print) {
        m_print();
        return;
    }
    const QStringList entries = PrinterEntries();
    // If the current entry's index is not in the list, value() falls back to the PDF entry.
    PrintReportDocument(m_document, entries.value(CurrentPrinterEntry(entries), PdfFileEntry), 1, m_questions);
}

void PreviewWindow::savePdfClicked()
{
    const QString path = AskPdfFile(m_questions);
    if (path.isEmpty())
        return;
    if (!WriteReportPdf(m_document, path))
        m_questions.error(PdfWriteErrorText(path));
}

// The keys bypass the enabled state of the buttons, so Page Down on the last page shows that page
// again. Home and End count only with Ctrl; without it they go on to QDialog like other keys.
void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextClicked(); return;
    case Qt::Key_PageUp: prevClicked(); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            firstClicked();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            lastClicked();
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The first page is drawn before the window opens, but the timer can tick only once exec() runs
// its event loop. An empty print function leaves printClicked to its own fallback.
void ShowPreviewWindow(Questions &questions, ReportDocument document, const std::function<void()> &print,
                       QWidget *parent)
{
    PreviewWindow preview(questions, parent);
    preview.setDocument(std::move(document));
    preview.setPrintHandler(print);
    preview.exec();
}

} // namespace kv
