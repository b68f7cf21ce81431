#pragma once

namespace corvane::ErrorNumber {

// A write refused because the disk is full (the number of "disk full"). The
// one failure of a store the agent can mend, so windows name it.
inline constexpr int DiskFull = 61;

}  // namespace corvane::ErrorNumber
