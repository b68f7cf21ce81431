#!/usr/bin/env python3
"""A second, independent model of the benefit illustration rules, used to
check the expected files of the regression deck (it shares no code with the
program). It knows the deck's formula-made rate tables (see README.md) and
prints what the developer tool prints for one proposal:

    reference_model.py Gender Age ProductID CoverTerm PayingTerm SA AnnuityAge
                       AnnualPremium ExtraTerm [--union-premium P1,P2]

Money is kept as whole ten-thousandths; doubles are Python floats (IEEE
double); the single-precision interest rate is rounded through struct.
"""
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

# ---------------------------------------------------------------- the fixture

RATES = {71: 0.025, 100: 0.03, 105: 0.02}


def scale_row(table, key, d):
    """rv, vnp, cv of duration d (None is Null); raises KeyError when missing."""
    rows = SCALES[table].get(key)
    if rows is None or d not in rows:
        raise KeyError(d)
    return rows[d]


def linear(sex, last, null_rv_at=None):
    rows = {}
    for d in range(0, last + 1):
        rv = None if d == null_rv_at else 20.0 * d
        rows[d] = (rv, 12.5 + 2.5 * (sex - 1), 10.0 * d)
    return rows


SCALES = {
    "tbDividend_ED_PLW01": {
        (20, 1, 40): linear(1, 66),
        (65, 2, 60): linear(2, 46),
        (10, 1, 40): linear(1, 66),
        (10, 1, 45): linear(1, 61, null_rv_at=4),
    },
    "tbDividend_ED_HST01": {(5, 1, 0): linear(1, 106)},
    "tbDividend_ED_WYS01": {(40, 1, 20, 60): linear(1, 40), (70, 2, 5, 60): linear(2, 10)},
    "tbDividend_ED_NBR01": {(18, 1, 0): linear(1, 85), (18, 2, 12): linear(2, 73)},
    "tbDividend_ED_CBS01": {(2, 1, 60): linear(1, 10), (2, 2, 0): linear(2, 70)},
}

# ---------------------------------------------------------------- roundings

def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def cur(x):
    """double -> currency ticks, half to even."""
    return int(round(x * 10000.0))


def dbl(ticks):
    return ticks / 10000.0


def round_even(x, d):
    p = 10.0 ** d
    return round(x * p) / p


def format_num(x, d):
    text = "%.14e" % x
    q = Decimal(text).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    return float(str(q))


def amount_text(ticks):
    sign = "-" if ticks < 0 else ""
    ticks = abs(ticks)
    whole, frac = divmod(ticks, 10000)
    text = "%d" % whole
    if frac:
        text += ("." + "%04d" % frac).rstrip("0")
    return sign + text if (whole or frac) else "0"


DK = [0.7 * (r - 0.025) for r in (0.03, 0.045, 0.06)]
DK66 = [0.7 * (r - 0.0225) for r in (0.03, 0.045, 0.06)]


class Failure(Exception):
    def __init__(self, number, description):
        super().__init__(description)
        self.number = number


def cv_of(table, key, d):
    try:
        v = scale_row(table, key, d)[2]
    except KeyError:
        raise Failure(3021, "missing duration %d" % d)
    return 0.0 if v is None else v


def rv_vnp_of(table, key, d):
    try:
        rv, vnp, _ = scale_row(table, key, d)
    except KeyError:
        raise Failure(3021, "missing duration %d" % d)
    if rv is None:
        raise Failure(94, "null rv at duration %d" % d)
    return rv, (0.0 if vnp is None else vnp)


class Dividends:
    def __init__(self, dk, unit):
        self.dk = dk
        self.unit = unit
        self.totals = [0, 0, 0]

    def year(self, row, j, sa, table, key, sp, survival_term=True):
        rv, vnp = rv_vnp_of(table, key, j - 1)
        sad = dbl(sa)
        if j == 1:
            divs = [cur(sad / self.unit * vnp * k) for k in self.dk]
        else:
            if survival_term:
                x = rv - dbl(1000 * sp) / sad + vnp
            else:
                x = rv + vnp
            divs = [cur(sad / self.unit * x * k) for k in self.dk]
        for k in range(3):
            row["curDividend%d" % (k + 1)] = divs[k]
            self.totals[k] = cur(dbl(self.totals[k]) * 1.03 + dbl(divs[k]))
            row["curSumDividend%d" % (k + 1)] = self.totals[k]


COLUMNS = ["nYear", "nAge", "curSA", "curTermPremium", "curYearPremium", "curDeathBenefit", "curCashValue",
           "curMaturityBenefit", "curAnnuity", "curDividend1", "curDividend2", "curDividend3", "curSumDividend1",
           "curSumDividend2", "curSumDividend3"]


class Series:
    def __init__(self):
        self.start = 0
        self.end = 0
        self.values = {}
        self.over = 0
        self.every_other = None

    def reset(self, start, end):
        self.start, self.end, self.over = start, end, 0
        for i in range(0, end + 1):
            self.values[i] = 0


# ---------------------------------------------------------------- the products

def death_rule(g, cv, p, c):
    d = dbl(p) - format_num(c, 1)
    cvd = dbl(cv)
    if cvd > g:
        best = cvd if cvd > d else d
    else:
        best = g if g > d else d
    return cur(best)


def grade(sa, a):
    return {1: dbl(sa) * 0.4, 2: dbl(sa) * 0.6, 3: dbl(sa) * 0.8}.get(a, dbl(sa))


def cap(death, a):
    return 1000000000 if a < 18 and death > 1000000000 else death


def even_year(args, rows, s1, fraction, table, rate_id):
    age, pt, sa, prem = args["Age"], args["PayingTerm"], args["SA"], args["AnnualPremium"]
    s1.reset(age, 106)
    n = 106 - age
    rate = single(RATES.get(rate_id, 0.0))
    key = (-pt if pt < 0 else pt, args["Gender"], age)
    m = -(pt + age) if pt < 0 else pt
    p, s, c, a_acc = 0, 0.0, 0.0, 0.0
    div = Dividends(DK, 1000.0)
    for j in range(1, n + 1):
        a = age + j
        row = {"nYear": j, "nAge": a, "curSA": sa}
        if j <= m:
            row["curTermPremium"] = prem
            row["curYearPremium"] = prem * j
            p = prem * j
        else:
            row["curTermPremium"] = row["curYearPremium"] = 0
        row["curCashValue"] = cur(round_even(dbl(sa) * cv_of(table, key, j) / 1000, 1))
        sp = cur(s)
        s = dbl(sa) * fraction if j % 2 == 0 else 0.0
        row["curMaturityBenefit"] = cur(format_num(s, 1))
        c += s
        a_acc = format_num(a_acc * (1 + rate) + s, 2)
        row["curAnnuity"] = cur(format_num(a_acc, 1))
        s1.values[a] = cur(a_acc)
        if a_acc > dbl(sa) and s1.over == 0:
            s1.over = j
        row["curDeathBenefit"] = cap(death_rule(grade(sa, a), row["curCashValue"], p, c), a)
        div.year(row, j, sa, table, key, sp)
        rows.append(row)


def pension(args, rows, s1):
    age, pt, sa, prem, ann = args["Age"], args["PayingTerm"], args["SA"], args["AnnualPremium"], args["AnnuityAge"]
    end = -args["CoverTerm"]
    n = end - age
    s1.reset(age, 80)
    rate = single(RATES.get(105, 0.0))
    table, key = "tbDividend_ED_WYS01", (age, args["Gender"], pt, ann)
    m = pt
    f, s, c, a_acc = 0.0, 0.0, 0.0, 0.0
    div = Dividends(DK, 1000.0)
    for j in range(1, n + 1):
        a = age + j
        row = {"nYear": j, "nAge": a, "curSA": sa}
        if j <= m:
            row["curTermPremium"] = prem
            row["curYearPremium"] = prem * j
        else:
            row["curTermPremium"] = row["curYearPremium"] = 0
        row["curCashValue"] = cur(round_even(dbl(sa) * cv_of(table, key, j) / 1000, 1))
        if a <= ann and j <= m:
            f = dbl(cur(f) + prem) * 1.05
        elif a <= ann:
            f = f * 1.05
        else:
            f = dbl(sa) * 0.1 * (end - a + 1)
        row["curDeathBenefit"] = cur(round_even(f, 1))
        sp = cur(s)
        s = dbl(sa) * 0.1 if a >= ann else 0.0
        row["curMaturityBenefit"] = cur(format_num(s, 1))
        c += s
        a_acc = format_num(a_acc * (1 + rate) + s, 2)
        row["curAnnuity"] = cur(format_num(a_acc, 1))
        s1.values[a] = row["curDeathBenefit"]
        if j < m:
            s1.values[a] = cur(dbl(sa) * 0.1)
        div.year(row, j, sa, table, key, sp)
        rows.append(row)


def childrens(args, rows, s1, s2, s3):
    age, sa, prem = args["Age"], args["SA"], args["AnnualPremium"]
    s1.every_other = False
    for s in (s2, s3):
        s.reset(0, 85)
        s.every_other = False
    n = 85 - age
    big_n = -args["PayingTerm"]
    rate = single(RATES.get(71, 0.0))
    table, key = "tbDividend_ED_NBR01", (big_n, args["Gender"], age)
    p, s, c, a_acc = 0, 0.0, 0.0, 0.0
    div = Dividends(DK66, 1000.0)
    sad = dbl(sa)
    for j in range(1, n + 1):
        a = age + j
        row = {"nYear": j, "nAge": a, "curSA": sa}
        if a <= big_n:
            row["curTermPremium"] = prem
            row["curYearPremium"] = prem * j
            p = prem * j
        else:
            row["curTermPremium"] = row["curYearPremium"] = 0
        row["curCashValue"] = cur(round_even(sad * cv_of(table, key, j) / 1000, 1))
        sp = cur(s)
        if a in (15, 16, 17):
            s = sad * 0.1
        elif a in (18, 19, 20, 21):
            s = sad * 0.4
        elif a == 28:
            s = sad
        elif a == 60:
            s = dbl(sa * 2)
        else:
            s = 0.0
        row["curSA"] = cur(format_num(s, 1))
        c += s
        a_acc = format_num(a_acc * (1 + rate) + s, 2)
        row["curAnnuity"] = cur(format_num(a_acc, 1))
        if a <= 3:
            g = grade(sa, a)
        elif a <= 17:
            g = dbl(sa * 1)
        elif a <= 27:
            g = dbl(sa * 2)
        elif a <= 59:
            g = dbl(sa * 3)
        else:
            g = dbl(sa * 2)
        death = death_rule(g, row["curCashValue"], p, c)
        s2.values[a] = death
        row["curDeathBenefit"] = cap(death, a)
        row["curMaturityBenefit"] = sa if a == 85 else 0
        s3.values[a] = cur(c + dbl(row["curMaturityBenefit"]))
        div.year(row, j, sa, table, key, sp)
        rows.append(row)


def union(args, rows, s1, member_premium):
    age, pt, sa, prem = args["Age"], args["PayingTerm"], args["SA"], args["AnnualPremium"]
    s1.reset(age, 106)
    n = 106 - age
    rate = single(RATES.get(71, 0.0))
    table, key = "tbDividend_ED_PLW01", (pt, args["Gender"], age)
    p, s, c, a_acc = 0, 0.0, 0.0, 0.0
    div = Dividends(DK, 1000.0)
    for j in range(1, n + 1):
        a = age + j
        row = {"nYear": j, "nAge": a, "curSA": sa}
        if j <= pt:
            row["curTermPremium"] = prem
            row["curYearPremium"] = prem * j
            p = member_premium * j
        else:
            row["curTermPremium"] = row["curYearPremium"] = 0
        row["curCashValue"] = cur(round_even(dbl(sa) * cv_of(table, key, j) / 1000, 1))
        sp = cur(s)
        s = dbl(sa) * 0.06 if j % 2 == 0 else 0.0
        row["curSA"] = cur(format_num(s, 1))
        c += s
        a_acc = format_num(a_acc * (1 + rate) + s, 2)
        row["curAnnuity"] = cur(format_num(a_acc, 1))
        s1.values[a] = cur(a_acc)
        if a_acc > dbl(sa) and s1.over == 0:
            s1.over = j
        row["curDeathBenefit"] = cap(death_rule(grade(sa, a), row["curCashValue"], p, c), a)
        row["curMaturityBenefit"] = args["ExtraTerm"] * 1000 * 10000
        div.year(row, j, sa, table, key, sp)
        rows.append(row)


def short_pay(args, rows, s1, at70):
    age, pt, sa, prem = args["Age"], args["PayingTerm"], args["SA"], args["AnnualPremium"]
    s1.reset(age - 2, 70)
    s1.every_other = False
    n = 70 - age
    table, key = "tbDividend_ED_CBS01", (-pt if pt < 0 else pt, args["Gender"], age)
    div = Dividends(DK, 10000.0)
    for j in range(1, n + 1):
        a = age + j
        row = {"nYear": j, "nAge": a, "curSA": sa}
        if j <= pt:
            row["curTermPremium"] = prem
            row["curYearPremium"] = prem * j
        else:
            row["curTermPremium"] = row["curYearPremium"] = 0
        row["curCashValue"] = cur(format_num(dbl(sa) * cv_of(table, key, j) / 10000, 1))
        row["curMaturityBenefit"] = cur(dbl(sa) * 0.5) if a < 18 else sa
        row["curAnnuity"] = 0
        if a == 70:
            row["curAnnuity"] = row["curCashValue"]
            at70[0] = row["curCashValue"]
        if j == 1:
            row["curDeathBenefit"] = cur(dbl(row["curYearPremium"]) * 1.1)
        else:
            row["curDeathBenefit"] = sa if sa > row["curCashValue"] else row["curCashValue"]
        s1.values[a] = sa if j == 1 else row["curDeathBenefit"]
        div.year(row, j, sa, table, key, 0, survival_term=False)
        rows.append(row)


# ---------------------------------------------------------------- output

def print_series(name, s, every_other):
    print("[%s]" % name)
    print("nStart,nEnd,nOverSAYear,bEveryOther")
    print("%d,%d,%d,%d" % (s.start, s.end, s.over, 1 if every_other else 0))
    print("nAge,curValue")
    for i in range(max(s.start, 0), s.end + 1):
        print("%d,%s" % (i, amount_text(s.values.get(i, 0))))


def main():
    argv = sys.argv[1:]
    member = [0, 0]
    if "--union-premium" in argv:
        i = argv.index("--union-premium")
        member = [int(Decimal(x) * 10000) for x in argv[i + 1].split(",")]
        del argv[i:i + 2]
    names = ["Gender", "Age", "ProductID", "CoverTerm", "PayingTerm", "SA", "AnnuityAge", "AnnualPremium", "ExtraTerm"]
    args = {}
    for name, text in zip(names, argv):
        args[name] = int(Decimal(text) * 10000) if name in ("SA", "AnnualPremium") else int(text)
    pid = args["ProductID"]
    rows = []
    s1, s2, s3 = Series(), Series(), Series()
    at70 = [0]
    failure = None
    try:
        if pid == 71:
            even_year(args, rows, s1, 0.06, "tbDividend_ED_PLW01", 71)
        elif pid == 100:
            even_year(args, rows, s1, 0.1, "tbDividend_ED_HST01", 100)
        elif pid == 105:
            pension(args, rows, s1)
        elif pid == 66:
            childrens(args, rows, s1, s2, s3)
        elif pid == 200:
            union(args, rows, s1, member[0])
        elif pid == 102:
            short_pay(args, rows, s1, at70)
    except Failure as f:
        failure = f
    print("[tbBenefitTable]")
    print(",".join(COLUMNS))
    for row in rows:
        print(",".join(str(row[c]) if c in ("nYear", "nAge") else amount_text(row[c]) for c in COLUMNS))
    if pid in (71, 100, 105, 200):
        print_series("ChartSeries1", s1, True)
    elif pid == 66:
        print_series("ChartSeries1", s1, False)
        print_series("ChartSeries2", s2, False)
        print_series("ChartSeries3", s3, False)
    elif pid == 102:
        print_series("ChartSeries1", s1, False)
        print("[CashValueAt70]")
        print(amount_text(at70[0]))
    if failure is not None:
        print("[error]")
        print("number,source,description")
        print("%d,?,%s" % (failure.number, failure))


if __name__ == "__main__":
    main()
