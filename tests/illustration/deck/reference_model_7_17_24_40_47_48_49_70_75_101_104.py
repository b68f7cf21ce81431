#!/usr/bin/env python3
"""A second, independent model of the illustration rules of products 48, 47
(participating endowments without survival benefits), 40, 49, 70, 75, 101,
104 (non-participating products), 7, 17 (consumer-credit decreasing term) and
24 (accident benefit schedule), used to check their expected deck files. It
shares no code with the program: it loads the rate schema and the deck's rate
rows (rates_products_7_17_24_40_47_48_49_70_75_101_104.sql) into an in-memory
SQLite database and prints what the developer tool prints for one proposal:

    reference_model_7_17_24_40_47_48_49_70_75_101_104.py Gender Age ProductID
        CoverTerm PayingTerm SA AnnuityAge AnnualPremium ExtraTerm

Money is kept as whole ten-thousandths; doubles are Python floats (IEEE
double). Error lines carry the number and source only; their wording was
read by hand.
"""
import os
import sqlite3
import sys
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = os.path.join(HERE, "..", "..", "..", "resources", "schema", "bulkload.sql")
RATES = os.path.join(HERE, "rates_products_7_17_24_40_47_48_49_70_75_101_104.sql")

BENEFIT_COLUMNS = ["nYear", "nAge", "curSA", "curTermPremium", "curYearPremium", "curDeathBenefit",
                   "curCashValue", "curMaturityBenefit", "curAnnuity", "curDividend1", "curDividend2",
                   "curDividend3", "curSumDividend1", "curSumDividend2", "curSumDividend3"]
CREDIT_COLUMNS = ["nYear", "nAge1", "nAge2", "curSA", "curTermPremium", "curYearPremium", "curDeathBenefit",
                  "curCashValue"]
SCHEDULE_COLUMNS = ["nLine", "sItem", "curBaseBenefit", "curDBaseBenefit", "curTBaseBenefit", "sIA"]
DK = [0.7 * (r - 0.025) for r in (0.03, 0.045, 0.06)]


class Failure(Exception):
    def __init__(self, number, what):
        super().__init__(what)
        self.number = number


def db():
    con = sqlite3.connect(":memory:")
    con.executescript(open(SCHEMA, encoding="utf-8").read())
    con.executescript(open(RATES, encoding="utf-8").read())
    return con


# ------------------------------------------------------------ roundings

def cur(x):
    """double -> ticks: x * 10000 in double, half to even (Python's round)."""
    return int(round(x * 10000.0))


def dbl(ticks):
    return ticks / 10000.0


def round_even(x, d):
    p = 10.0 ** d
    return round(x * p) / p


def format_num(x, d):
    """Half away from zero on the 15-significant-digit decimal of x, as text."""
    q = Decimal(format(x, ".15g")).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    return format(q, "f")


def text(ticks):
    if ticks is None:
        return ""
    sign = "-" if ticks < 0 else ""
    whole, frac = divmod(abs(ticks), 10000)
    s = "%s%d" % (sign, whole)
    if frac:
        s += "." + ("%04d" % frac).rstrip("0")
    return "0" if s == "-0" else s


def graded(sa, a):
    """The juvenile grading of the sum assured, as a double."""
    return {1: dbl(sa) * 0.4, 2: dbl(sa) * 0.6, 3: dbl(sa) * 0.8}.get(a, dbl(sa))


def minors_cap(ticks, a):
    return 100000 * 10000 if a < 18 and ticks > 100000 * 10000 else ticks


# ------------------------------------------------------------ rate readers

def rows_of(con, sql, params):
    out = {}
    for r in con.execute(sql, params):
        out.setdefault(r[0], r[1:])
    return out


def pick(rows, year, what):
    if year not in rows:
        raise Failure(3021, "%s: no row for year %d" % (what, year))
    return rows[year]


# ------------------------------------------------------------ 48 and 47

def plain_endowment(con, g, age, pid, cover, pt, sa, ap, out):
    single = pid == 47
    if single:
        if cover < 0:
            cover = -cover
            n = cover - age
        else:
            n = cover
        key = cover
        paying = 1
    else:
        n = -cover - age if cover < 0 else cover
        key = -pt if pt < 0 else pt
        paying = -(pt + age) if pt < 0 else pt
    table = "tbDividend_ED_LRV02" if single else "tbDividend_ED_LRV01"
    scale = rows_of(con, "SELECT duration, rv, vnp, cv FROM %s WHERE ppp=? AND sex=? AND age=?" % table,
                    (key, g, age))
    totals = [0, 0, 0]
    maturity = cur(round_even(dbl(sa), 1))
    for j in range(1, n + 1):
        a = age + j
        r = {"nYear": j, "nAge": a, "curSA": sa}
        payable = j <= paying
        r["curTermPremium"] = ap if (single or payable) else 0
        r["curYearPremium"] = ap * j if payable else 0
        r["curDeathBenefit"] = minors_cap(cur(graded(sa, a)), a)
        r["curMaturityBenefit"] = maturity if j == n else 0
        cv = pick(scale, j, "cv")[2]
        r["curCashValue"] = cur(round_even(dbl(sa) * (cv or 0.0) / 1000.0, 1))
        rv, vnp, _ = pick(scale, j - 1, "rv")
        if rv is None:
            raise Failure(94, "rv Null at duration %d" % (j - 1))
        vnp = vnp or 0.0
        base = vnp if j == 1 else rv + vnp
        for k in range(3):
            div = cur(dbl(sa) / 1000.0 * base * DK[k])
            r["curDividend%d" % (k + 1)] = div
            totals[k] = cur(dbl(totals[k]) * 1.03 + dbl(div))
            r["curSumDividend%d" % (k + 1)] = totals[k]
        out.append(r)


# ------------------------------------------------------------ 40, 49, 70, 75, 101, 104

FACTOR_TABLES = {
    40: ("tbCashValue_TL_DNM01", "nEntryAge", "nDurationInforce", 1000.0),
    49: ("tbCashValue_TL_INP01", "nEntryAge", "nDurationInforce", 1000.0),
    70: ("tbCashValue_ED_PMB01", "nAge", "nInf", 1000.0),
    75: ("tbCashValue_WL_VLM01", "nEntryAge", "nDurationInforce", 10000.0),
    104: ("tbCashValue_CI_TQL01", "nEntryAge", "nDurationInforce", 1000.0),
}


def non_participating(con, g, age, pid, cover, pt, sa, ap, out):
    if pid in (40, 49):
        n = -cover - age if cover < 0 else cover
        if pid == 40:
            pt = n
        elif pt < 0:
            pt = -pt - age
    elif pid == 70:
        n = cover
    elif pid == 104:
        n = -cover - age
    else:
        n = 106 - age
    factors = None
    if pid in FACTOR_TABLES:
        table, age_col, year_col, unit = FACTOR_TABLES[pid]
        factors = rows_of(con, "SELECT %s, curFactor FROM %s WHERE %s=? AND nGender=? AND nTerm=?"
                          % (year_col, table, age_col), (age, g, pt))
    cap = cur(dbl(sa) / 1000.0 * 1.5)
    capped = False
    for j in range(1, n + 1):
        a = age + j
        r = {"nYear": j, "nAge": a, "curSA": sa * 1000 if pid == 101 else sa}
        r["curTermPremium"] = ap if (pid != 40 or j <= pt) else 0
        r["curYearPremium"] = ap * j if j <= pt else 0
        if pid == 40:
            r["curDeathBenefit"] = sa
        elif pid == 49:
            r["curDeathBenefit"] = minors_cap(sa, a)
        elif pid == 70:
            r["curDeathBenefit"] = minors_cap(cur(graded(sa, a)), a)
            r["curMaturityBenefit"] = cur(round_even(dbl(ap * pt), 1)) if j == n else 0
        elif pid == 75:
            r["curDeathBenefit"] = cur(graded(sa, a))
            if capped:
                v = dbl(cap)
            else:
                v = dbl(sa) / 1000.0 * (1 + 0.025 * (j - 1))
                if v > dbl(cap):
                    v = dbl(cap)
                    capped = True
            r["curAnnuity"] = cur(round_even(v, 1))
        elif pid == 104:
            r["curDeathBenefit"] = minors_cap(ap * j if j <= pt else ap * pt, a)
            r["curMaturityBenefit"] = cur(dbl(sa) * (1 + 0.05 * (j - 1)))
            r["curDividend1"] = cur(dbl(sa) * 0.5 * (1 + 0.05 * (j - 1))) if a <= 25 else 0
        if factors is not None:
            f = pick(factors, j, "curFactor")[0]
            r["curCashValue"] = cur(round_even(dbl(sa) * (f or 0.0) / FACTOR_TABLES[pid][3], 1))
        out.append(r)


# ------------------------------------------------------------ 7 and 17

def consumer_credit(con, g, age, pid, cover, pt, sa, ap, out):
    if pt == -1:
        pt = 1
    column = "YR%d" % cover
    names = [d[1] for d in con.execute("PRAGMA table_info(tbClaimRate_DE_LC)")]
    claims = {}
    for r in con.execute("SELECT * FROM tbClaimRate_DE_LC"):
        row = dict(zip(names, r))
        claims.setdefault(row["nYear"], row)
    cvs = rows_of(con, "SELECT nDurationInforce, curFactor FROM tbCashValue_DE_LC WHERE nSJType=? AND nGender=?"
                  " AND nEntryAge=? AND nTerm=?", (12 if pid == 7 else 17, g, age, cover))
    for j in range(1, cover + 1):
        r = {"nYear": j, "nAge1": age + j, "curSA": sa, "curTermPremium": ap,
             "curYearPremium": ap * j if j <= pt else 0}
        if j not in claims:
            raise Failure(3021, "no claim rate of year %d" % j)
        if column not in claims[j]:
            raise Failure(3265, "no column %s" % column)
        f = claims[j][column]
        r["curDeathBenefit"] = None if f is None else cur(dbl(sa) * f)
        if j < cover:
            c = pick(cvs, j, "curFactor")[0]
            r["curCashValue"] = None if c is None else cur(dbl(sa) / 100000.0 * c)
        else:
            r["curCashValue"] = 0
        out.append(r)


# ------------------------------------------------------------ 24

LINES = [("意外身故保险金", None, False), ("意外残疾保险金（一级）", None, True),
         ("意外残疾保险金（二级）", 0.75, True), ("意外残疾保险金（三级）", 0.5, False),
         ("意外残疾保险金（四级）", 0.3, False), ("意外残疾保险金（五级）", 0.2, False),
         ("意外残疾保险金（六级）", 0.15, False), ("意外残疾保险金（七级）", 0.1, False)]


def accident_schedule(sa):
    annuity = "每月" + format_num(dbl(sa) * 0.01, 1) + "(给付100个月)"
    out = []
    for i, (item, factor, with_annuity) in enumerate(LINES, start=1):
        base = sa if factor is None else cur(dbl(sa) * factor)
        out.append({"nLine": i, "sItem": item, "curBaseBenefit": base, "curDBaseBenefit": 2 * base,
                    "curTBaseBenefit": 3 * base, "sIA": annuity if with_annuity else "*"})
    return out


# ------------------------------------------------------------ output

def money(s):
    d = Decimal(s)
    return int((d * 10000).to_integral_value())


def main(argv):
    g, age, pid, cover, pt = (int(v) for v in argv[0:5])
    sa, ap = money(argv[5]), money(argv[7])
    con = db()
    if pid in (47, 48):
        table, columns, build = "tbBenefitTable", BENEFIT_COLUMNS, plain_endowment
    elif pid in (40, 49, 70, 75, 101, 104):
        table, columns, build = "tbBenefitTable", BENEFIT_COLUMNS, non_participating
    elif pid in (7, 17):
        table, columns, build = "tbBenefitTable_DE_LC", CREDIT_COLUMNS, consumer_credit
    elif pid == 24:
        table, columns, build = "tbBenefitTable_PAHCY", SCHEDULE_COLUMNS, None
    else:
        raise SystemExit("not a product of this model")
    rows, failure = [], None
    try:
        if build is None:
            rows = accident_schedule(sa)
        else:
            build(con, g, age, pid, cover, pt, sa, ap, rows)  # rows built before a failure stay
    except Failure as f:
        failure = f
    finally:
        con.close()
    print("[%s]" % table)
    print(",".join(columns))
    for r in rows:
        fields = []
        for c in columns:
            v = r.get(c)
            if c.startswith("cur"):
                fields.append(text(v))
            else:
                fields.append("" if v is None else str(v))
        print(",".join(fields))
    if failure is not None:
        print("[error]")
        print("number,source,description")
        print("%d,SaveBenefitTableData,(%s)" % (failure.number, failure))


if __name__ == "__main__":
    main(sys.argv[1:])
