#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>

#include <cstdint>

class QLineEdit;

namespace corvane {

class frmGeneral;

// One rider's row of frmGeneral as the store reads it: complete or not, its
// premium of one payment, its amount, its cover and paying term codes. The
// general functions answer rider IDs 1 to 9, the package functions 101 to
// 105; any other ID gives false, 0 or code 0. Reading a row never fails.
bool IsRiderComplete(const frmGeneral& form, std::int16_t riderID);
bool IsPARiderComplete(const frmGeneral& form, std::int16_t riderID);
Currency GetRiderTermPremium(const frmGeneral& form, std::int16_t riderID);
Currency GetPARiderTermPremium(const frmGeneral& form, std::int16_t riderID);
// A sum assured, a number of units or the points of a plan.
Currency GetRiderSA(const frmGeneral& form, std::int16_t riderID);
Currency GetPARiderSA(const frmGeneral& form, std::int16_t riderID);
std::int16_t GetRiderCoverTerm(const frmGeneral& form, std::int16_t riderID);
std::int16_t GetPARiderCoverTerm(const frmGeneral& form, std::int16_t riderID);
std::int16_t GetRiderPayingTerm(const frmGeneral& form, std::int16_t riderID);
std::int16_t GetPARiderPayingTerm(const frmGeneral& form, std::int16_t riderID);
// The waiver rider's name: the adult form from age 18, else the child form.
QString GetWPPrintName(const frmGeneral& form);
// The insured counts as an adult for the waiver rider (age 18 or more).
bool IsAdultForWaiver(const frmGeneral& form);

// Strict readings of a box for the store: the whole text must be a number
// (or a date); anything else is Error 13, a number beyond the range Error 6.
Currency currencyValueOf(const QLineEdit* box);
std::int16_t wholeNumberOf(const QString& text);
std::int32_t wholeNumber32Of(const QString& text);
QDate dateValueOf(const QLineEdit* box);

}  // namespace corvane
