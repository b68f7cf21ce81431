#pragma once

// What the files of the product-combination form share: the columns of its
// member list, the reading of its boxes and the guard of its list events.
#include "platform/base/currency.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"

#include <QComboBox>
#include <QString>

#include <cstdint>

namespace corvane::merge_form {

inline constexpr int kAmountColumn = 1;
inline constexpr int kPremiumColumn = 2;

// Drop-down and list events are not focus events: an error escaping them is
// shown like one escaping any other handler.
template <typename F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("%1(%2)").arg(ShownReason(e)).arg(e.number()), QStringLiteral("错误"));
    }
}

inline Currency currencyOf(const QString& text)
{
    return Currency::fromDouble(Val(text));
}

inline std::int16_t itemCode(const QComboBox* combo)
{
    return static_cast<std::int16_t>(combo->currentData().toInt());
}

}  // namespace corvane::merge_form
