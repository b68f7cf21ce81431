#pragma once

#include <QString>

namespace corvane {

// The rule for free text a proposal takes (names, agent and seller details):
// C0 control characters and the Unicode direction overrides and isolates
// (U+202A-U+202E, U+2066-U+2069) are dropped, since stored they print a name
// reversed or broken. Applied to typed and pasted text in the entry boxes and
// again where the text is stored, whichever road it came by.
QString cleanFreeText(const QString& text);

}  // namespace corvane
