-- Rate database schema (read only at run time).

-- Which catalog entries are on sale (both flags must be set).
CREATE TABLE tbProductList (
    nID SMALLINT,
    bAvailable BIT,
    bEnabled BIT,
    PRIMARY KEY (nID)
);

-- Main-product premium rates per 1000 of sum assured (per 10000 for WL_VLM01/WL_RQM01,
-- per 10 for WL_MEB01, per 500 for the critical-illness part of ED_FNK01),
-- one row per rating age, gender and paying years.
CREATE TABLE tbPremRate_TL_DNM01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_TL_INP01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_AN_OB701 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_AN_OB702 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_ED_PMB01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_AN_GLD01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_ED_FNK01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_WL_MEB01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_CI_TQL01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

-- WL_VLM01 is rated as its basic part plus its built-in rider part.
CREATE TABLE tbPremRate_WL_VLM01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate_Basic CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_WL_RQM01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate_Rider CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

-- Built-in critical-illness part of ED_FNK01.
CREATE TABLE tbPremRate_CR_FNK01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

-- Wide premium-rate tables: one rate column per paying term, YRn for n years,
-- TOn up to age n, Single for the single premium; per 1000 of sum assured.
CREATE TABLE tbPremRate_QU_PRO01 (
    nAge SMALLINT,
    nGender SMALLINT,
    YR5 DOUBLE, YR10 DOUBLE, YR15 DOUBLE, YR20 DOUBLE, YR25 DOUBLE, YR30 DOUBLE, TO50 DOUBLE,
    TO55 DOUBLE, TO60 DOUBLE,
    UNIQUE (nAge, nGender)
);

CREATE TABLE tbPremRate_QU_PRO02 (
    nAge SMALLINT,
    nGender SMALLINT,
    YR5 DOUBLE, YR10 DOUBLE, YR15 DOUBLE, YR20 DOUBLE, YR25 DOUBLE, YR30 DOUBLE, TO50 DOUBLE,
    TO55 DOUBLE, TO60 DOUBLE,
    UNIQUE (nAge, nGender)
);

CREATE TABLE tbPremRate_QU_ANN (
    nAge SMALLINT,
    nGender SMALLINT,
    YR5 DOUBLE, YR10 DOUBLE, YR15 DOUBLE, YR20 DOUBLE, YR25 DOUBLE, YR30 DOUBLE, TO50 DOUBLE,
    TO55 DOUBLE, TO60 DOUBLE, Single DOUBLE,
    UNIQUE (nAge, nGender)
);

CREATE TABLE tbPremRate_DE_LCS01 (
    nAge SMALLINT,
    nGender SMALLINT,
    YR3 DOUBLE, YR4 DOUBLE, YR5 DOUBLE, YR6 DOUBLE, YR7 DOUBLE, YR8 DOUBLE, YR9 DOUBLE,
    YR10 DOUBLE, YR11 DOUBLE, YR12 DOUBLE, YR13 DOUBLE, YR14 DOUBLE, YR15 DOUBLE, YR16 DOUBLE,
    YR17 DOUBLE, YR18 DOUBLE, YR19 DOUBLE, YR20 DOUBLE, YR21 DOUBLE, YR22 DOUBLE, YR23 DOUBLE,
    YR24 DOUBLE, YR25 DOUBLE, YR26 DOUBLE, YR27 DOUBLE, YR28 DOUBLE, YR29 DOUBLE, YR30 DOUBLE,
    UNIQUE (nAge, nGender)
);

CREATE TABLE tbPremRate_DE_LCS02 (
    nAge SMALLINT,
    nGender SMALLINT,
    YR3 DOUBLE, YR4 DOUBLE, YR5 DOUBLE, YR6 DOUBLE, YR7 DOUBLE, YR8 DOUBLE, YR9 DOUBLE,
    YR10 DOUBLE, YR11 DOUBLE, YR12 DOUBLE, YR13 DOUBLE, YR14 DOUBLE, YR15 DOUBLE, YR16 DOUBLE,
    YR17 DOUBLE, YR18 DOUBLE, YR19 DOUBLE, YR20 DOUBLE, YR21 DOUBLE, YR22 DOUBLE, YR23 DOUBLE,
    YR24 DOUBLE, YR25 DOUBLE, YR26 DOUBLE, YR27 DOUBLE, YR28 DOUBLE, YR29 DOUBLE, YR30 DOUBLE,
    UNIQUE (nAge, nGender)
);

-- Rider premium rates. Accident riders by occupation class (classes 10-13 in the
-- fixed-premium tables), medical riders by units as a fixed sum assured.
CREATE TABLE tbPremRate_CR_ADD (
    nOccupationClass SMALLINT,
    curPremiumRate CURRENCY,
    PRIMARY KEY (nOccupationClass)
);

CREATE TABLE tbPremRate_CR_CAB (
    nAge SMALLINT,
    nOccupationClass SMALLINT,
    dFixedSumAssured DOUBLE,
    curFixedPremium CURRENCY,
    UNIQUE (nAge, nOccupationClass, dFixedSumAssured)
);

CREATE TABLE tbPremRate_CR_AMR (
    nOccupationClass SMALLINT,
    nPlan SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nOccupationClass, nPlan)
);

-- Critical illness and disability income: term cover (T) and lifelong cover (W);
-- long-term hospital allowance.
CREATE TABLE tbPremRate_CR_TCI (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_CR_WCI (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_CR_TDP (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_CR_WDP (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

CREATE TABLE tbPremRate_CR_WDI (
    nAge SMALLINT,
    nGender SMALLINT,
    nPremTerm SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nGender, nPremTerm)
);

-- Premium waiver per 100 of premium waived: adult insured (WOP, classes 14-17)
-- and payor of a minor (PAY, classes 18-21), by the owner's age and waiver years.
CREATE TABLE tbPremRate_CR_WOP (
    nAge SMALLINT,
    nPremTerm SMALLINT,
    nOccupationClass SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nPremTerm, nOccupationClass)
);

CREATE TABLE tbPremRate_CR_PAY (
    nAge SMALLINT,
    nPremTerm SMALLINT,
    nOccupationClass SMALLINT,
    curPremiumRate CURRENCY,
    UNIQUE (nAge, nPremTerm, nOccupationClass)
);

-- Women's disease rider: one rate column per paying term of its main products.
CREATE TABLE tbPremRate_CR_FE111 (
    nAge SMALLINT,
    YR10 DOUBLE, YR15 DOUBLE, YR20 DOUBLE,
    PRIMARY KEY (nAge)
);

-- Personal-accident package: hospital allowance (HDB, 25 per unit) and hospital
-- expenses (HMC03 social-insurance form, HMB03 ordinary form, 20 per unit).
CREATE TABLE tbPremRate_CR_HDB (
    nAge SMALLINT,
    nOccupationClass SMALLINT,
    dFixedSumAssured DOUBLE,
    curFixedPremium CURRENCY,
    UNIQUE (nAge, nOccupationClass, dFixedSumAssured)
);

CREATE TABLE tbPremRate_CR_HMB03 (
    nAge SMALLINT,
    nOccupationClass SMALLINT,
    dFixedSumAssured DOUBLE,
    curFixedPremium CURRENCY,
    UNIQUE (nAge, nOccupationClass, dFixedSumAssured)
);

CREATE TABLE tbPremRate_CR_HMC03 (
    nAge SMALLINT,
    nOccupationClass SMALLINT,
    dFixedSumAssured DOUBLE,
    curFixedPremium CURRENCY,
    UNIQUE (nAge, nOccupationClass, dFixedSumAssured)
);

-- CVD01 rider of ED_CVD01: sum assured and cash value per 100 of yearly rider premium,
-- by cover period (nAnnuityBegin) and policy years completed.
CREATE TABLE tbPremRate_CR_CVD01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    nAnnuityBegin SMALLINT,
    duration SMALLINT,
    curRider_SA CURRENCY,
    cv DOUBLE,
    UNIQUE (age, sex, ppp, nAnnuityBegin, duration)
);

-- Dividend scales of the participating products, per 1000 of sum assured (ED_CBS01:
-- rv, vnp and cv per 10000): reserve, valuation net premium and cash value by policy
-- years completed; gp, the gross premium, at duration 0.
CREATE TABLE tbDividend_WL_DNM01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_WL_DNM02 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_LRV01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_LRV02 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_NBR01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_PLW01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_HST01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_CBS01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_AN_GLD01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

CREATE TABLE tbDividend_ED_FNK01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, duration)
);

-- ED_WYS01 also by annuity start age.
CREATE TABLE tbDividend_ED_WYS01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    ann_age SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, ann_age, duration)
);

-- ED_CVD01 also by cover period; its annual and terminal dividend rates of the
-- low, middle and high scenario by paying term and cover period.
CREATE TABLE tbDividend_ED_CVD01 (
    age SMALLINT,
    sex SMALLINT,
    ppp SMALLINT,
    nAnnuityBegin SMALLINT,
    duration SMALLINT,
    rv DOUBLE,
    vnp DOUBLE,
    cv DOUBLE,
    gp DOUBLE,
    UNIQUE (age, sex, ppp, nAnnuityBegin, duration)
);

CREATE TABLE tbDividend_CVD01Rate (
    ppp SMALLINT,
    nAnnuityBegin SMALLINT,
    ad_r_l DOUBLE,
    td_r_l DOUBLE,
    ad_r_m DOUBLE,
    td_r_m DOUBLE,
    ad_r_h DOUBLE,
    td_r_h DOUBLE,
    UNIQUE (ppp, nAnnuityBegin)
);

-- Cash-value factors per policy year, per 1000 of sum assured (WL_VLM01: per 10000).
CREATE TABLE tbCashValue_TL_DNM01 (
    nEntryAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nEntryAge, nGender, nTerm, nDurationInforce)
);

CREATE TABLE tbCashValue_TL_INP01 (
    nEntryAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nEntryAge, nGender, nTerm, nDurationInforce)
);

CREATE TABLE tbCashValue_WL_VLM01 (
    nEntryAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nEntryAge, nGender, nTerm, nDurationInforce)
);

CREATE TABLE tbCashValue_CI_TQL01 (
    nEntryAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nEntryAge, nGender, nTerm, nDurationInforce)
);

CREATE TABLE tbCashValue_AN_GLD01 (
    nEntryAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nEntryAge, nGender, nTerm, nDurationInforce)
);

CREATE TABLE tbCashValue_ED_FNK01 (
    nEntryAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nEntryAge, nGender, nTerm, nDurationInforce)
);

CREATE TABLE tbCashValue_ED_PMB01 (
    nAge SMALLINT,
    nGender SMALLINT,
    nTerm SMALLINT,
    nInf SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nAge, nGender, nTerm, nInf)
);

-- Wide cash-value rows of the protection and annuity plans: one column per policy
-- year (YRn), per 1000 of sum assured. Freq is 'YEAR' or 'SING'; Term is the paying
-- years as text, '至' and the age for a term up to an age, or 'SING'.
CREATE TABLE tbCashValue_QU_PRO (
    age SMALLINT,
    nGender SMALLINT,
    Freq TEXT(10),
    Term TEXT(10),
    YR1 DOUBLE, YR2 DOUBLE, YR3 DOUBLE, YR4 DOUBLE, YR5 DOUBLE, YR6 DOUBLE, YR7 DOUBLE,
    YR8 DOUBLE, YR9 DOUBLE, YR10 DOUBLE, YR11 DOUBLE, YR12 DOUBLE, YR13 DOUBLE, YR14 DOUBLE,
    YR15 DOUBLE, YR16 DOUBLE, YR17 DOUBLE, YR18 DOUBLE, YR19 DOUBLE, YR20 DOUBLE, YR21 DOUBLE,
    YR22 DOUBLE, YR23 DOUBLE, YR24 DOUBLE, YR25 DOUBLE, YR26 DOUBLE, YR27 DOUBLE, YR28 DOUBLE,
    YR29 DOUBLE, YR30 DOUBLE, YR31 DOUBLE, YR32 DOUBLE, YR33 DOUBLE, YR34 DOUBLE, YR35 DOUBLE,
    YR36 DOUBLE, YR37 DOUBLE, YR38 DOUBLE, YR39 DOUBLE, YR40 DOUBLE, YR41 DOUBLE, YR42 DOUBLE,
    YR43 DOUBLE, YR44 DOUBLE, YR45 DOUBLE, YR46 DOUBLE, YR47 DOUBLE, YR48 DOUBLE, YR49 DOUBLE,
    YR50 DOUBLE, YR51 DOUBLE, YR52 DOUBLE, YR53 DOUBLE, YR54 DOUBLE, YR55 DOUBLE, YR56 DOUBLE,
    YR57 DOUBLE, YR58 DOUBLE, YR59 DOUBLE, YR60 DOUBLE, YR61 DOUBLE, YR62 DOUBLE, YR63 DOUBLE,
    YR64 DOUBLE, YR65 DOUBLE, YR66 DOUBLE, YR67 DOUBLE, YR68 DOUBLE, YR69 DOUBLE, YR70 DOUBLE,
    YR71 DOUBLE, YR72 DOUBLE, YR73 DOUBLE, YR74 DOUBLE,
    UNIQUE (age, nGender, Freq, Term)
);

CREATE TABLE tbCashValue_QU_ANN (
    age SMALLINT,
    nGender SMALLINT,
    Term TEXT(10),
    YR1 DOUBLE, YR2 DOUBLE, YR3 DOUBLE, YR4 DOUBLE, YR5 DOUBLE, YR6 DOUBLE, YR7 DOUBLE,
    YR8 DOUBLE, YR9 DOUBLE, YR10 DOUBLE, YR11 DOUBLE, YR12 DOUBLE, YR13 DOUBLE, YR14 DOUBLE,
    YR15 DOUBLE, YR16 DOUBLE, YR17 DOUBLE, YR18 DOUBLE, YR19 DOUBLE, YR20 DOUBLE, YR21 DOUBLE,
    YR22 DOUBLE, YR23 DOUBLE, YR24 DOUBLE, YR25 DOUBLE, YR26 DOUBLE, YR27 DOUBLE, YR28 DOUBLE,
    YR29 DOUBLE, YR30 DOUBLE, YR31 DOUBLE, YR32 DOUBLE, YR33 DOUBLE, YR34 DOUBLE, YR35 DOUBLE,
    YR36 DOUBLE, YR37 DOUBLE, YR38 DOUBLE, YR39 DOUBLE, YR40 DOUBLE, YR41 DOUBLE, YR42 DOUBLE,
    YR43 DOUBLE, YR44 DOUBLE, YR45 DOUBLE, YR46 DOUBLE, YR47 DOUBLE, YR48 DOUBLE, YR49 DOUBLE,
    YR50 DOUBLE, YR51 DOUBLE, YR52 DOUBLE, YR53 DOUBLE, YR54 DOUBLE, YR55 DOUBLE, YR56 DOUBLE,
    UNIQUE (age, nGender, Term)
);

-- Consumer-credit term life: cash-value factors per 100000 of sum assured
-- (nSJType 12 regular premium, 17 single premium) and the death-benefit factor by
-- policy year, one column per cover term.
CREATE TABLE tbCashValue_DE_LC (
    nSJType SMALLINT,
    nGender SMALLINT,
    nEntryAge SMALLINT,
    nTerm SMALLINT,
    nDurationInforce SMALLINT,
    curFactor CURRENCY,
    UNIQUE (nSJType, nGender, nEntryAge, nTerm, nDurationInforce)
);

CREATE TABLE tbClaimRate_DE_LC (
    nYear SMALLINT,
    YR3 DOUBLE, YR4 DOUBLE, YR5 DOUBLE, YR6 DOUBLE, YR7 DOUBLE, YR8 DOUBLE, YR9 DOUBLE,
    YR10 DOUBLE, YR11 DOUBLE, YR12 DOUBLE, YR13 DOUBLE, YR14 DOUBLE, YR15 DOUBLE, YR16 DOUBLE,
    YR17 DOUBLE, YR18 DOUBLE, YR19 DOUBLE, YR20 DOUBLE, YR21 DOUBLE, YR22 DOUBLE, YR23 DOUBLE,
    YR24 DOUBLE, YR25 DOUBLE, YR26 DOUBLE, YR27 DOUBLE, YR28 DOUBLE, YR29 DOUBLE, YR30 DOUBLE,
    PRIMARY KEY (nYear)
);

-- Interest rate at which survival benefits left with the insurer accumulate.
CREATE TABLE tbProductInterestRate (
    nProductID SMALLINT,
    fInterestRate SINGLE,
    PRIMARY KEY (nProductID)
);

-- Product texts by text key, copied into each proposal.
CREATE TABLE tbProductFeature (
    sName TEXT(50),
    nItem SMALLINT,
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000),
    UNIQUE (sName, nItem, nLine)
);

CREATE TABLE tbProductAdvantage (
    sName TEXT(50),
    nItem SMALLINT,
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000),
    UNIQUE (sName, nItem, nLine)
);

CREATE TABLE tbProductExclusions (
    sName TEXT(50),
    nItem SMALLINT,
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000),
    UNIQUE (sName, nItem, nLine)
);

CREATE TABLE tbProductDividendAndDistribution (
    sName TEXT(50),
    nItem SMALLINT,
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000),
    UNIQUE (sName, nItem, nLine)
);

CREATE TABLE tbProductCollingoffPeriodSurrender (
    sName TEXT(50),
    nItem SMALLINT,
    nLine SMALLINT,
    nType SMALLINT,
    sDetail TEXT(4000),
    UNIQUE (sName, nItem, nLine)
);

-- Rider benefit texts by benefit code.
CREATE TABLE tbRiderBenefit (
    sName TEXT(50),
    nLine SMALLINT,
    sDetail TEXT(4000),
    UNIQUE (sName, nLine)
);
