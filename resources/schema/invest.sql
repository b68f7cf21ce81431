-- Working database schema: the last proposal generated. Every table is emptied
-- before a proposal is written.

-- Parties, plan and premiums of the proposal (one row).
CREATE TABLE tbBaseInfo (
    sOwner TEXT(50),
    dtOwnerDOB DATETIME,
    nOwnerGender SMALLINT,
    nOwnerAge SMALLINT,
    sInsurant TEXT(50),
    dtInsurantDOB DATETIME,
    nInsurantGender SMALLINT,
    nInsurantAge SMALLINT,
    sPlan TEXT(100),
    sPremFreq TEXT(10),
    sCoverTerm TEXT(20),
    sPayingTerm TEXT(20),
    curSA CURRENCY,
    curAnnualPremium CURRENCY,
    curTermPremium CURRENCY,
    curSumTermPremium CURRENCY,
    curYearlyPremium CURRENCY,
    sAgentNo TEXT(20),
    sBizman TEXT(50),
    sBizmanMobile TEXT(20)
);

-- Plan summary lines, grouped into items, and minimum-age-in-days notes.
CREATE TABLE tbPlanDetail (
    nItem SMALLINT,
    nSubItem SMALLINT,
    sItem TEXT(100),
    curSA CURRENCY,
    sCoverTerm TEXT(20),
    sPayingTerm TEXT(20),
    sPremFreq TEXT(10),
    curTermPremium CURRENCY,
    curYearlyPremium CURRENCY
);

CREATE TABLE tbMinDayRestriction (
    nProduct SMALLINT,
    nLine SMALLINT,
    sItem TEXT(255)
);

-- Product texts copied for the proposal, in running line order.
CREATE TABLE tbProductFeature (
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000)
);

CREATE TABLE tbProductAdvantage (
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000)
);

CREATE TABLE tbProductExclusions (
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000)
);

CREATE TABLE tbProductDividendAndDistribution (
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000)
);

CREATE TABLE tbProductCollingoffPeriodSurrender (
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000)
);

-- Benefit texts of the chosen riders.
CREATE TABLE tbRiderBenefit (
    nLine SMALLINT,
    sRiderBenefit TEXT(4000)
);

-- Year-by-year benefit illustration (most products, two-product proposals and the
-- product union).
CREATE TABLE tbBenefitTable (
    nYear SMALLINT,
    nAge SMALLINT,
    curSA CURRENCY,
    curTermPremium CURRENCY,
    curYearPremium CURRENCY,
    curDeathBenefit CURRENCY,
    curCashValue CURRENCY,
    curMaturityBenefit CURRENCY,
    curAnnuity CURRENCY,
    curDividend1 CURRENCY,
    curDividend2 CURRENCY,
    curDividend3 CURRENCY,
    curSumDividend1 CURRENCY,
    curSumDividend2 CURRENCY,
    curSumDividend3 CURRENCY
);

-- Illustration of ED_CVD01 with its CVD01 rider: guaranteed columns, then the low (1),
-- middle (2) and high (3) dividend scenarios.
CREATE TABLE tbBenefitTable1 (
    nYear SMALLINT,
    nAge SMALLINT,
    curSA CURRENCY,
    curRider_SA CURRENCY,
    curTermPremium CURRENCY,
    curBasicSA CURRENCY,
    curYearPremium CURRENCY,
    curAMCashReceives CURRENCY,
    curAMAccumulationLives CURRENCY,
    curMaturityBenefit CURRENCY,
    curCashValue CURRENCY,
    curDeathBenefit CURRENCY,
    curSudDeathBenefit1 CURRENCY,
    curSudDeathBenefit2 CURRENCY,
    curSudDeathBenefit3 CURRENCY,
    curDreadDiseaseInsurance CURRENCY,
    curAMCashReceives1 CURRENCY,
    curDividend1 CURRENCY,
    curSumDividend1 CURRENCY,
    curEndDividend1 CURRENCY,
    curValueTermPremium1 CURRENCY,
    curAMAccumulationLives1 CURRENCY,
    curCashValue1 CURRENCY,
    curDeathBenefit1 CURRENCY,
    curMaturityBenefit1 CURRENCY,
    curAMCashReceives2 CURRENCY,
    curDividend2 CURRENCY,
    curSumDividend2 CURRENCY,
    curEndDividend2 CURRENCY,
    curValueTermPremium2 CURRENCY,
    curAMAccumulationLives2 CURRENCY,
    curCashValue2 CURRENCY,
    curDeathBenefit2 CURRENCY,
    curMaturityBenefit2 CURRENCY,
    curAMCashReceives3 CURRENCY,
    curDividend3 CURRENCY,
    curSumDividend3 CURRENCY,
    curEndDividend3 CURRENCY,
    curValueTermPremium3 CURRENCY,
    curAMAccumulationLives3 CURRENCY,
    curCashValue3 CURRENCY,
    curDeathBenefit3 CURRENCY,
    curMaturityBenefit3 CURRENCY
);

-- Consumer-credit decreasing term (nAge2 is reserved for a second insured).
CREATE TABLE tbBenefitTable_DE_LC (
    nYear SMALLINT,
    nAge1 SMALLINT,
    nAge2 SMALLINT,
    curSA CURRENCY,
    curTermPremium CURRENCY,
    curYearPremium CURRENCY,
    curDeathBenefit CURRENCY,
    curCashValue CURRENCY
);

-- Accident benefit schedule: ordinary, double and triple cover, disability annuity.
CREATE TABLE tbBenefitTable_PAHCY (
    nLine SMALLINT,
    sItem TEXT(50),
    curBaseBenefit CURRENCY,
    curDBaseBenefit CURRENCY,
    curTBaseBenefit CURRENCY,
    sIA TEXT(50)
);

-- Ages and amounts of the benefit chart and summary (one row).
CREATE TABLE tbBenefitChart (
    nAge1 SMALLINT,
    nAge2 SMALLINT,
    nAge3 SMALLINT,
    nAge4 SMALLINT,
    nAge5 SMALLINT,
    nPayingTerm SMALLINT,
    curSA CURRENCY,
    curDeathBenefit CURRENCY,
    curBenefit1 CURRENCY,
    curBenefit2 DOUBLE
);
