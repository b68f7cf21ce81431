/*
 * Defines the joint-insured and two-product globals with their starting values; both setters only
 * assign.
 */
#include "document/proposal_globals.h"

namespace corvane {

bool JointInsured = false;
InsurantInfo Insurant1;
InsurantInfo Insurant2;
bool DuoProposal = false;
std::int16_t DuoCouponOption = 0;

void SetDuoProposal(bool flag) { DuoProposal = flag; }
void SetDuoCouponOption(std::int16_t option) { DuoCouponOption = option; }

}  // namespace corvane
