#include "platform/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace corvane;

// The window starts in a corner far from the middle, so a helper that moved
// the wrong corner or used the whole screen instead of its work area would
// leave the frame's centre off the work area's centre.
TEST(WindowPlacement, CentresTheFrameOnTheScreenWorkArea)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QWidget window;
    window.resize(300, 120);
    window.move(0, 0);
    window.show();

    centreOnScreen(window);

    const QPoint offset = window.frameGeometry().center() - screen->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1);
    EXPECT_EQ(window.size(), QSize(300, 120));
}
