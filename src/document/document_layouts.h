#pragma once

#include <QString>

namespace corvane {

// The path of a built-in layout of the document pages (":/layouts/<name>"),
// its resources registered first: they live in a static library, whose
// resource initialiser the linker would otherwise drop.
QString builtInLayout(const char* fileName);

}  // namespace corvane
