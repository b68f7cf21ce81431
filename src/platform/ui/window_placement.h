#pragma once

class QWidget;

namespace corvane {

// Moves a top-level window so that its frame stands in the middle of the
// primary screen's work area (the area left free by task bars). Windows call
// it on their first show, once the frame's size is known; with no screen
// (some headless runs) the window stays where it is.
void centreOnScreen(QWidget& window);

}  // namespace corvane
