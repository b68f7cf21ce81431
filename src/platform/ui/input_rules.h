#pragma once

namespace corvane {

// Rules every entry box of the program follows, whatever window it is on:
// - a typed, pasted or set text loses what the free-text rule drops
//   (cleanFreeText: control characters, the direction overrides and isolates
//   that would print a name reversed or broken, zero-width and other
//   invisible characters); password boxes keep what is typed;
// - a box's length limit (maxLength, as the .ui files set it) counts what is
//   kept, after that cleaning: invisible characters pasted between the
//   letters of a name take no room from them;
// - a read-only box is no Tab stop (it can still be clicked and copied);
// - a box without the focus shows the start of its text: a figure the
//   program writes into it, or what the user typed once the box is left;
//   the caret of a box the agent is typing into stays where the typing puts
//   it, also in a window that is not active (a desktop without a window
//   manager gives the keys to the window under the pointer);
// - a combo box takes the focus by click or Tab but never from the mouse
//   wheel, and a wheel turned over a list that does not have the focus goes
//   to the page beneath instead of changing the list.
// installWindowServices() installs them before any window is shown.
void installInputRules();

}  // namespace corvane
