// The figures drawn at fixed positions: only the labels and captions carry
// the proposal's ages and amounts.
#include "chart/chart_figures.h"

#include <vector>

namespace corvane::chart {

namespace {

// One figure being drawn: the primitives with the figure's canvas and row.
class Figure {
public:
    // Holds references only, so a Figure must not outlive its canvas and row. drawFixedFigure
    // builds one per call, which also starts m_ageRows empty for every figure.
    Figure(report::PageCanvas& canvas, const ChartRowReader& row) : m_canvas(canvas), m_row(row) {}

    // These pass straight to the row reader, whose missing row or empty column raises. The
    // exception leaves the figure function and drawFixedFigure after the primitives already
    // issued.
    std::int16_t age(const char* column) const { return m_row.age(column); }
    Currency amount(const char* column) const { return m_row.amount(column); }
    double number(const char* column) const { return m_row.number(column); }

    void ageTick(int x) { DrawAgeTick(m_canvas, x); }
    void ageLabel(int x, std::int16_t age) { DrawAgeLabel(m_canvas, m_ageRows, x, age); }
    void amountTick(int y) { DrawAmountTick(m_canvas, y); }
    // Amounts read from the row use this overload. A product such as sa * 0.12 is a double, so it
    // picks the next overload, which converts it through Currency::fromDouble.
    void amountLabel(int y, Currency amount) { DrawAmountLabel(m_canvas, y, amount); }
    // A product of an amount and a decimal factor, shown as a currency amount.
    void amountLabel(int y, double amount) { DrawAmountLabel(m_canvas, y, Currency::fromDouble(amount)); }
    // Negative y lies above the age axis: the top of the amount scale is at -3000, so a negative
    // dy rises.
    void line(int x, int y, int dx, int dy, std::int16_t style, std::int16_t width, int color = report::Black)
    {
        DrawChartLine(m_canvas, x, y, dx, dy, style, width, color);
    }
    void markedLine(int x, int y, int dx, int dy, std::int16_t style, std::int16_t width, ChartEndMark mark)
    {
        DrawBenefitLine(m_canvas, x, y, dx, dy, style, width, mark, report::Black);
    }
    void dot(int x, int y, int radius, int color = report::Black) { DrawDot(m_canvas, x, y, radius, color); }
    void caption(int x, int y, const QString& text, int color = report::Black)
    {
        DrawCaption(m_canvas, x, y, text, color);
    }
    // A caption naming the line (x, y) +(dx, dy) under it, kept clear above its ink.
    void captionAbove(int x, int y, const QString& text, int lineX, int lineY, int dx, int dy, std::int16_t penWidth)
    {
        DrawCaptionAbove(m_canvas, x, y, text, QPoint(lineX, lineY), QPoint(lineX + dx, lineY + dy), penWidth);
    }

    // The age label of the entry age at the amount axis.
    void entryAgeLabel() { ageLabel(0, age("nAge1")); }

    // The axes of a figure with one age span and one amount: the entry age,
    // the end age ("nAge2") at endX, and the amount at the top of the scale.
    void entryToEndAxes(int endX, Currency amount)
    {
        // Only the end age gets a tick, because the entry age sits at x = 0 on the amount axis.
        // The amount sits at -3000, where every caller then draws its benefit line.
        ageTick(endX);
        entryAgeLabel();
        ageLabel(endX, age("nAge2"));
        amountTick(-3000);
        amountLabel(-3000, amount);
    }

private:
    report::PageCanvas& m_canvas;
    const ChartRowReader& m_row;
    AgeLabelRows m_ageRows;
};

// The fragments are UTF-8 literals, so they are decoded with fromUtf8 around the already formatted
// amount.
QString money(const char* before, const QString& amount, const char* after)
{
    return QString::fromUtf8(before) + amount + QString::fromUtf8(after);
}

void lifelongMedical75(Figure& f)
{
    // The top of the scale shows curBenefit1, the total the captions name, not curSA. The arrow
    // runs to 7100, past the end age at 2400.
    f.entryToEndAxes(2400, f.amount("curBenefit1"));
    f.markedLine(100, -3000, 7000, 0, Solid, 2, ArrowMark);
    f.caption(300, -2800, QStringLiteral("住院补贴医疗保险金、手术补贴医疗保险金、重症监护病房补贴、"));
    f.caption(300, -2600, QStringLiteral("重大疾病保险金、身故保险金（以上5项累计）"));
}

void lifelongAnnuity61(Figure& f)
{
    // Two spans are drawn: nAge2 at 2000 and nAge3 at 4000. The solid line covers the second span,
    // the dotted arrow carries on to 6000, and the caption at 6200 follows its head.
    f.ageTick(2000);
    f.ageTick(4000);
    f.entryAgeLabel();
    f.ageLabel(2000, f.age("nAge2"));
    f.ageLabel(4000, f.age("nAge3"));
    f.amountTick(-2500);
    f.amountLabel(-2500, f.amount("curSA"));
    f.line(2000, -2500, 2000, 0, Solid, 2);
    f.markedLine(4000, -2500, 2000, 0, Dotted, 2, ArrowMark);
    f.caption(6200, -2500, QStringLiteral("年金"));
    f.caption(6000, -3700, QStringLiteral("生存保险金："));
    f.caption(6000, -3400, money("每年领取年金", oneDecimal(f.amount("curSA")), "元"));
    f.caption(6000, -3100, QStringLiteral("身故保险金："));
    f.caption(6000, -2800, money("身故保险金至少", oneDecimal(f.amount("curDeathBenefit")), "元"));
}

// 40, 41, 42, 49: one benefit line of the sum assured to the end of cover or payment.
void deathBenefitLine(Figure& f, std::int16_t productId)
{
    // For 41 and 42 the end age sits at 3000 and the line ends in an arrow, while 40 and 49 put it
    // at 5000 and end in a bar. The line spans 100 to 5000 either way.
    const int x = productId == 41 || productId == 42 ? 3000 : 5000;
    const ChartEndMark mark = productId == 41 || productId == 42 ? ArrowMark : BarMark;
    f.entryToEndAxes(x, f.amount("curSA"));
    f.markedLine(100, -3000, 4900, 0, Solid, 2, mark);
    f.caption(5100, -3000, QStringLiteral("身故保险金"));
    const QString sa = oneDecimal(f.amount("curSA"));
    // The caption for 49 is longer, so it starts at 3800 instead of 4800.
    if (productId == 49) {
        f.caption(3800, -2700, money("身故保险金", sa, "元/月，直至保险期满为止。"));
    } else {
        f.caption(4800, -2700, money("身故保险金", sa, "元"));
    }
}

void premiumReturnEndowment70(Figure& f)
{
    f.entryToEndAxes(5000, f.amount("curSA"));
    f.markedLine(100, -3000, 4900, 0, Solid, 2, BarMark);
    f.caption(5100, -3120, QStringLiteral("身故保险金"));
    f.caption(5100, -2880, QStringLiteral("全残保险金"));
    f.caption(4500, -2500, QStringLiteral("满期生存保险金=已缴保费总额"));
}

// 101: the sum assured is the daily allowance in yuan; the chart shows the 1000-fold limit.
void medical101(Figure& f)
{
    // For example, a curSA of 50 labels the top 50000, and as a Currency product it takes the
    // Currency overload.
    f.entryToEndAxes(3000, f.amount("curSA") * 1000);
    f.markedLine(100, -3000, 4900, 0, Solid, 2, ArrowMark);
    f.caption(5100, -3120, QStringLiteral("住院补贴医疗保险金"));
    f.caption(5100, -2880, QStringLiteral("手术补贴医疗保险金"));
}

void endowment47(Figure& f)
{
    f.entryToEndAxes(5000, f.amount("curSA"));
    // The line stops at 4950, leaving room for the red dot of radius 10 at 5000.
    f.line(100, -3000, 4850, 0, Solid, 2);
    f.dot(5000, -3000, 10, Red);
    const QString sa = oneDecimal(f.amount("curSA"));
    f.captionAbove(2200, -3100, QStringLiteral("身故保险金"), 100, -3000, 4850, 0, 2);
    f.caption(5100, -3000, QStringLiteral("满期生存保险金"));
    f.caption(4700, -2500, money("满期生存保险金：", sa, "元"));
    f.caption(4700, -2200, money("身故保险金：", sa, "元"));
}

void annuity20(Figure& f)
{
    f.ageTick(2000);
    f.ageTick(4500);
    f.ageTick(5000);
    f.entryAgeLabel();
    // For 20 and 22 the ages 60, 74 and 75 are fixed; only the entry age comes from the row.
    f.ageLabel(2000, 60);
    f.ageLabel(4500, 74);
    f.ageLabel(5000, 75);
    const Currency sa = f.amount("curSA");
    f.amountTick(-500);
    f.amountTick(-3000);
    // For example, a sum assured of 100000 labels 12000 at -500. That double takes the double
    // overload, and the dotted line from there climbs 1500 to age 74 at 4500.
    f.amountLabel(-500, sa * 0.12);
    f.amountLabel(-3000, sa);
    f.line(100, -3000, 4850, 0, Solid, 2);
    f.dot(5000, -3000, 10, Red);
    f.markedLine(2000, -500, 2500, -1500, Dotted, 2, BarMark);
    f.captionAbove(2000, -3100, QStringLiteral("身故保险金"), 100, -3000, 4850, 0, 2);
    f.caption(5200, -3000, QStringLiteral("满期生存保险金"));
    f.caption(4700, -2000, QStringLiteral("生存年金"));
    f.caption(5500, -1700, money("身故保险金：至少", oneDecimal(sa), "元"));
    f.caption(5500, -1400, money("生存保险金：首年为", oneDecimal(sa * 0.12), "元，"));
    f.caption(5500, -1100, QStringLiteral("  以后每年领取的保险金以单利5%递增，"));
    f.caption(5500, -800, QStringLiteral("  直至74周岁止。"));
    f.caption(5500, -500, money("满期生存保险金：", oneDecimal(sa), "元"));
}

void criticalIllnessEndowment86(Figure& f)
{
    // Below 4 an extra tick for nAge5 sits at 500, and the line climbs from -1200 to -3000 before
    // running flat. Otherwise it is flat from 100, and both end at 4940, short of the dot.
    if (f.age("nAge1") < 4) {
        // A child under 4 is covered for less until age 4.
        f.ageTick(500);
        f.ageLabel(500, f.age("nAge5"));
        f.line(100, -1200, 400, -1800, Solid, 2);
        f.line(500, -3000, 4440, 0, Solid, 2);
    } else {
        f.line(100, -3000, 4840, 0, Solid, 2);
    }
    f.ageTick(2000);
    f.ageTick(4600);
    f.ageTick(5000);
    f.entryAgeLabel();
    f.ageLabel(2000, f.age("nAge2"));
    f.ageLabel(4600, f.age("nAge3"));
    f.ageLabel(5000, f.age("nAge4"));
    // For example, a sum assured of 100000 gives 2000 at -300, 50000 at -2100 and 100000 at -3000.
    const Currency sa = f.amount("curSA");
    f.amountTick(-300);
    f.amountTick(-2100);
    f.amountTick(-3000);
    f.amountLabel(-300, sa * 0.02);
    f.amountLabel(-2100, sa * 0.5);
    f.amountLabel(-3000, sa);
    f.dot(5000, -3000, 10);
    f.markedLine(100, -2100, 4900, 0, Solid, 2, BarMark);
    f.markedLine(2000, -300, 2600, -1500, Dotted, 1, BarMark);
    f.caption(5200, -3000, money("身故保险金/满期生存金", oneDecimal(sa), "元"));
    f.caption(5200, -2100, money("重大疾病保险金", oneDecimal(sa * 0.5), "元"));
    f.caption(5100, -1700, QStringLiteral("累计生存年金"));
    f.caption(5100, -1400, money("生存年金：每年领取", oneDecimal(sa * 0.02), "元"));
}

void criticalIllness104(Figure& f)
{
    f.ageTick(1000);
    f.ageTick(5000);
    f.entryAgeLabel();
    f.ageLabel(1000, f.age("nAge2"));
    f.ageLabel(5000, f.age("nAge4"));
    f.amountLabel(-750, f.amount("curBenefit1"));
    f.amountLabel(-1000, f.amount("curSA"));
    // curBenefit2 is read as a plain number, so the double overload converts it.
    f.amountLabel(-2700, f.number("curBenefit2"));
    f.amountTick(-750);
    f.amountTick(-1000);
    f.amountTick(-2700);
    // The death benefit rises from the origin to -740 at nAge2 and then runs flat at -750. The
    // critical illness line climbs from -1000 to -2700 and ends at the dot.
    f.line(1000, -750, 4000, 0, Solid, 1);
    f.markedLine(0, -1000, 5000, -1700, Solid, 1, BarMark);
    f.line(0, 0, 1000, -740, Solid, 1);
    f.dot(5000, -2700, 10);
    f.caption(5200, -750, QStringLiteral("身故保险金"));
    f.caption(5200, -2800, QStringLiteral("重大疾病保险金"));
}

void pensionEndowment105(Figure& f)
{
    f.ageTick(1800);
    f.ageTick(2500);
    f.ageTick(5000);
    f.entryAgeLabel();
    f.ageLabel(1800, f.age("nAge2"));
    f.ageLabel(2500, f.age("nAge3"));
    f.ageLabel(5000, 80);
    const Currency sa = f.amount("curSA");
    f.amountTick(-250);
    f.amountTick(-500);
    f.amountLabel(-250, sa);
    f.markedLine(2500, -220, 2600, 0, Dotted, 1, BarMark);
    // The annuity captions start a little right of the bar that ends the
    // annuity line at 5100, which would otherwise touch their first character.
    f.caption(5160, -450, QStringLiteral("生存年金："));
    f.caption(5160, -250, money("每年领取", oneDecimal(sa * 0.1), "元"));
    // The first two segments end at (1750, -1830) and (2460, -1985), near the dot at (2500,
    // -1980).
    f.line(0, -50, 1750, -1780, Dotted, 1);
    f.line(1750, -1820, 710, -165, Dotted, 1);
    f.line(2500, -500, 2580, 270, Dotted, 1);
    f.dot(2500, -1980, 8);
    f.caption(2600, -2000, QStringLiteral("年金给付开始日前身故"));
    // Above the falling dotted line it names.
    f.captionAbove(2700, -600, QStringLiteral("年金给付开始日后身故"), 2500, -500, 2580, 270, 1);
}

// 84: four variants by the entry age and the age in the last paying year.
void annuity84(Figure& f)
{
    // For example, entry 55 with 5 paying years gives 59 and the second variant, 56 with 5 gives
    // 60 and the third, and 57 gives 61 and the last. Entry 60 takes the first variant whatever
    // the term.
    const std::int16_t nAge1 = f.age("nAge1");
    const std::int16_t nPayingTerm = f.age("nPayingTerm");
    const int lastPayingAge = nAge1 + nPayingTerm - 1;
    struct Line {
        int x, y, dx, dy;
    };
    struct Label {
        int x;
        int age;  // 0: nAge2
    };
    struct Variant {
        std::vector<int> ticks;
        std::vector<Label> labels;
        Line solid;
        Line arrowed;
        std::vector<Line> dotted;  // the last one with an arrow
    };
    Variant v;
    if (nAge1 == 60) {
        v = {{2000, 4500, 5000}, {{2000, 0}, {4500, 74}, {5000, 75}}, {100, -625, 1900, -2375}, {2000, -3000, 3000, 0},
             {{0, 0, 4500, -1500}}};
    } else if (lastPayingAge < 60) {
        v = {{1500, 3000, 4500, 5000}, {{1500, 0}, {3000, 60}, {4500, 74}, {5000, 75}}, {100, -667, 1400, -2333},
             {1500, -3000, 3500, 0}, {{0, 0, 3000, -500}, {3000, -500, 1500, -1000}}};
    } else if (lastPayingAge == 60) {
        v = {{2000, 4500, 5000}, {{2000, 60}, {4500, 74}, {5000, 75}}, {100, -625, 1900, -2375}, {2000, -3000, 3000, 0},
             {{0, 0, 2000, -500}, {2000, -500, 2500, -1000}}};
    } else {
        v = {{1500, 3000, 4500, 5000}, {{1500, 60}, {3000, 0}, {4500, 74}, {5000, 75}}, {100, -583, 2900, -2417},
             {3000, -3000, 2000, 0}, {{0, 0, 1500, -300}, {1500, -300, 3000, -1200}}};
    }
    for (const int x : v.ticks) {
        f.ageTick(x);
    }
    f.entryAgeLabel();
    for (const Label& l : v.labels) {
        f.ageLabel(l.x, l.age == 0 ? f.age("nAge2") : static_cast<std::int16_t>(l.age));
    }
    f.line(v.solid.x, v.solid.y, v.solid.dx, v.solid.dy, Solid, 2);
    f.markedLine(v.arrowed.x, v.arrowed.y, v.arrowed.dx, v.arrowed.dy, Solid, 2, ArrowMark);
    f.dot(5000, -2700, 10, Red);
    // Only the last segment gets an arrow, so a one-segment variant draws just an arrowed line.
    for (std::size_t i = 0; i < v.dotted.size(); ++i) {
        const Line& l = v.dotted[i];
        if (i + 1 == v.dotted.size()) {
            f.markedLine(l.x, l.y, l.dx, l.dy, Dotted, 2, ArrowMark);
        } else {
            f.line(l.x, l.y, l.dx, l.dy, Dotted, 2);
        }
    }
    const Currency sa = f.amount("curSA");
    // The sum assured times the paying years stays an exact amount before the decimal factors.
    const Currency paid = sa * nPayingTerm;
    f.amountTick(-500);
    f.amountTick(-3000);
    // For example, sa 1000 over 10 years gives paid 10000, labels of 1100 and 11000, and yearly
    // annuities of 100 and 200.
    f.amountLabel(-500, sa * 1.1);
    f.amountLabel(-3000, paid * 1.1);
    f.caption(5200, -3000, money("身故保险金：", oneDecimal(paid * 1.1), "元"));
    f.caption(5200, -2700, money("满期生存保险金：", oneDecimal(paid), "元"));
    f.caption(4700, -1500, QStringLiteral("累积年金："));
    f.caption(4700, -1200, money("1）61周岁前，每年领取", oneDecimal(paid * 0.01), "元"));
    f.caption(4700, -900, money("1）61-74周岁期间，每年领取", oneDecimal(paid * 0.02), "元"));
}

}  // namespace

// Any unlisted id answers false without drawing, and ids that share a case get the same figure.
bool drawFixedFigure(report::PageCanvas& canvas, const ChartRowReader& row, std::int16_t productId)
{
    Figure f(canvas, row);
    switch (productId) {
    case 75:
        lifelongMedical75(f);
        return true;
    case 61:
    case 64:
        lifelongAnnuity61(f);
        return true;
    case 40:
    case 41:
    case 42:
    case 49:
        deathBenefitLine(f, productId);
        return true;
    case 70:
        premiumReturnEndowment70(f);
        return true;
    case 101:
        medical101(f);
        return true;
    case 47:
    case 48:
        endowment47(f);
        return true;
    case 20:
    case 22:
        annuity20(f);
        return true;
    case 86:
        criticalIllnessEndowment86(f);
        return true;
    case 104:
        criticalIllness104(f);
        return true;
    case 105:
        pensionEndowment105(f);
        return true;
    case 84:
        annuity84(f);
        return true;
    default:
        return false;
    }
}

}  // namespace corvane::chart
