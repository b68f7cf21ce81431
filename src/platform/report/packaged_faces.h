#pragma once

#include <QStringList>

namespace corvane::report {

// The families of the faces the program draws with, all installed by the font
// packages of scripts/packages.txt: the Latin and Chinese faces that serve the
// layout families, a face for the rare characters of names (the CJK
// extensions beyond the basic plane) that none of those has, and the DejaVu
// faces for the scripts and signs none of them has.
QStringList packagedFaceFamilies();

// Hides every other face on the machine from the toolkit, before it first
// looks for faces: a character no packaged face has then prints as no other
// face would draw it (its compatibility form, or the empty box) wherever the
// program runs, rather than from whatever a desktop or another program
// happened to install. Without it a machine with one more CJK font printed
// and measured some characters differently (a half-width name dot kept its
// own narrow glyph and its name fitted a size larger). Returns false, and
// leaves the faces as they were, where the machine's font configuration
// cannot be loaded or has none of the packaged faces.
bool limitToPackagedFaces();

}  // namespace corvane::report
