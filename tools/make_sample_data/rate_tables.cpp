#include "rate_tables.h"

#include "actuarial.h"
#include "sample_catalog.h"
#include "table_writer.h"

#include "platform/db/connection.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace corvane::sample {

namespace {

constexpr std::array<int, 2> kGenders = {kMale, kFemale};
constexpr double kSingleLoading = 0.04;

// Death benefit of a child in the first policy years: 40 %, 60 % and 80 % of the
// sum assured at attained ages 1, 2 and 3.
double juvenileGrading(int attainedAge)
{
    switch (attainedAge) {
    case 1: return 0.4;
    case 2: return 0.6;
    case 3: return 0.8;
    default: return 1.0;
    }
}

QStringList cols(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// Rows of a dividend scale for one key: reserve, valuation net premium, cash
// value and gross premium per `unit` of sum assured, durations 0..last.
void dividendRows(TableWriter& w, std::vector<Cell> key, const Valuation& val, int premiumYears, int last,
                  double unit = 1000.0)
{
    const double gp = roundTo(val.grossPremium * unit, 2);
    for (int t = 0; t <= last; ++t) {
        const auto i = static_cast<std::size_t>(t);
        std::vector<Cell> row = key;
        row.emplace_back(t);
        row.emplace_back(roundTo(val.reserveBefore[i] * unit, 4));
        row.emplace_back(roundTo(t < premiumYears ? val.netPremium * unit : 0.0, 4));
        row.emplace_back(roundTo(val.cashValue[i] * unit, 2));
        row.emplace_back(gp);
        w.row(row);
    }
}

// Rows of a cash-value factor table: one factor per policy year 1..last.
void cashValueRows(TableWriter& w, std::vector<Cell> key, const Valuation& val, int last, double unit = 1000.0)
{
    for (int t = 1; t <= last; ++t) {
        std::vector<Cell> row = key;
        row.emplace_back(t);
        row.emplace_back(roundTo(val.cashValue[static_cast<std::size_t>(t)] * unit, 2));
        w.row(row);
    }
}

// ---------------------------------------------------------------- products --

// Whole life with a juvenile-graded death benefit and, optionally, a survival
// benefit in every even policy year (WL_DNM, ED_PLW01, ED_HST01).
Valuation wholeLife(int age, int gender, int premiumYears, double evenYearBenefit, double loading)
{
    Policy p(age, gender, kOmega - age, premiumYears);
    p.loading = loading;
    for (int k = 1; k <= p.years; ++k) {
        p.death[static_cast<std::size_t>(k)] = juvenileGrading(age + k);
    }
    for (int t = 2; t <= p.years; t += 2) {
        p.survival[static_cast<std::size_t>(t)] = evenYearBenefit;
    }
    return valuePolicy(p);
}

// Endowment of n years: graded death benefit, the sum assured at maturity.
Valuation endowment(int age, int gender, int years, int premiumYears, double loading)
{
    Policy p(age, gender, years, premiumYears);
    p.loading = loading;
    for (int k = 1; k <= p.years; ++k) {
        p.death[static_cast<std::size_t>(k)] = juvenileGrading(age + k);
    }
    p.survival[static_cast<std::size_t>(p.years)] = 1.0;
    return valuePolicy(p);
}

void writeParticipatingWholeLife(Connection& db)
{
    TableWriter dnm1(db, QStringLiteral("tbDividend_WL_DNM01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    TableWriter plw(db, QStringLiteral("tbDividend_ED_PLW01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    TableWriter hst(db, QStringLiteral("tbDividend_ED_HST01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    TableWriter dnm2(db, QStringLiteral("tbDividend_WL_DNM02"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    for (int g : kGenders) {
        for (int x = 0; x <= 60; ++x) {
            const int rows = 106 - x;  // the illustrations run to attained age 106
            for (int code : allowedPayingTerms(41, x)) {
                const int m = payingYears(code, x);
                dividendRows(dnm1, {x, g, std::abs(code)}, wholeLife(x, g, m, 0.0, 0.15), m, rows);
            }
            for (int code : allowedPayingTerms(71, x)) {
                const int m = payingYears(code, x);
                dividendRows(plw, {x, g, std::abs(code)}, wholeLife(x, g, m, 0.06, 0.12), m, rows);
            }
            for (int code : allowedPayingTerms(100, x)) {
                dividendRows(hst, {x, g, code}, wholeLife(x, g, code, 0.10, 0.12), code, rows);
            }
        }
        for (int x = 0; x <= 65; ++x) {
            dividendRows(dnm2, {x, g, 1}, wholeLife(x, g, 1, 0.0, kSingleLoading), 1, 105 - x);
        }
    }
}

void writeParticipatingEndowments(Connection& db)
{
    TableWriter lrv1(db, QStringLiteral("tbDividend_ED_LRV01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    TableWriter lrv2(db, QStringLiteral("tbDividend_ED_LRV02"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    for (int g : kGenders) {
        // ED_LRV01: the chosen term is the cover; premiums stop five years earlier.
        for (int x = 0; x <= 55; ++x) {
            for (int code : allowedPayingTerms(48, x)) {
                const int cover = payingYears(code, x);
                const int payCode = code > 0 ? code - 5 : code + 5;
                const int m = payingYears(payCode, x);
                dividendRows(lrv1, {x, g, std::abs(payCode)}, endowment(x, g, cover, m, 0.12), m, cover);
            }
        }
        // ED_LRV02: single premium; the key is the cover term.
        for (int x = 0; x <= 60; ++x) {
            for (int code : allowedPayingTerms(47, x)) {
                const int cover = payingYears(code, x);
                dividendRows(lrv2, {x, g, std::abs(code)}, endowment(x, g, cover, 1, kSingleLoading), 1, cover);
            }
        }
    }
}

// Children's plan to 85, premiums to 18: survival benefits at 15-17 (10 %),
// 18-21 (40 %), 28 (100 %) and 60 (200 %), the sum assured at 85; the death
// benefit steps up with age.
void writeChildrensPlan(Connection& db)
{
    TableWriter w(db, QStringLiteral("tbDividend_ED_NBR01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    auto survivalAt = [](int a) {
        if (a >= 15 && a <= 17) return 0.1;
        if (a >= 18 && a <= 21) return 0.4;
        if (a == 28) return 1.0;
        if (a == 60) return 2.0;
        return 0.0;
    };
    auto deathAt = [](int a) {
        if (a <= 3) return juvenileGrading(a);
        if (a <= 17) return 1.0;
        if (a <= 27) return 2.0;
        if (a <= 59) return 3.0;
        return 2.0;
    };
    for (int g : kGenders) {
        for (int x = 0; x <= 12; ++x) {
            const int n = 85 - x;
            const int m = 18 - x;
            Policy p(x, g, n, m);
            for (int k = 1; k <= n; ++k) {
                p.death[static_cast<std::size_t>(k)] = deathAt(x + k);
                p.survival[static_cast<std::size_t>(k)] = survivalAt(x + k);
            }
            p.survival[static_cast<std::size_t>(n)] += 1.0;
            dividendRows(w, {x, g, 18}, valuePolicy(p), m, n);
        }
    }
}

// Two premiums, endowment to 70; first-year death benefit 110 % of the premium;
// an accidental death benefit on top. Figures per 10000 of sum assured.
void writeShortPayEndowment(Connection& db)
{
    TableWriter w(db, QStringLiteral("tbDividend_ED_CBS01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    for (int g : kGenders) {
        for (int x = 0; x <= 60; ++x) {
            const int n = 70 - x;
            Policy p(x, g, n, 2);
            for (int k = 1; k <= n; ++k) {
                p.death[static_cast<std::size_t>(k)] = k == 1 ? 0.0 : 1.0;
                p.otherCost[static_cast<std::size_t>(k)] = 0.0004 * (x + k < 18 ? 0.5 : 1.0);
            }
            p.deathPerPremium[1] = 1.1;
            p.survival[static_cast<std::size_t>(n)] = 1.0;
            dividendRows(w, {x, g, 2}, valuePolicy(p), 2, n, 10000.0);
        }
    }
}

// Participating annuity to 75: T x 1 % of the sum assured at issue and every year
// to 60, 2 % from 61 to 74, T times the sum assured at 75; death benefit 110 %
// of the sum assured for each year paid.
Valuation goldAnnuity(int x, int g, int T)
{
    const int n = 75 - x;
    Policy p(x, g, n, T);
    p.survival[0] = 0.01 * T;
    for (int k = 1; k <= n; ++k) {
        const int a = x + k;
        p.death[static_cast<std::size_t>(k)] = 1.1 * std::min(k, T);
        p.survival[static_cast<std::size_t>(k)] = a < 61 ? 0.01 * T : (a < 75 ? 0.02 * T : T);
    }
    return valuePolicy(p);
}

// Critical-illness endowment to 70: death benefit the sum assured, 2 % a year
// from 55 to 69, the sum assured at 70. Its half-sum-assured critical-illness
// cover is rated on its own (tbPremRate_CR_FNK01).
Valuation fennick(int x, int g, int T)
{
    const int n = 70 - x;
    Policy p(x, g, n, T);
    for (int k = 1; k <= n; ++k) {
        const int a = x + k;
        p.death[static_cast<std::size_t>(k)] = juvenileGrading(a);
        p.survival[static_cast<std::size_t>(k)] = (a >= 55 && a < 70) ? 0.02 : 0.0;
    }
    p.survival[static_cast<std::size_t>(n)] += 1.0;
    return valuePolicy(p);
}

// Critical-illness cover of `years` years, premiums over `premiumYears`.
Valuation criticalIllness(int x, int g, int years, int premiumYears)
{
    Policy p(x, g, years, premiumYears);
    for (int k = 1; k <= p.years; ++k) {
        p.otherCost[static_cast<std::size_t>(k)] = criticalIllnessRate(x + k - 1, g);
    }
    return valuePolicy(p);
}

void writeAnnuityAndHealthEndowments(Connection& db)
{
    TableWriter gldDiv(db, QStringLiteral("tbDividend_AN_GLD01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    TableWriter gldCv(db, QStringLiteral("tbCashValue_AN_GLD01"), cols("nEntryAge,nGender,nTerm,nDurationInforce,curFactor"));
    TableWriter gldRate(db, QStringLiteral("tbPremRate_AN_GLD01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter fnkDiv(db, QStringLiteral("tbDividend_ED_FNK01"), cols("age,sex,ppp,duration,rv,vnp,cv,gp"));
    TableWriter fnkCv(db, QStringLiteral("tbCashValue_ED_FNK01"), cols("nEntryAge,nGender,nTerm,nDurationInforce,curFactor"));
    TableWriter fnkRate(db, QStringLiteral("tbPremRate_ED_FNK01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter fnkCi(db, QStringLiteral("tbPremRate_CR_FNK01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    for (int g : kGenders) {
        for (int x = 0; x <= 60; ++x) {
            for (int T : allowedPayingTerms(84, x)) {
                const Valuation val = goldAnnuity(x, g, T);
                dividendRows(gldDiv, {x, g, T}, val, T, 75 - x);
                cashValueRows(gldCv, {x, g, T}, val, 75 - x);
                gldRate.row({x, g, T, roundTo(val.grossPremium * 1000, 2)});
            }
        }
        for (int x = 0; x <= 55; ++x) {
            for (int T : allowedPayingTerms(86, x)) {
                const Valuation val = fennick(x, g, T);
                dividendRows(fnkDiv, {x, g, T}, val, T, 70 - x);
                cashValueRows(fnkCv, {x, g, T}, val, 70 - x);
                fnkRate.row({x, g, T, roundTo(val.grossPremium * 1000, 2)});
                // Rated per 500 of the critical-illness part's own sum assured.
                fnkCi.row({x, g, T, roundTo(criticalIllness(x, g, 70 - x, T).grossPremium * 500, 2)});
            }
        }
    }
}

// Pension endowment to 80: 10 % of the sum assured a year from the annuity start
// age; before it the death benefit returns the premiums with 5 % interest, after
// it pays the annuities still to come.
void writePensionEndowment(Connection& db)
{
    TableWriter w(db, QStringLiteral("tbDividend_ED_WYS01"), cols("age,sex,ppp,ann_age,duration,rv,vnp,cv,gp"));
    for (int g : kGenders) {
        for (int x = 18; x <= 60; ++x) {
            for (int annuityAge : annuityStartAges()) {
                for (int T : allowedPayingTerms(105, x)) {
                    if (x + T > annuityAge) {
                        continue;
                    }
                    const int n = 80 - x;
                    Policy p(x, g, n, T);
                    for (int k = 1; k <= n; ++k) {
                        const int a = x + k;
                        const auto i = static_cast<std::size_t>(k);
                        if (a <= annuityAge) {
                            for (int paid = 1; paid <= std::min(k, T); ++paid) {
                                p.deathPerPremium[i] += std::pow(1.05, k - paid + 1);
                            }
                        } else {
                            p.death[i] = 0.1 * (80 - a + 1);
                        }
                        p.survival[i] = a >= annuityAge ? 0.1 : 0.0;
                    }
                    dividendRows(w, {x, g, T, annuityAge}, valuePolicy(p), T, n);
                }
            }
        }
    }
}

// Endowment of 10 or 15 years with yearly cash receipts, T times the sum assured
// at maturity, and its critical-illness rider CVD01: rider sum assured and cash
// value per 100 of yearly rider premium.
void writeCavendry(Connection& db)
{
    TableWriter div(db, QStringLiteral("tbDividend_ED_CVD01"), cols("age,sex,ppp,nAnnuityBegin,duration,rv,vnp,cv,gp"));
    TableWriter rider(db, QStringLiteral("tbPremRate_CR_CVD01"), cols("age,sex,ppp,nAnnuityBegin,duration,curRider_SA,cv"));
    TableWriter rates(db, QStringLiteral("tbDividend_CVD01Rate"), cols("ppp,nAnnuityBegin,ad_r_l,td_r_l,ad_r_m,td_r_m,ad_r_h,td_r_h"));
    for (int T : {5, 10}) {
        for (int n : cvdCoverYears(T)) {
            // Annual bonus: 70 % of the interest earned above the valuation rate on a
            // reserve of about 60 % of the sum assured; terminal bonus: 30 % of that
            // surplus kept over the whole cover.
            std::vector<Cell> row = {T, n};
            for (double r : {0.03, 0.045, 0.06}) {
                row.emplace_back(roundTo(0.7 * (r - kInterest) * 0.6, 4));
                row.emplace_back(roundTo(0.3 * (r - kInterest) * n, 4));
            }
            rates.row(row);
        }
    }
    for (int g : kGenders) {
        for (int x = 0; x <= 60; ++x) {
            for (int T : {5, 10}) {
                for (int n : cvdCoverYears(T)) {
                    const double receipt = T == 5 ? (n == 10 ? 0.05 : 0.065) : 0.1;
                    Policy p(x, g, n, T);
                    for (int k = 1; k <= n; ++k) {
                        p.death[static_cast<std::size_t>(k)] = std::min(k, T);
                        p.survival[static_cast<std::size_t>(k)] = k < n ? receipt : static_cast<double>(T);
                    }
                    dividendRows(div, {x, g, T, n}, valuePolicy(p), T, n);

                    // The rider pays its sum assured on a critical illness and gives the
                    // premiums back at the end of the cover.
                    Policy cover(x, g, n, T);
                    cover.loading = kSingleLoading;
                    for (int k = 1; k <= n; ++k) {
                        cover.otherCost[static_cast<std::size_t>(k)] = criticalIllnessRate(x + k - 1, g);
                    }
                    cover.survivalPerPremium[static_cast<std::size_t>(n)] = T;
                    const Valuation ci = valuePolicy(cover);
                    const double sumPer100 = 100.0 / ci.grossPremium;
                    for (int t = 0; t <= n; ++t) {
                        rider.row({x, g, T, n, t, roundTo(sumPer100, 2),
                                   roundTo(ci.cashValue[static_cast<std::size_t>(t)] * sumPer100, 2)});
                    }
                }
            }
        }
    }
}

// Non-participating plans with a narrow premium table and a cash-value factor table.
void writeTermAndEndowmentPlans(Connection& db)
{
    TableWriter dnmRate(db, QStringLiteral("tbPremRate_TL_DNM01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter dnmCv(db, QStringLiteral("tbCashValue_TL_DNM01"), cols("nEntryAge,nGender,nTerm,nDurationInforce,curFactor"));
    TableWriter inpRate(db, QStringLiteral("tbPremRate_TL_INP01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter inpCv(db, QStringLiteral("tbCashValue_TL_INP01"), cols("nEntryAge,nGender,nTerm,nDurationInforce,curFactor"));
    TableWriter pmbRate(db, QStringLiteral("tbPremRate_ED_PMB01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter pmbCv(db, QStringLiteral("tbCashValue_ED_PMB01"), cols("nAge,nGender,nTerm,nInf,curFactor"));
    for (int g : kGenders) {
        for (int x = 18; x <= 60; ++x) {
            // TL_DNM01: level term; premiums for the whole cover. One row per number of years.
            std::map<int, bool> done;
            for (int code : allowedPayingTerms(40, x)) {
                const int n = payingYears(code, x);
                if (done[n]) {
                    continue;
                }
                done[n] = true;
                Policy p(x, g, n, n);
                std::fill(p.death.begin() + 1, p.death.end(), 1.0);
                const Valuation val = valuePolicy(p);
                dnmRate.row({x, g, n, roundTo(val.grossPremium * 1000, 2)});
                cashValueRows(dnmCv, {x, g, n}, val, n);
            }
        }
        for (int x = 18; x <= 55; ++x) {
            // TL_INP01: the sum assured is a monthly income paid on death to the end
            // of the cover; premiums stop five years before the cover ends.
            std::map<int, bool> done;
            for (int code : allowedPayingTerms(49, x)) {
                const int n = payingYears(code, x);
                const int m = n - 5;
                if (done[m]) {
                    continue;
                }
                done[m] = true;
                Policy p(x, g, n, m);
                for (int k = 1; k <= n; ++k) {
                    p.death[static_cast<std::size_t>(k)] = 12.0 * annuityCertainDue(n - k + 1);
                }
                const Valuation val = valuePolicy(p);
                inpRate.row({x, g, m, roundTo(val.grossPremium * 1000, 2)});
                cashValueRows(inpCv, {x, g, m}, val, n);
            }
        }
        for (int x = 18; x <= 45; ++x) {
            // ED_PMB01: the premiums paid come back at maturity.
            for (int n : allowedPayingTerms(70, x)) {
                Policy p(x, g, n, n);
                p.loading = kSingleLoading;
                std::fill(p.death.begin() + 1, p.death.end(), 1.0);
                p.survivalPerPremium[static_cast<std::size_t>(n)] = n;
                const Valuation val = valuePolicy(p);
                pmbRate.row({x, g, n, roundTo(val.grossPremium * 1000, 2)});
                cashValueRows(pmbCv, {x, g, n}, val, n);
            }
        }
    }
}

// Lifelong and critical-illness plans: WL_VLM01 with its hospital-allowance part,
// WL_MEB01, CI_TQL01.
void writeMedicalPlans(Connection& db)
{
    TableWriter vlmBasic(db, QStringLiteral("tbPremRate_WL_VLM01"), cols("nAge,nGender,nPremTerm,curPremiumRate_Basic"));
    TableWriter vlmRider(db, QStringLiteral("tbPremRate_WL_RQM01"), cols("nAge,nGender,nPremTerm,curPremiumRate_Rider"));
    TableWriter vlmCv(db, QStringLiteral("tbCashValue_WL_VLM01"), cols("nEntryAge,nGender,nTerm,nDurationInforce,curFactor"));
    TableWriter meb(db, QStringLiteral("tbPremRate_WL_MEB01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter tqlRate(db, QStringLiteral("tbPremRate_CI_TQL01"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter tqlCv(db, QStringLiteral("tbCashValue_CI_TQL01"), cols("nEntryAge,nGender,nTerm,nDurationInforce,curFactor"));
    for (int g : kGenders) {
        for (int x = 0; x <= 55; ++x) {
            for (int T : allowedPayingTerms(75, x)) {
                // Basic part: whole-life cover, figures per 10000 of sum assured.
                const Valuation basic = wholeLife(x, g, T, 0.0, 0.15);
                vlmBasic.row({x, g, T, roundTo(basic.grossPremium * 10000, 2)});
                cashValueRows(vlmCv, {x, g, T}, basic, 106 - x, 10000.0);
                // Allowance part: a thousandth of the sum assured a day in hospital,
                // growing 2.5 % a year up to 150 %.
                Policy allowance(x, g, kOmega - x, T);
                for (int k = 1; k <= allowance.years; ++k) {
                    const double level = std::min(1.5, 1.0 + 0.025 * (k - 1));
                    allowance.otherCost[static_cast<std::size_t>(k)] = hospitalDays(x + k - 1) * level / 1000.0;
                }
                vlmRider.row({x, g, T, roundTo(valuePolicy(allowance).grossPremium * 10000, 2)});
            }
        }
        for (int x = 0; x <= 60; ++x) {
            for (int T : allowedPayingTerms(101, x)) {
                // Per unit of 10 yuan of daily allowance, surgery allowance included.
                Policy p(x, g, kOmega - x, T);
                for (int k = 1; k <= p.years; ++k) {
                    p.otherCost[static_cast<std::size_t>(k)] = 10.0 * 1.2 * hospitalDays(x + k - 1);
                }
                meb.row({x, g, T, roundTo(valuePolicy(p).grossPremium, 2)});
            }
            for (int T : allowedPayingTerms(104, x)) {
                // Critical illness to 70, growing 5 % a year, the premiums back on death.
                const int n = 70 - x;
                Policy p(x, g, n, T);
                p.loading = 0.10;
                for (int k = 1; k <= n; ++k) {
                    const auto i = static_cast<std::size_t>(k);
                    const double level = 1.0 + 0.05 * (k - 1);
                    p.otherCost[i] = criticalIllnessRate(x + k - 1, g) * level + (x + k <= 25 ? 0.00003 * 0.5 * level : 0.0);
                    p.deathPerPremium[i] = std::min(k, T);
                }
                const Valuation val = valuePolicy(p);
                tqlRate.row({x, g, T, roundTo(val.grossPremium * 1000, 2)});
                cashValueRows(tqlCv, {x, g, T}, val, n);
            }
        }
    }
}

// Life annuities with 20 years guaranteed (AN_OB701 yearly premiums, AN_OB702 a
// single premium): 10 % of the sum assured a year from the end of the deferral,
// the sum assured on death before it.
void writeLifeAnnuities(Connection& db)
{
    TableWriter regular(db, QStringLiteral("tbPremRate_AN_OB701"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter single(db, QStringLiteral("tbPremRate_AN_OB702"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    for (int g : kGenders) {
        for (int x = 0; x <= 70; ++x) {
            std::map<int, bool> done;
            for (int code : allowedPayingTerms(61, x)) {
                const int d = payingYears(code, x);
                if (done[d]) {
                    continue;
                }
                done[d] = true;
                for (bool isSingle : {false, true}) {
                    Policy p(x, g, kOmega - x, isSingle ? 1 : d);
                    p.loading = isSingle ? kSingleLoading : 0.12;
                    for (int k = 1; k <= p.years; ++k) {
                        const auto i = static_cast<std::size_t>(k);
                        const int certainLeft = d + 20 - k;
                        p.death[i] = k <= d ? 1.0 : (certainLeft > 0 ? 0.1 * annuityCertainDue(certainLeft) : 0.0);
                        p.survival[i] = k >= d ? 0.1 : 0.0;
                    }
                    (isSingle ? single : regular).row({x, g, d, roundTo(valuePolicy(p).grossPremium * 1000, 2)});
                }
            }
        }
    }
}

// Protection plan QU_PRO (3 yearly, 16 single): twice the sum assured on death
// until the benefit year E, then 1.5 times; half the sum assured paid in year E;
// 1.5 times at 75. Annuity plan QU_ANN (20 yearly, 22 single): 12 % of the sum
// assured from 60, rising by 5 % of that a year, the sum assured at 75.
Valuation protectionPlan(int x, int g, int benefitYears, int premiumYears, double loading)
{
    const int n = 75 - x;
    Policy p(x, g, n, premiumYears);
    p.loading = loading;
    for (int k = 1; k <= n; ++k) {
        const int a = x + k;
        p.death[static_cast<std::size_t>(k)] = a <= 3 ? 2.0 * juvenileGrading(a) : (k < benefitYears ? 2.0 : 1.5);
    }
    if (benefitYears <= n) {
        p.survival[static_cast<std::size_t>(benefitYears)] += 0.5;
    }
    p.survival[static_cast<std::size_t>(n)] += 1.5;
    return valuePolicy(p);
}

Valuation annuityPlan(int x, int g, int premiumYears, double loading)
{
    const int n = 75 - x;
    Policy p(x, g, n, premiumYears);
    p.loading = loading;
    for (int k = 1; k <= n; ++k) {
        const int a = x + k;
        p.death[static_cast<std::size_t>(k)] = 1.0;
        p.survival[static_cast<std::size_t>(k)] = (a >= 60 && a < 75) ? 0.12 * ((a - 60) * 0.05 + 1.0) : 0.0;
    }
    p.survival[static_cast<std::size_t>(n)] += 1.0;
    return valuePolicy(p);
}

QString termText(int code)
{
    return code > 0 ? QString::number(code) : QStringLiteral("至%1").arg(-code);
}

void writeWidePlans(Connection& db)
{
    const QStringList termCols = cols("YR5,YR10,YR15,YR20,YR25,YR30,TO50,TO55,TO60");
    QStringList yrCols;
    for (int j = 1; j <= 74; ++j) {
        yrCols << QStringLiteral("YR%1").arg(j);
    }
    TableWriter pro1(db, QStringLiteral("tbPremRate_QU_PRO01"), QStringList{"nAge", "nGender"} + termCols);
    TableWriter pro2(db, QStringLiteral("tbPremRate_QU_PRO02"), QStringList{"nAge", "nGender"} + termCols);
    TableWriter ann(db, QStringLiteral("tbPremRate_QU_ANN"), QStringList{"nAge", "nGender"} + termCols + QStringList{"Single"});
    TableWriter proCv(db, QStringLiteral("tbCashValue_QU_PRO"), QStringList{"age", "nGender", "Freq", "Term"} + yrCols);
    TableWriter annCv(db, QStringLiteral("tbCashValue_QU_ANN"), QStringList{"age", "nGender", "Term"} + yrCols.mid(0, 56));

    // One wide cash-value row: YR1..YR(n-1) from the valuation, later columns empty.
    auto cashRow = [](std::vector<Cell> row, const Valuation& val, int n, int columns) {
        for (int j = 1; j <= columns; ++j) {
            row.push_back(j < n ? Cell(roundTo(val.cashValue[static_cast<std::size_t>(j)] * 1000, 2)) : Cell());
        }
        return row;
    };
    auto termIndex = [](int code) {
        static const std::vector<int> order = {5, 10, 15, 20, 25, 30, -50, -55, -60};
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), code) - order.begin());
    };

    for (int g : kGenders) {
        for (int x = 0; x <= 60; ++x) {
            const int n = 75 - x;
            std::vector<Cell> regular(9), single(9);
            for (int code : allowedPayingTerms(3, x)) {
                const int e = payingYears(code, x);
                const Valuation yearly = protectionPlan(x, g, e, e, 0.15);
                const Valuation once = protectionPlan(x, g, e, 1, kSingleLoading);
                regular[termIndex(code)] = roundTo(yearly.grossPremium * 1000, 2);
                single[termIndex(code)] = roundTo(once.grossPremium * 1000, 2);
                proCv.row(cashRow({x, g, "YEAR", termText(code)}, yearly, n, 74));
                proCv.row(cashRow({x, g, "SING", termText(code)}, once, n, 74));
            }
            std::vector<Cell> r1 = {x, g}, r2 = {x, g};
            r1.insert(r1.end(), regular.begin(), regular.end());
            r2.insert(r2.end(), single.begin(), single.end());
            pro1.row(r1);
            pro2.row(r2);
        }
        for (int x = 18; x <= 55; ++x) {
            const int n = 75 - x;
            std::vector<Cell> row = {x, g};
            std::vector<Cell> rates(9);
            for (int code : allowedPayingTerms(20, x)) {
                const Valuation yearly = annuityPlan(x, g, payingYears(code, x), 0.15);
                rates[termIndex(code)] = roundTo(yearly.grossPremium * 1000, 2);
                annCv.row(cashRow({x, g, termText(code)}, yearly, n, 56));
            }
            const Valuation once = annuityPlan(x, g, 1, kSingleLoading);
            annCv.row(cashRow({x, g, "SING"}, once, n, 56));
            row.insert(row.end(), rates.begin(), rates.end());
            row.emplace_back(roundTo(once.grossPremium * 1000, 2));
            ann.row(row);
        }
    }
}

// Consumer-credit decreasing term (DE_LCS01 yearly, DE_LCS02 single): the death
// benefit follows the balance of a level-payment loan at 6 %.
double loanBalance(int year, int term)
{
    const double v = 1.0 / 1.06;
    return (1.0 - std::pow(v, term - year + 1)) / (1.0 - std::pow(v, term));
}

void writeConsumerCredit(Connection& db)
{
    QStringList termCols;
    for (int n = 3; n <= 30; ++n) {
        termCols << QStringLiteral("YR%1").arg(n);
    }
    TableWriter claim(db, QStringLiteral("tbClaimRate_DE_LC"), QStringList{"nYear"} + termCols);
    for (int year = 1; year <= 30; ++year) {
        std::vector<Cell> row = {year};
        for (int n = 3; n <= 30; ++n) {
            row.push_back(year <= n ? Cell(roundTo(loanBalance(year, n), 6)) : Cell());
        }
        claim.row(row);
    }

    TableWriter regular(db, QStringLiteral("tbPremRate_DE_LCS01"), QStringList{"nAge", "nGender"} + termCols);
    TableWriter single(db, QStringLiteral("tbPremRate_DE_LCS02"), QStringList{"nAge", "nGender"} + termCols);
    TableWriter cash(db, QStringLiteral("tbCashValue_DE_LC"), cols("nSJType,nGender,nEntryAge,nTerm,nDurationInforce,curFactor"));
    for (int g : kGenders) {
        for (int x = 18; x <= 60; ++x) {
            std::vector<Cell> r1 = {x, g}, r2 = {x, g};
            const std::vector<int> allowed = allowedPayingTerms(7, x);
            for (int n = 3; n <= 30; ++n) {
                if (std::find(allowed.begin(), allowed.end(), n) == allowed.end()) {
                    r1.emplace_back();
                    r2.emplace_back();
                    continue;
                }
                for (bool isSingle : {false, true}) {
                    Policy p(x, g, n, isSingle ? 1 : n);
                    p.loading = isSingle ? kSingleLoading : 0.15;
                    for (int k = 1; k <= n; ++k) {
                        p.death[static_cast<std::size_t>(k)] = loanBalance(k, n);
                    }
                    const Valuation val = valuePolicy(p);
                    (isSingle ? r2 : r1).emplace_back(roundTo(val.grossPremium * 1000, 2));
                    cashValueRows(cash, {isSingle ? 17 : 12, g, x, n}, val, n - 1, 100000.0);
                }
            }
            regular.row(r1);
            single.row(r2);
        }
    }
}

// ------------------------------------------------------------------ riders --

void writeRiders(Connection& db)
{
    // Accident riders: by occupation class 1 to 4.
    const std::array<double, 4> addRate = {2.0, 2.5, 4.0, 5.0};  // per 1000
    const std::array<double, 4> classFactor = {1.0, 1.3, 1.8, 2.5};
    TableWriter add(db, QStringLiteral("tbPremRate_CR_ADD"), cols("nOccupationClass,curPremiumRate"));
    TableWriter amr(db, QStringLiteral("tbPremRate_CR_AMR"), cols("nOccupationClass,nPlan,curPremiumRate"));
    const std::array<double, 4> amrPlan = {30.0, 55.0, 100.0, 150.0};
    for (int c = 1; c <= 4; ++c) {
        add.row({c, addRate[static_cast<std::size_t>(c - 1)]});
        for (int plan = 1; plan <= 4; ++plan) {
            amr.row({c, plan, roundTo(amrPlan[static_cast<std::size_t>(plan - 1)] * classFactor[static_cast<std::size_t>(c - 1)], 2)});
        }
    }

    // Accident medical (25 per unit), hospital allowance (25 a day per unit) and
    // hospital expenses (20 per unit; the social-insurance form HMC03 pays what
    // social insurance leaves, so costs 60 %): per age and class code (class + 9).
    TableWriter cab(db, QStringLiteral("tbPremRate_CR_CAB"), cols("nAge,nOccupationClass,dFixedSumAssured,curFixedPremium"));
    TableWriter hdb(db, QStringLiteral("tbPremRate_CR_HDB"), cols("nAge,nOccupationClass,dFixedSumAssured,curFixedPremium"));
    TableWriter hmb(db, QStringLiteral("tbPremRate_CR_HMB03"), cols("nAge,nOccupationClass,dFixedSumAssured,curFixedPremium"));
    TableWriter hmc(db, QStringLiteral("tbPremRate_CR_HMC03"), cols("nAge,nOccupationClass,dFixedSumAssured,curFixedPremium"));
    const std::array<double, 4> cabUnit = {15.0, 20.0, 28.0, 40.0};
    const std::array<double, 4> medicalClass = {1.0, 1.1, 1.2, 1.35};
    for (int age = 0; age <= 60; ++age) {
        const double cabAge = age < 18 ? 1.2 : (age <= 45 ? 1.0 : 1.25);
        for (int c = 1; c <= 4; ++c) {
            const auto ci = static_cast<std::size_t>(c - 1);
            for (int units = 1; units <= 8; ++units) {
                cab.row({age, c + 9, 25.0 * units, roundTo(units * cabUnit[ci] * cabAge, 2)});
                hdb.row({age, c + 9, 25.0 * units, roundTo(units * 25.0 * hospitalDays(age) * 1.4 * medicalClass[ci], 2)});
                const double expenses = units * 20.0 * hospitalDays(age) * 3.0 * medicalClass[ci];
                hmb.row({age, c + 9, 20.0 * units, roundTo(expenses, 2)});
                hmc.row({age, c + 9, 20.0 * units, roundTo(expenses * 0.6, 2)});
            }
        }
    }

    // Critical illness (term TCI, lifelong WCI), disability (TDP, WDP) and the
    // long-term hospital allowance WDI: per 1000, by age, gender and paying years.
    TableWriter tci(db, QStringLiteral("tbPremRate_CR_TCI"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter wci(db, QStringLiteral("tbPremRate_CR_WCI"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter tdp(db, QStringLiteral("tbPremRate_CR_TDP"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter wdp(db, QStringLiteral("tbPremRate_CR_WDP"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    TableWriter wdi(db, QStringLiteral("tbPremRate_CR_WDI"), cols("nAge,nGender,nPremTerm,curPremiumRate"));
    auto cover = [](int x, int g, int years, int premiumYears, auto incidence) {
        Policy p(x, g, years, premiumYears);
        for (int k = 1; k <= p.years; ++k) {
            p.otherCost[static_cast<std::size_t>(k)] = incidence(x + k - 1);
        }
        return roundTo(valuePolicy(p).grossPremium * 1000, 2);
    };
    for (int g : kGenders) {
        auto ciRate = [g](int a) { return criticalIllnessRate(a, g); };
        auto dpRate = [](int a) { return disabilityRate(a); };
        // WDI pays a thousandth of its sum assured for each day in hospital.
        auto wdiRate = [](int a) { return hospitalDays(a) / 1000.0; };
        for (int x = 0; x <= 60; ++x) {
            for (int y = 1; x + y <= 70; ++y) {
                tci.row({x, g, y, cover(x, g, y, y, ciRate)});
                wci.row({x, g, y, cover(x, g, kOmega - x, y, ciRate)});
                tdp.row({x, g, y, cover(x, g, y, y, dpRate)});
                wdp.row({x, g, y, cover(x, g, kOmega - x, y, dpRate)});
                wdi.row({x, g, y, cover(x, g, kOmega - x, y, wdiRate)});
            }
        }
    }

    // Women's diseases to age 70, by paying term.
    TableWriter fe(db, QStringLiteral("tbPremRate_CR_FE111"), cols("nAge,YR10,YR15,YR20"));
    for (int x = 18; x <= 55; ++x) {
        std::vector<Cell> row = {x};
        for (int T : {10, 15, 20}) {
            row.emplace_back(cover(x, kFemale, 70 - x, T, [](int a) { return femaleDiseaseRate(a); }));
        }
        fe.row(row);
    }

    // Premium waiver per 100 of yearly premium waived, by the policy owner's age
    // and the waiver years: WOP (adult insured, waived on the owner's critical
    // illness or disability), PAY (minor insured, waived on the payor's death or
    // disability). Class codes 14-17 and 18-21 for occupation classes 1-4.
    TableWriter wop(db, QStringLiteral("tbPremRate_CR_WOP"), cols("nAge,nPremTerm,nOccupationClass,curPremiumRate"));
    TableWriter pay(db, QStringLiteral("tbPremRate_CR_PAY"), cols("nAge,nPremTerm,nOccupationClass,curPremiumRate"));
    const std::array<double, 4> waiverClass = {1.0, 1.1, 1.25, 1.5};
    for (int owner = 18; owner <= 60; ++owner) {
        for (int t = 1; t <= std::min(47, 65 - owner); ++t) {
            for (bool payor : {false, true}) {
                Policy p(owner, kMale, t, t);
                for (int k = 1; k < t; ++k) {
                    const int a = owner + k - 1;
                    const double incidence = payor ? deathProbability(a, kMale) + disabilityRate(a)
                                                   : criticalIllnessRate(a, kMale) + disabilityRate(a);
                    // On the event the premiums of the years left are waived.
                    p.otherCost[static_cast<std::size_t>(k)] = incidence * 100.0 * annuityCertainDue(t - k);
                }
                const double rate = valuePolicy(p).grossPremium;
                for (int c = 1; c <= 4; ++c) {
                    (payor ? pay : wop).row({owner, t, c + (payor ? 17 : 13),
                                             roundTo(rate * waiverClass[static_cast<std::size_t>(c - 1)], 4)});
                }
            }
        }
    }
}

void writeSwitchAndInterest(Connection& db)
{
    TableWriter list(db, QStringLiteral("tbProductList"), cols("nID,bAvailable,bEnabled"));
    for (int id : {75, 61, 64, 71, 100, 84, 105, 48, 47, 70, 40, 41, 42, 7, 17, 49, 101, 3, 16, 20, 22, 24, 86, 66,
                   102, 104, 107, 200}) {
        list.row({id, 1, 1});
    }
    // Survival benefits left with the insurer earn 3 % a year.
    TableWriter interest(db, QStringLiteral("tbProductInterestRate"), cols("nProductID,fInterestRate"));
    for (int id : {71, 100, 105}) {
        interest.row({id, 0.03});
    }
}

}  // namespace

void writeRateTables(Connection& db)
{
    writeSwitchAndInterest(db);
    writeParticipatingWholeLife(db);
    writeParticipatingEndowments(db);
    writeChildrensPlan(db);
    writeShortPayEndowment(db);
    writeAnnuityAndHealthEndowments(db);
    writePensionEndowment(db);
    writeCavendry(db);
    writeTermAndEndowmentPlans(db);
    writeMedicalPlans(db);
    writeLifeAnnuities(db);
    writeWidePlans(db);
    writeConsumerCredit(db);
    writeRiders(db);
}

}  // namespace corvane::sample
