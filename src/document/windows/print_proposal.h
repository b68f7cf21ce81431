#pragma once

#include <QWidget>

#include <cstdint>

namespace corvane {

struct ProposalPageBuilders;

// Asks for the pages (frmPages), builds them from the working database in the
// fixed order, decorates and exports them to VESTRAPIS.pdf in this user's
// working folder (userDataPath). The entry form must hold a text box txtAgentNo; it is disabled while
// the document is built. True exactly when the file was written; DuoProposal
// is false after every return.
bool PrintProposal(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge);

// The same with the given page builders (tests build fake pages).
bool PrintProposal(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge,
                   const ProposalPageBuilders& builders);

}  // namespace corvane
