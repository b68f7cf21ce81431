-- Rate rows of the deck proposals of products 84, 86, 3, 16, 20, 22, 41 and 42,
-- run on the deck's rate database. Made by formula so that every row can be
-- followed by hand (d is the duration, j the policy year):
--   dividend scales tbDividend_*: cv = 10·d, rv = 20·d, vnp = 12.5 for men and
--     15 for women, per 1000 of sum assured;
--   factor-form cash values tbCashValue_AN_GLD01 / _ED_FNK01: curFactor = 5·j;
--   wide cash-value rows tbCashValue_QU_PRO / _QU_ANN: YRj = step·j, the step
--     given with each row.
-- Product 84 reads the age from which its annuity doubles from the catalog,
-- so the deck puts it on sale.
INSERT OR REPLACE INTO tbProductList (nID, bAvailable, bEnabled) VALUES (84, 1, 1);

-- Product 84 (AN_GLD01): man 30 paying 10 years, woman 60 paying 5 years.
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 44)
INSERT INTO tbDividend_AN_GLD01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 30, 1, 10, n, 20.0 * n, 12.5, 10.0 * n FROM d;
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 45)
INSERT INTO tbCashValue_AN_GLD01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 30, 1, 10, j, 5 * j FROM y;
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 14)
INSERT INTO tbDividend_AN_GLD01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 60, 2, 5, n, 20.0 * n, 15.0, 10.0 * n FROM d;
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 15)
INSERT INTO tbCashValue_AN_GLD01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 60, 2, 5, j, 5 * j FROM y;

-- Product 86 (ED_FNK01): man 40 paying 20 years, girl 0 paying 10 years.
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 29)
INSERT INTO tbDividend_ED_FNK01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 40, 1, 20, n, 20.0 * n, 12.5, 10.0 * n FROM d;
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 30)
INSERT INTO tbCashValue_ED_FNK01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 40, 1, 20, j, 5 * j FROM y;
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 69)
INSERT INTO tbDividend_ED_FNK01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 0, 2, 10, n, 20.0 * n, 15.0, 10.0 * n FROM d;
WITH RECURSIVE y(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM y WHERE j < 70)
INSERT INTO tbCashValue_ED_FNK01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor)
SELECT 0, 2, 10, j, 5 * j FROM y;

-- Products 3 and 16 (QU_PRO): man 30 paying up to age 60 (step 10), boy 0
-- paying 20 years (step 10), woman 50 single premium up to age 55 (step 20).
INSERT INTO tbCashValue_QU_PRO (age, nGender, Freq, Term,
    YR1, YR2, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17,
    YR18, YR19, YR20, YR21, YR22, YR23, YR24, YR25, YR26, YR27, YR28, YR29, YR30, YR31, YR32, YR33,
    YR34, YR35, YR36, YR37, YR38, YR39, YR40, YR41, YR42, YR43, YR44)
VALUES (30, 1, 'YEAR', '至60',
    10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210,
    220, 230, 240, 250, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400,
    410, 420, 430, 440);
INSERT INTO tbCashValue_QU_PRO (age, nGender, Freq, Term,
    YR1, YR2, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17,
    YR18, YR19, YR20, YR21, YR22, YR23, YR24, YR25, YR26, YR27, YR28, YR29, YR30, YR31, YR32, YR33,
    YR34, YR35, YR36, YR37, YR38, YR39, YR40, YR41, YR42, YR43, YR44, YR45, YR46, YR47, YR48, YR49,
    YR50, YR51, YR52, YR53, YR54, YR55, YR56, YR57, YR58, YR59, YR60, YR61, YR62, YR63, YR64, YR65,
    YR66, YR67, YR68, YR69, YR70, YR71, YR72, YR73, YR74)
VALUES (0, 1, 'YEAR', '20',
    10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210,
    220, 230, 240, 250, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400,
    410, 420, 430, 440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 540, 550, 560, 570, 580, 590,
    600, 610, 620, 630, 640, 650, 660, 670, 680, 690, 700, 710, 720, 730, 740);
INSERT INTO tbCashValue_QU_PRO (age, nGender, Freq, Term,
    YR1, YR2, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17,
    YR18, YR19, YR20, YR21, YR22, YR23, YR24)
VALUES (50, 2, 'SING', '至55',
    20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380, 400,
    420, 440, 460, 480);

-- Products 20 and 22 (QU_ANN): man 55 paying 10 years (step 60), woman 40
-- single premium (step 25), man 45 single premium with YR5 Null (step 25).
INSERT INTO tbCashValue_QU_ANN (age, nGender, Term,
    YR1, YR2, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17,
    YR18, YR19)
VALUES (55, 1, '10',
    60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720, 780, 840, 900, 960, 1020, 1080,
    1140);
INSERT INTO tbCashValue_QU_ANN (age, nGender, Term,
    YR1, YR2, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17,
    YR18, YR19, YR20, YR21, YR22, YR23, YR24, YR25, YR26, YR27, YR28, YR29, YR30, YR31, YR32, YR33,
    YR34)
VALUES (40, 2, 'SING',
    25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350, 375, 400, 425, 450, 475,
    500, 525, 550, 575, 600, 625, 650, 675, 700, 725, 750, 775, 800, 825, 850);
INSERT INTO tbCashValue_QU_ANN (age, nGender, Term,
    YR1, YR2, YR3, YR4, YR5, YR6, YR7, YR8, YR9, YR10, YR11, YR12, YR13, YR14, YR15, YR16, YR17,
    YR18, YR19, YR20, YR21, YR22, YR23, YR24, YR25, YR26, YR27, YR28, YR29)
VALUES (45, 1, 'SING',
    25, 50, 75, 100, NULL, 150, 175, 200, 225, 250, 275, 300, 325, 350, 375, 400, 425, 450, 475,
    500, 525, 550, 575, 600, 625, 650, 675, 700, 725);

-- Products 41 (WL_DNM01) and 42 (WL_DNM02): boy 0 paying 20 years, woman 30
-- paying up to age 60, woman 65 single premium.
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 106)
INSERT INTO tbDividend_WL_DNM01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 0, 1, 20, n, 20.0 * n, 12.5, 10.0 * n FROM d;
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 76)
INSERT INTO tbDividend_WL_DNM01 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 30, 2, 60, n, 20.0 * n, 15.0, 10.0 * n FROM d;
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 40)
INSERT INTO tbDividend_WL_DNM02 (age, sex, ppp, duration, rv, vnp, cv)
SELECT 65, 2, 1, n, 20.0 * n, 15.0, 10.0 * n FROM d;
