/*
 * Positions top-level windows: centres a frame on the primary screen's work area, or shows, raises
 * and activates a window, skipping the raise where the platform stacks no windows.
 */
#include "platform/ui/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace corvane {

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // A top-level window's position includes its frame, so moving to the frame's corner
        // centres the whole frame, title bar included.
        window.move(frame.topLeft());
    }
}

void bringToFront(QWidget& window)
{
    window.show();
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        window.raise();
    }
    window.activateWindow();
}

}  // namespace corvane
