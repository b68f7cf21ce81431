#pragma once

#include "platform/base/error.h"

#include <cstdint>

namespace corvane {

// Error numbers of the illustration beyond those of platform/base/error.h.
namespace IllustrationError {
inline constexpr int SubscriptOutOfRange = 9;  // an attained age outside a chart series, a bad member index
inline constexpr int DivisionByZero = 11;      // a dividend base divided by a zero sum assured
inline constexpr int NotYetIllustrated = 32001;  // a product whose family is not built yet
}  // namespace IllustrationError

// The error a product without a built family raises.
Error notYetIllustrated(const QString& source, std::int16_t productId);

}  // namespace corvane
