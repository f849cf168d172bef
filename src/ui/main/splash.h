#pragma once

#include <QSplashScreen>

namespace kv {

// The start-up window: borderless, on top, centred, white, showing a 265 by 400 picture.
class Splash : public QSplashScreen {
    Q_OBJECT
public:
    Splash();

    static constexpr int PictureWidth = 265;
    static constexpr int PictureHeight = 400;
    // The picture: the program's name over a few board strips.
    static QPixmap picture();
};

} // namespace kv
