#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace corvane {

// One insured person of a joint proposal, as the benefit page prints it.
struct InsurantInfo {
    QString sName;
    QDate dtDOB;
    std::int16_t nGender = 0;
    std::int16_t nAge = 0;
};

// The proposal has two insured persons (set by the general form at every
// generation; every other road sets it false before it prints). When true the
// benefit page prints Insurant1 and Insurant2 instead of tbBaseInfo's insured.
extern bool JointInsured;
extern InsurantInfo Insurant1;
extern InsurantInfo Insurant2;

// The document being built is a two-product proposal, and its survival-benefit
// option (0 直接领取, 1 累积生息, 2 自设领取). PrintProposal clears DuoProposal
// on every return.
extern bool DuoProposal;
extern std::int16_t DuoCouponOption;
void SetDuoProposal(bool flag);
void SetDuoCouponOption(std::int16_t option);

}  // namespace corvane
