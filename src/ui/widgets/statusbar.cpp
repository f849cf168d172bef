#include "ui/widgets/statusbar.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace kv {

namespace {

QLabel *MakePanel(QWidget *parent, int index, int width, Qt::Alignment align)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Panel%1").arg(index));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMinimumWidth(width);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    m_panels[0] = MakePanel(this, 0, 300, Qt::AlignLeft);
    m_panels[0]->setMaximumWidth(300);
    m_panels[1] = MakePanel(this, 1, 75, Qt::AlignHCenter);
    m_panels[1]->setMaximumWidth(75);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setFixedWidth(100);
    m_panels[3] = MakePanel(this, 3, 60, Qt::AlignHCenter);
    m_panels[3]->setMaximumWidth(60);
    m_panels[4] = MakePanel(this, 4, 50, Qt::AlignLeft);

    addWidget(m_panels[0]);
    addWidget(m_panels[1]);
    addWidget(m_gauge);
    addWidget(m_panels[3]);
    addWidget(m_panels[4], 1);
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    if (QLabel *label = this->panel(panel))
        label->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    const QLabel *label = this->panel(panel);
    return label ? label->text() : QString();
}

QLabel *StatusBar::panel(int panel) const
{
    if (panel < 0 || panel >= PanelCount)
        return nullptr;
    return m_panels[panel];
}

void StatusBar::setProgress(int percent)
{
    const int value = std::clamp(percent, 0, 100);
    if (value == m_gauge->value())
        return;
    // QProgressBar::setValue repaints at once, and a repaint flushes the window to the screen:
    // a hundred of them made up most of an Open. With updates held off, the value change only
    // marks the gauge for the next paint of the event loop.
    m_gauge->setUpdatesEnabled(false);
    m_gauge->setValue(value);
    m_gauge->setUpdatesEnabled(true);
    // Work that runs long without the event loop still shows its progress, one paint a frame.
    if (value == 0 || value == 100) {
        m_sincePaint.invalidate();
    } else if (!m_sincePaint.isValid()) {
        m_sincePaint.start();
    } else if (m_sincePaint.elapsed() >= GaugePaintIntervalMs) {
        m_gauge->repaint();
        m_sincePaint.restart();
    }
}

int StatusBar::progress() const
{
    return m_gauge->value();
}

} // namespace kv
