#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace corvane {

// The page dialog of a product-combination print: shown modally over the
// form, told the agent number (PagesProductID is set before); it leaves its
// answer in the page choices and PagesConfirmed.
void ShowUnionPageDialog(QWidget* owner, const QString& agentNo);

// Replaces the dialog (tests answer it without showing a window); an empty
// function restores the real one. Answers the previous replacement.
using UnionPageDialog = std::function<void(QWidget* owner, const QString& agentNo)>;
UnionPageDialog setUnionPageDialog(UnionPageDialog dialog);

}  // namespace corvane
