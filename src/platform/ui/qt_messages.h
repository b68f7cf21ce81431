#pragma once

#include "platform/base/messages.h"

namespace corvane {

// The message boxes of the program: the only place that shows a QMessageBox.
// Buttons read 确定, or 是 and 否 with 否 the default (Esc answers 否 too).
// The box belongs to the active window, so it stays in front of it.
class QtMessages : public Messages {
public:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
};

}  // namespace corvane
