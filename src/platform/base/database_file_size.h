#pragma once

#include <QtGlobal>

namespace corvane {

// The largest database file SQLite can make: at most 4294967294 pages of at
// most 64 KB each. A file larger than that holds no database, whatever it is.
inline constexpr qint64 kMostDatabaseFileBytes = qint64(4294967294) * 65536;

}  // namespace corvane
