#pragma once

#include "platform/base/written_file.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace corvane {

struct ProposalPageBuilders;

// Asks for the pages (frmPages), builds them from the working database in the
// fixed order, decorates and exports them to VESTRAPIS.pdf in this user's
// working folder (userDataPath). The entry form must hold a text box txtAgentNo; it is disabled while
// the document is built. The file as written (held open for the viewer's
// copy) exactly when it was written, else none; DuoProposal is false after
// every return.
std::optional<WrittenFile> PrintProposal(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge);

// The same with the given page builders (tests build fake pages).
std::optional<WrittenFile> PrintProposal(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge,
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
std::optional<WrittenFile> PrintChosenPages(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge);
std::optional<WrittenFile> PrintChosenPages(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge,
                                            const ProposalPageBuilders& builders);

}  // namespace corvane
