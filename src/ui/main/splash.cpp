/*
 * Paints the start-up picture in code and hands it to QSplashScreen. The title, subtitle, strips,
 * loading text and border are drawn in turn onto a white pixmap, at positions fixed for
 * PictureWidth by PictureHeight.
 */
#include "ui/main/splash.h"

#include <QPainter>

#include <iterator>

namespace kv {

namespace {

void DrawStrips(QPainter &p, const QRect &area)
{
    // Strip colours as a board shows them: day exterior, day interior, night, a divider...
    const QColor colours[] = {QColor(255, 255, 160), QColor(255, 255, 255), QColor(140, 200, 255),
                              QColor(40, 40, 40),    QColor(255, 200, 120), QColor(160, 230, 160),
                              QColor(140, 200, 255), QColor(40, 40, 40),    QColor(255, 160, 200),
                              QColor(255, 255, 160)};
    const int n = int(std::size(colours));
    // Whole-pixel division: the 221 pixel area shared by 10 colours gives strips 22 wide, which
    // leaves one pixel bare at the right.
    const int w = area.width() / n;
    for (int i = 0; i < n; ++i) {
        const QRect strip(area.left() + i * w, area.top(), w, area.height());
        p.fillRect(strip, colours[i]);
        p.setPen(QColor(120, 120, 120));
        // drawRect's outline reaches one pixel beyond the rectangle's size, so a 22 pixel strip is
        // outlined as 21 to stay off its neighbour.
        p.drawRect(strip.adjusted(0, 0, -1, -1));
    }
}

} // namespace

QPixmap Splash::picture()
{
    QPixmap pixmap(PictureWidth, PictureHeight);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QFont title(QStringLiteral("Arial"), 22, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(20, 40, 110));
    p.drawText(QRect(0, 24, PictureWidth, 40), Qt::AlignCenter, tr("Kelvandrossa"));
    QFont sub(QStringLiteral("Arial"), 9);
    p.setFont(sub);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRect(0, 64, PictureWidth, 20), Qt::AlignCenter,
               tr("Production scheduling"));

    DrawStrips(p, QRect(22, 110, PictureWidth - 44, 230));

    p.setFont(sub);
    p.setPen(QColor(120, 120, 120));
    p.drawText(QRect(0, PictureHeight - 40, PictureWidth, 20), Qt::AlignCenter,
               tr("Loading..."));
    p.setPen(QColor(200, 200, 200));
    // One less each way, 264 by 399, keeps the right and bottom edges inside the pixmap.
    p.drawRect(0, 0, PictureWidth - 1, PictureHeight - 1);
    return pixmap;
}

// picture is static, so it can run here before the base class is constructed.
Splash::Splash() : QSplashScreen(picture(), Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
}

} // namespace kv
