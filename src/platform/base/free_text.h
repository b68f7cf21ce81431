#pragma once

#include <QString>

namespace corvane {

// The rule for free text a proposal takes (names, agent and seller details):
// what cannot print as part of a name is dropped. That is every control
// character (C0, DEL and C1: an escape or a tab, or U+0085, which prints as a
// stray glyph), the line and paragraph separators (U+2028, U+2029: a printed
// name would end there) and the invisible format characters (zero-width
// spaces and joiners, the soft hyphen, the byte order mark, the direction
// marks, overrides and isolates that print a name reversed or broken, tags).
// The few format characters that print a sign of their own (the Arabic and
// Syriac number and end-of-verse signs) stay. The categories are Unicode's,
// as Qt knows them. Applied to typed and pasted text in the entry boxes and
// again where the text is checked and stored, whichever road it came by.
QString cleanFreeText(const QString& text);

}  // namespace corvane
