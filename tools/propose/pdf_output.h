#pragma once

#include <QString>

namespace corvane::propose {

// An output may be a regular file (or a link to one), which is replaced, or a
// path where nothing is yet. False, with the reason, for anything else.
bool isAcceptableOutput(const QString& path, QString* why);

// Writes the bytes of `pdf` to `output` through a save file, so the output is
// replaced only by a complete copy, readable by its owner only (it holds
// the client's name and date of birth). False, with the reason, on failure.
bool copyToOutput(const QString& pdf, const QString& output, QString* why);

}  // namespace corvane::propose
