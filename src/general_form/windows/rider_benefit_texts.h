#pragma once

#include <QStringList>

#include <cstdint>

namespace corvane {

class frmGeneral;

// Which benefit texts the rider benefit page of a frmGeneral proposal shows.

// The variant figure of a rider's benefit code: 200 for the waiver rider of
// an insured aged 18 or more, 600 for the package's hospital-cost cover with
// its social-insurance box ticked, else 0.
std::int16_t GetBenefitVariant(const frmGeneral& form, std::int16_t riderID);

// The benefit codes in page order: the complete general riders by ID, then
// the complete package ADD, CAB and AMR whose general twin is not chosen (the
// general rider's text stands for both), then the package HDB and HMC.
QStringList RiderBenefitCodes(const frmGeneral& form);

}  // namespace corvane
