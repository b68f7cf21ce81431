#include "special_forms/windows/union_page_dialog.h"

#include "core/page_choices.h"

namespace corvane {

namespace {

UnionPageDialog& replacement()
{
    static UnionPageDialog dialog;
    return dialog;
}

}  // namespace

UnionPageDialog setUnionPageDialog(UnionPageDialog dialog)
{
    UnionPageDialog previous = std::move(replacement());
    replacement() = std::move(dialog);
    return previous;
}

void ShowUnionPageDialog(QWidget* owner, const QString& agentNo)
{
    if (replacement()) {
        replacement()(owner, agentNo);
        return;
    }
    // The page dialog of the document library is not built yet: nothing is chosen.
    (void)owner;
    (void)agentNo;
    PagesConfirmed = false;
}

}  // namespace corvane
