#pragma once

#include <QString>

#include <span>

namespace corvane::report {

// Why the JPEG library refused a picture, in the words an agent reads: the
// cause of its message `code` (J_MESSAGE_CODE) with what the message's
// `parameters` say where they help (a marker, a count, a table). A code with
// no words of ours is said as a failed decoding followed by `libraryWords`,
// the library's own message, so that nothing it said is lost.
QString jpegCause(int code, std::span<const int, 8> parameters, const QString& libraryWords);

}  // namespace corvane::report
