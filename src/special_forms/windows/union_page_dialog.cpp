/*
 * Shows the combination print's page dialog modally, unless setUnionPageDialog has installed a
 * replacement function, which is then called instead; both share one static slot.
 */
#include "special_forms/windows/union_page_dialog.h"

#include "document/windows/frm_pages.h"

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
    // An empty std::function is false, so clearing the replacement falls back to the real dialog.
    if (replacement()) {
        replacement()(owner, agentNo);
        return;
    }
    frmPages::AgentNo = agentNo;
    frmPages dialog(owner);
    dialog.exec();
}

}  // namespace corvane
