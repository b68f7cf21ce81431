#pragma once

#include <QString>

namespace corvane {

// The rule for free text a proposal takes (names, agent and seller details):
// what cannot print as part of a name is dropped. That is every control
// character (C0, DEL and C1: an escape or a tab, or U+0085, which prints as a
// stray glyph), the line and paragraph separators (U+2028, U+2029: a printed
// name would end there), the invisible format characters (zero-width
// spaces and joiners, the soft hyphen, the byte order mark, the direction
// marks, overrides and isolates that print a name reversed or broken, tags),
// the other characters Unicode says to show as nothing (the Hangul fillers,
// which are letters by category, and the code points it keeps unassigned for
// more of them) and lone halves of surrogate pairs, which are no character.
// The few format characters that print a sign of their own (the Arabic and
// Syriac number and end-of-verse signs) stay, and so do the variation
// selectors, which choose how the character before them prints. The blank
// Braille cell, a symbol by category that prints as a blank, becomes a plain
// blank: a name of blanks alone is no name once trimmed. The categories are
// Unicode's, as Qt knows them. Applied to typed, pasted and set text in the
// entry boxes, before a typed number is read, and again where the text is
// checked and stored, whichever road it came by.
QString cleanFreeText(const QString& text);

}  // namespace corvane
