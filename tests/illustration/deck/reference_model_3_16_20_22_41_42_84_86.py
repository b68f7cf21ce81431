#!/usr/bin/env python3
"""A second, independent model of the illustration rules of products 84, 86,
3, 16, 20, 22, 41 and 42, used to check their expected deck files. It shares
no code with the program: it loads the rate schema and the deck's rate rows
(rates_products_3_16_20_22_41_42_84_86.sql) into an in-memory SQLite database
and prints what the developer tool prints for one proposal:

    reference_model_3_16_20_22_41_42_84_86.py Gender Age ProductID CoverTerm
        PayingTerm SA AnnuityAge AnnualPremium ExtraTerm

Money is kept as whole ten-thousandths; doubles are Python floats (IEEE
double). The age from which product 84's annuity doubles is that of its
catalog entry, 61. Error lines carry the number only; their wording was read
by hand.
"""
import math
import os
import sqlite3
import sys
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = os.path.join(HERE, "..", "..", "..", "resources", "schema", "bulkload.sql")
RATES = os.path.join(HERE, "rates_products_3_16_20_22_41_42_84_86.sql")
DOUBLE_ANNUITY_AGE_84 = 61

COLUMNS = ["nYear", "nAge", "curSA", "curTermPremium", "curYearPremium", "curDeathBenefit", "curCashValue",
           "curMaturityBenefit", "curAnnuity", "curDividend1", "curDividend2", "curDividend3", "curSumDividend1",
           "curSumDividend2", "curSumDividend3"]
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


def tenths_even_exact(ticks):
    """An exact amount to one decimal, halves to even, as ticks."""
    q = (Decimal(ticks) / 1000).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)
    return int(q) * 1000


def amount_text(ticks):
    if ticks is None:
        return ""
    sign = "-" if ticks < 0 else ""
    whole, frac = divmod(abs(ticks), 10000)
    text = "%d" % whole
    if frac:
        text += ("." + "%04d" % frac).rstrip("0")
    return sign + text if (whole or frac) else "0"


def cap_minor(ticks, a):
    return min(ticks, 100000 * 10000) if a < 18 else ticks


def graded(sa, a):
    f = {1: 0.4, 2: 0.6, 3: 0.8}.get(a)
    return dbl(sa) * f if f is not None else dbl(sa)


# ------------------------------------------------------------ rate readers

class Scale:
    def __init__(self, con, table, ppp, sex, age):
        self.rows = {}
        for d, rv, vnp, cv in con.execute(
                "SELECT duration, rv, vnp, cv FROM %s WHERE ppp=? AND sex=? AND age=?" % table, (ppp, sex, age)):
            self.rows.setdefault(d, (rv, vnp, cv))

    def row(self, d):
        if d not in self.rows:
            raise Failure(3021, "no duration %d" % d)
        return self.rows[d]

    def cv(self, d):
        v = self.row(d)[2]
        return 0.0 if v is None else v

    def rv_vnp(self, d):
        rv, vnp, _ = self.row(d)
        if rv is None:
            raise Failure(94, "null rv at %d" % d)
        return rv, 0.0 if vnp is None else vnp


class Factors:
    def __init__(self, con, table, age, gender, term):
        self.rows = dict(con.execute(
            "SELECT nDurationInforce, curFactor FROM %s WHERE nEntryAge=? AND nGender=? AND nTerm=?" % table,
            (age, gender, term)).fetchall())

    def factor(self, j):
        if j not in self.rows:
            raise Failure(3021, "no year %d" % j)
        v = self.rows[j]
        return 0.0 if v is None else float(v)


class WideRow:
    def __init__(self, con, sql, params):
        cursor = con.execute(sql, params)
        names = [c[0] for c in cursor.description]
        row = cursor.fetchone()
        self.values = None if row is None else dict(zip([n.upper() for n in names], row))

    def factor(self, j):
        if self.values is None:
            raise Failure(3021, "no row")
        key = "YR%d" % j
        if key not in self.values:
            raise Failure(3265, "no column " + key)
        if self.values[key] is None:
            raise Failure(94, "null " + key)
        return float(self.values[key])


class Dividends:
    def __init__(self):
        self.totals = [0, 0, 0]

    def year(self, row, j, sa, scale, sp):
        """sp: last year's survival benefit in ticks, None for a product without one."""
        rv, vnp = scale.rv_vnp(j - 1)
        if j == 1:
            x = vnp
        elif sp is None:
            x = rv + vnp
        else:
            if sa == 0:
                raise Failure(11, "division by zero")
            x = rv - dbl(1000 * sp) / dbl(sa) + vnp
        for k in range(3):
            div = cur(dbl(sa) / 1000.0 * x * DK[k])
            row["curDividend%d" % (k + 1)] = div
            self.totals[k] = cur(dbl(self.totals[k]) * 1.03 + dbl(div))
            row["curSumDividend%d" % (k + 1)] = self.totals[k]


def paying_years(term, age):
    return -(term + age) if term < 0 else term


def new_row(j, a, sa):
    row = dict.fromkeys(COLUMNS)
    row.update(nYear=j, nAge=a, curSA=sa)
    return row


def premiums(row, j, payable, premium):
    row["curTermPremium"] = premium if payable else 0
    row["curYearPremium"] = premium * j if payable else 0


# ------------------------------------------------------------ the products

def product_84(con, g, age, cover, pt, sa, prem, emit):
    c = -cover
    n = c - age
    base = sa * pt  # ticks, exact
    a_year = math.floor(dbl(base) * 0.01 * 1000 + 0.05) / 1000
    total = a_year
    scale = Scale(con, "tbDividend_AN_GLD01", pt, g, age)
    factors = Factors(con, "tbCashValue_AN_GLD01", age, g, pt)
    divs = Dividends()
    for j in range(1, n + 1):
        a = age + j
        row = new_row(j, a, sa)
        premiums(row, j, j <= pt, prem)
        k = j if j < pt else pt
        row["curDeathBenefit"] = cap_minor(cur(dbl(sa * k) * 1.1), a)
        row["curMaturityBenefit"] = tenths_even_exact(base) if a == c else 0
        sprev = cur(a_year)
        if a < DOUBLE_ANNUITY_AGE_84:
            a_year = dbl(base) * 0.01
        elif a < c:
            a_year = dbl(base) * 0.02
        else:
            a_year = 0.0
        a_year = math.floor(a_year * 100 + 0.5) / 100
        total += a_year
        row["curAnnuity"] = cur(math.floor(total * 100 + 0.5) / 100)
        row["curCashValue"] = cur(round_even(dbl(sa) * factors.factor(j) / 1000, 1))
        divs.year(row, j, sa, scale, sprev)
        emit(row)


def product_86(con, g, age, cover, pt, sa, prem, emit):
    c = -cover
    n = c - age
    scale = Scale(con, "tbDividend_ED_FNK01", pt, g, age)
    factors = Factors(con, "tbCashValue_ED_FNK01", age, g, pt)
    divs = Dividends()
    a_year = 0.0
    total = 0.0
    for j in range(1, n + 1):
        a = age + j
        row = new_row(j, a, sa)
        premiums(row, j, j <= pt, prem)
        row["curMaturityBenefit"] = cur(dbl(sa) * 0.5)
        row["curDeathBenefit"] = cap_minor(cur(graded(sa, a)), a)
        sprev = cur(a_year)
        a_year = dbl(sa) * 0.02 if 55 <= a < c else 0.0
        a_year = round_even(a_year, 1)
        total += a_year
        row["curAnnuity"] = cur(round_even(total, 1))
        row["curCashValue"] = cur(round_even(dbl(sa) * factors.factor(j) / 1000, 1))
        divs.year(row, j, sa, scale, sprev)
        emit(row)


def term_text(code):
    return "至%d" % -code if code < 0 else "%d" % code


def protection(con, pid, g, age, cover, pt, sa, prem, extra, emit):
    c = -cover
    n = c - age
    single = pid == 16
    code = extra if single else pt
    wide = WideRow(con, "SELECT * FROM tbCashValue_QU_PRO WHERE age=? AND nGender=? AND Freq=? AND Term=?",
                   (age, g, "SING" if single else "YEAR", term_text(code)))
    e = paying_years(code, age)
    p = 1 if single else e
    for j in range(1, n + 1):
        a = age + j
        row = new_row(j, a, sa)
        row["curTermPremium"] = prem
        row["curYearPremium"] = prem * j if j <= p else 0
        if a in (1, 2, 3):
            death = cur(dbl(sa) * {1: 0.8, 2: 1.2, 3: 1.6}[a])
        elif j < e:
            death = sa * 2
        else:
            death = cur(dbl(sa) * 1.5)
        row["curDeathBenefit"] = cap_minor(death, a)
        row["curMaturityBenefit"] = cur(dbl(sa) * 1.5) if a == c else 0
        row["curAnnuity"] = cur(round_even(dbl(sa) * 0.5 if j == e else 0.0, 1))
        f = 1500.0 if a == c else wide.factor(j)
        row["curCashValue"] = cur(round_even(dbl(sa) * f / 1000, 1))
        emit(row)


def annuity_plan(con, pid, g, age, cover, pt, sa, prem, emit):
    c = -cover
    n = c - age
    single = pid == 22
    wide = WideRow(con, "SELECT * FROM tbCashValue_QU_ANN WHERE age=? AND nGender=? AND Term=?",
                   (age, g, "SING" if single else term_text(pt)))
    p = 1 if single else paying_years(pt, age)
    total = 0.0
    for j in range(1, n + 1):
        a = age + j
        row = new_row(j, a, sa)
        row["curTermPremium"] = prem
        row["curYearPremium"] = prem * j if j <= p else 0
        f = 1000.0 if a == c else wide.factor(j)
        cv = cur(round_even(dbl(sa) * f / 1000, 1))
        row["curCashValue"] = cv
        row["curDeathBenefit"] = cap_minor(sa if cv < sa else cv, a)
        row["curMaturityBenefit"] = sa if a == c else 0
        total += dbl(sa) * 0.12 * ((a - 60) * 0.05 + 1) if 60 <= a < c else 0.0
        row["curAnnuity"] = cur(round_even(total, 1))
        emit(row)


def whole_life(con, pid, g, age, pt, sa, prem, emit):
    last_age, table = (106, "tbDividend_WL_DNM01") if pid == 41 else (105, "tbDividend_WL_DNM02")
    if pid == 42:
        pt = 1
    scale = Scale(con, table, abs(pt), g, age)
    m = paying_years(pt, age)
    divs = Dividends()
    for j in range(1, last_age - age + 1):
        a = age + j
        row = new_row(j, a, sa)
        premiums(row, j, j <= m, prem)
        row["curDeathBenefit"] = cap_minor(cur(graded(sa, a)), a)
        row["curCashValue"] = cur(round_even(dbl(sa) * scale.cv(j) / 1000, 1))
        divs.year(row, j, sa, scale, None)
        emit(row)


def main(argv):
    g, age, pid, cover, pt = (int(v) for v in argv[:5])
    sa = int(Decimal(argv[5]) * 10000)
    prem = int(Decimal(argv[7]) * 10000)
    extra = int(argv[8])
    print("[tbBenefitTable]")
    print(",".join(COLUMNS))

    def emit(row):
        print(",".join(str(row[c]) if c in ("nYear", "nAge") else amount_text(row[c]) for c in COLUMNS))

    con = db()
    try:
        if pid == 84:
            product_84(con, g, age, cover, pt, sa, prem, emit)
        elif pid == 86:
            product_86(con, g, age, cover, pt, sa, prem, emit)
        elif pid in (3, 16):
            protection(con, pid, g, age, cover, pt, sa, prem, extra, emit)
        elif pid in (20, 22):
            annuity_plan(con, pid, g, age, cover, pt, sa, prem, emit)
        elif pid in (41, 42):
            whole_life(con, pid, g, age, pt, sa, prem, emit)
        else:
            raise SystemExit("not a product of this model: %d" % pid)
    except Failure as failure:
        print("[error]")
        print("number,source,description")
        print("%d,SaveBenefitTableData,(%s)" % (failure.number, failure))


if __name__ == "__main__":
    main(sys.argv[1:])
