/*
 * Shows how far a print run has got, in a small window that the printing code drives by hand.
 * start() sizes the bar, centres the window over its parent's window and shows it, and step()
 * moves the bar. Both run the event loop briefly so the window repaints while the caller is still
 * busy.
 */
#include "ui/printing/printprogresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kv {

PrintProgressWindow::PrintProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPrintingIt"));
    setFixedSize(298, 70);
    setAutoFillBackground(true);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("PrintLab"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    m_label->setFont(font);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("PrintGuage"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addWidget(m_label);
    layout->addWidget(m_gauge);
    reset();
}

void PrintProgressWindow::reset()
{
    reset(tr("Preparing to print..."));
}

void PrintProgressWindow::reset(const QString &caption)
{
    m_gauge->setValue(0);
    m_label->setText(caption);
}

void PrintProgressWindow::start(int steps, const QString &caption)
{
    if (!caption.isEmpty())
        m_label->setText(caption);
    // At least one step, because a QProgressBar with the range 0 to 0 shows a busy animation
    // instead of progress.
    m_gauge->setRange(0, std::max(1, steps));
    m_gauge->setValue(0);
    if (parentWidget()) {
        const QRect r = parentWidget()->window()->geometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    // User input is held back, so a click cannot start another command in the middle of the print
    // run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintProgressWindow::step(int position)
{
    // With 5 steps, position 7 shows as 5; QProgressBar would ignore a value outside its range and
    // leave the bar where it was.
    m_gauge->setValue(std::clamp(position, m_gauge->minimum(), m_gauge->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kv
