-- Rate rows of the deck proposals of products 48, 47, 40, 49, 70, 75, 101,
-- 104, 7, 17 and 24, run on the deck's rate database. Made by formula so that
-- every row can be followed by hand (d is the duration, j the policy year,
-- y the claim-rate year, t the cover term):
--   dividend scales tbDividend_ED_LRV01 / _ED_LRV02: cv = 10·d, rv = 20·d,
--     vnp = 12.5 for men and 15 for women, per 1000 of sum assured;
--   factor-form cash values tbCashValue_TL_DNM01 / _TL_INP01 / _ED_PMB01 /
--     _CI_TQL01: curFactor = 10·j per 1000; tbCashValue_WL_VLM01: 100·j per 10000;
--   claim rates tbClaimRate_DE_LC: YRt of year y = (t − y + 1) / t up to
--     y = t, else 0 (the whole sum assured in year 1, a t-th in year t);
--   consumer-credit cash values tbCashValue_DE_LC, per 100000 of sum assured:
--     1000·j for product 7 (nSJType 12), 2000·j for product 17 (nSJType 17),
--     for the years 1 to t − 1 only.
-- Products 101 and 24 read no rate table.

-- Product 48 (ED_LRV01): man 30, 10 years paying 5; boy 0, 20 years paying 15.
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 10)
INSERT INTO tbDividend_ED_LRV01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 30, 1, 5, n, 20.0 * n, 12.5, 10.0 * n FROM d;
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 20)
INSERT INTO tbDividend_ED_LRV01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 0, 1, 15, n, 20.0 * n, 12.5, 10.0 * n FROM d;

-- Product 47 (ED_LRV02): woman 30, single premium, cover up to age 60 (key 60).
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 30)
INSERT INTO tbDividend_ED_LRV02 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 30, 2, 60, n, 20.0 * n, 15.0, 10.0 * n FROM d;

-- Product 40 (TL_DNM01): man 35 up to age 60 (nTerm 25); woman 30, 10 years,
-- with the years 1 to 6 only (the deck's missing-year case).
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 25)
INSERT INTO tbCashValue_TL_DNM01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 35, 1, 25, j, 10 * j FROM y;
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 6)
INSERT INTO tbCashValue_TL_DNM01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 30, 2, 10, j, 10 * j FROM y;

-- Product 49 (TL_INP01): woman 30, cover 20 years, paying 15 (nTerm 15).
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 20)
INSERT INTO tbCashValue_TL_INP01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 30, 2, 15, j, 10 * j FROM y;

-- Product 70 (ED_PMB01, keyed nAge and nInf): man 30, 20 years.
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 20)
INSERT INTO tbCashValue_ED_PMB01 (nAge, nGender, nTerm, nInf, curFactor)
SELECT 30, 1, 20, j, 10 * j FROM y;

-- Product 75 (WL_VLM01, per 10000): boy 0 paying 10 years, to age 106.
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 106)
INSERT INTO tbCashValue_WL_VLM01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 0, 1, 10, j, 100 * j FROM y;

-- Product 104 (CI_TQL01): girl 0 paying 20 years, to age 70.
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 70)
INSERT INTO tbCashValue_CI_TQL01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 0, 2, 20, j, 10 * j FROM y;

-- Products 7 and 17: the claim-rate scale of every term 3 to 30.
WITH RECURSIVE y(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM y WHERE n < 30)
INSERT INTO tbClaimRate_DE_LC (nYear, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17, YR18, YR19, YR20, YR21, YR22, YR23, YR24, YR25, YR26, YR27, YR28, YR29, YR30)
SELECT n,
       CASE WHEN n <= 3 THEN (3 - n + 1) / 3.0 ELSE 0 END,
       CASE WHEN n <= 4 THEN (4 - n + 1) / 4.0 ELSE 0 END,
       CASE WHEN n <= 5 THEN (5 - n + 1) / 5.0 ELSE 0 END,
       CASE WHEN n <= 6 THEN (6 - n + 1) / 6.0 ELSE 0 END,
       CASE WHEN n <= 7 THEN (7 - n + 1) / 7.0 ELSE 0 END,
       CASE WHEN n <= 8 THEN (8 - n + 1) / 8.0 ELSE 0 END,
       CASE WHEN n <= 9 THEN (9 - n + 1) / 9.0 ELSE 0 END,
       CASE WHEN n <= 10 THEN (10 - n + 1) / 10.0 ELSE 0 END,
       CASE WHEN n <= 11 THEN (11 - n + 1) / 11.0 ELSE 0 END,
       CASE WHEN n <= 12 THEN (12 - n + 1) / 12.0 ELSE 0 END,
       CASE WHEN n <= 13 THEN (13 - n + 1) / 13.0 ELSE 0 END,
       CASE WHEN n <= 14 THEN (14 - n + 1) / 14.0 ELSE 0 END,
       CASE WHEN n <= 15 THEN (15 - n + 1) / 15.0 ELSE 0 END,
       CASE WHEN n <= 16 THEN (16 - n + 1) / 16.0 ELSE 0 END,
       CASE WHEN n <= 17 THEN (17 - n + 1) / 17.0 ELSE 0 END,
       CASE WHEN n <= 18 THEN (18 - n + 1) / 18.0 ELSE 0 END,
       CASE WHEN n <= 19 THEN (19 - n + 1) / 19.0 ELSE 0 END,
       CASE WHEN n <= 20 THEN (20 - n + 1) / 20.0 ELSE 0 END,
       CASE WHEN n <= 21 THEN (21 - n + 1) / 21.0 ELSE 0 END,
       CASE WHEN n <= 22 THEN (22 - n + 1) / 22.0 ELSE 0 END,
       CASE WHEN n <= 23 THEN (23 - n + 1) / 23.0 ELSE 0 END,
       CASE WHEN n <= 24 THEN (24 - n + 1) / 24.0 ELSE 0 END,
       CASE WHEN n <= 25 THEN (25 - n + 1) / 25.0 ELSE 0 END,
       CASE WHEN n <= 26 THEN (26 - n + 1) / 26.0 ELSE 0 END,
       CASE WHEN n <= 27 THEN (27 - n + 1) / 27.0 ELSE 0 END,
       CASE WHEN n <= 28 THEN (28 - n + 1) / 28.0 ELSE 0 END,
       CASE WHEN n <= 29 THEN (29 - n + 1) / 29.0 ELSE 0 END,
       CASE WHEN n <= 30 THEN (30 - n + 1) / 30.0 ELSE 0 END
FROM y;

-- Product 7 (nSJType 12): man 40, 20 years. Product 17 (nSJType 17): woman
-- 30, 10 years, with a Null factor in year 4.
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 19)
INSERT INTO tbCashValue_DE_LC (nSJType, nGender, nEntryAge, nTerm, nDurationInforce, curFactor)
SELECT 12, 1, 40, 20, j, 1000 * j FROM y;
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 9)
INSERT INTO tbCashValue_DE_LC (nSJType, nGender, nEntryAge, nTerm, nDurationInforce, curFactor)
SELECT 17, 2, 30, 10, j, CASE WHEN j = 4 THEN NULL ELSE 2000 * j END FROM y;
