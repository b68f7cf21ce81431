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

// The two halves of PrintProposal, for the roads that store the proposal in
// between: the page dialog waits for the agent, and the working database
// must not be held for that while (a colleague printing from the same folder
// would be turned away), so they ask first and then store and print.
//
// Shows the page dialog for the product and leaves the answer in the page
// choices; true when the agent went on. An error is shown (titled "错误") and
// answers false. DuoProposal is left as it is.
bool AskForPages(QWidget* entryForm, std::int16_t productId);
// Builds and exports the pages chosen, as PrintProposal does after its
// dialog; DuoProposal is false after every return.
bool PrintChosenPages(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge);
bool PrintChosenPages(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge,
                      const ProposalPageBuilders& builders);

}  // namespace corvane
