#pragma once

namespace corvane::ErrorNumber {

// A write refused because the disk is full (the number of "disk full"). The
// one failure of a store the agent can mend, so windows name it.
inline constexpr int DiskFull = 61;

// The file holds no database this program can read: damaged, empty, or not
// keyed with this program's key.
inline constexpr int DatabaseDamaged = 3049;

// This account may not read or write the file, or a file the database keeps
// beside it during a write (its journal).
inline constexpr int DatabaseNoAccess = 3051;

// Another writer holds the database (the number of "currently locked").
inline constexpr int DatabaseLocked = 3218;

}  // namespace corvane::ErrorNumber
