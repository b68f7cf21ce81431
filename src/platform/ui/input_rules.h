#pragma once

namespace corvane {

// Rules every entry box of the program follows, whatever window it is on:
// - a typed or pasted text loses its C0 control characters and the Unicode
//   direction overrides and isolates (U+202A-U+202E, U+2066-U+2069), which
//   would otherwise be stored and print a name reversed or broken; password
//   boxes keep what is typed;
// - a read-only box is no Tab stop (it can still be clicked and copied);
// - a box without the focus shows the start of its text: a figure the
//   program writes into it, or what the user typed once the box is left;
// - a combo box takes the focus by click or Tab but never from the mouse
//   wheel, and a wheel turned over a list that does not have the focus goes
//   to the page beneath instead of changing the list.
// installWindowServices() installs them before any window is shown.
void installInputRules();

}  // namespace corvane
