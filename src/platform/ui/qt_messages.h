#pragma once

#include "platform/base/messages.h"

namespace corvane {

// The message boxes of the program: the only place that shows a QMessageBox.
// Buttons read 确定, or 是 and 否 with 否 the default (Esc answers 否 too).
// The box belongs to the active window, so it stays in front of it.
// The box is at least as wide as its title needs in a title bar with its
// buttons, so that short messages do not show their title as "…".
class QtMessages : public Messages {
public:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
};

// The narrowest box that shows the title whole.
int messageBoxWidthForTitle(const QString& title);

}  // namespace corvane
