#pragma once

class QWidget;

namespace corvane {

// Moves a top-level window so that its frame stands in the middle of the
// primary screen's work area (the area left free by task bars). Windows call
// it on their first show, once the frame's size is known; with no screen
// (some headless runs) the window stays where it is.
void centreOnScreen(QWidget& window);

// Shows a top-level window above the others and makes it the active one. A
// platform that draws nowhere (offscreen, minimal) stacks no windows: it is
// not asked to raise one, which it would only answer with a warning.
void bringToFront(QWidget& window);

}  // namespace corvane
