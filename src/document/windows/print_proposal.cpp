#include "document/windows/print_proposal.h"

#include "document/proposal_globals.h"

namespace corvane {

// Not built yet: prints nothing.
bool PrintProposal(QWidget* /*entryForm*/, std::int16_t /*productId*/, std::int16_t /*annuityAge*/) {
    DuoProposal = false;
    return false;
}

}  // namespace corvane
