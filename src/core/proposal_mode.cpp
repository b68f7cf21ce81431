/*
 * Defines the shared proposal-mode global, starting as a general proposal.
 */
#include "core/proposal_mode.h"

namespace corvane {

std::int16_t ProposalMode = ProposalModes::General;

}  // namespace corvane
