/*
 * Builds the text shown beside the benefit chart. GetBenefitChartMemo reads the proposal's chart
 * row, memoLines chooses by product ID the function that writes that product's lines, and the
 * lines are joined into one string. Each product's lines fill in amounts from the row's columns,
 * or from CashValueAt70 for 102, scaled by the rates the text states. F, C and N format amounts
 * and ages for these lines. An ID without lines gives empty text.
 */
#include "chart/benefit_chart_memo.h"

#include "chart/chart_row_reader.h"
#include "illustration/chart_series.h"
#include "platform/base/entry_math.h"
#include "platform/base/rounding.h"

#include <QStringList>

namespace corvane {

namespace {

// A straight double quote, placed around quoted terms inside the lines.
const QString Q = QStringLiteral("\"");

// Amounts with one decimal, no grouping (12345.67 -> 12345.7, 0 -> 0.0).
QString F(double amount)
{
    return FormatNum(amount, 1);
}
QString F(Currency amount)
{
    return FormatNum(amount, 1);
}

// An amount as plain decimal text, its decimals only as far as they are not zero.
QString C(Currency amount)
{
    QString text = amount.toString(4);
    // The text is cut only when it has a point, so the zeros of a whole number such as 1200 stay;
    // with one, trailing zeros go and then a bare point: 1234.5000 becomes 1234.5 and 1200.0000
    // becomes 1200.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    return text;
}

QString N(std::int16_t value)
{
    // Ages as plain integers, without grouping.
    return QString::number(value);
}

QStringList annuity20(const ChartRowReader& row)
{
    // One sum assured sets every amount: a first yearly survival payment of 12% of it, and death
    // and maturity benefits equal to it; sa 100000 gives 12000.0.
    const Currency sa = row.amount("curSA");
    return {QStringLiteral("投保Quorra人生年金保险，则保单生效后享有："),
            "1、生存保险金：在被保险人年满60周岁后开始给付生存年金，首年为" + F(sa * 0.12) +
                "元，以后每年领取的保险金以单利5%递增，直至74岁截止。",
            "2、身故保险金：" + F(sa) + "元或保单现金价值的较高值。",
            "3、满期生存保险金：75周岁75周岁后的第一个" + Q + "保险合同周年日" + Q + "领取" + F(sa) + "元。"};
}

QStringList termLife40(const ChartRowReader& row)
{
    // Reads nAge1 and nAge2 for the covered age span; product 40's row sets nAge2 from the cover
    // term.
    return {QStringLiteral("投保Dunmore定期寿险，则保单生效后享有："),
            "   若" + N(row.age("nAge1")) + "岁至" + N(row.age("nAge2")) + "岁身故，领取身故保险金" +
                F(row.amount("curSA")) + "元。"};
}

QStringList wholeLife41(const ChartRowReader& row)
{
    return {QStringLiteral("投保Dunmore终身寿险（分红型），则保单生效后享有："),
            "1、身故保险金" + F(row.amount("curSA")) + "元直至终身。",
            QStringLiteral("2、同时每年更可领取公司分发的红利。")};
}

QStringList endowment47(const ChartRowReader& row)
{
    // Serves 47 and 48: one amount is both the maturity and the death benefit.
    const Currency sa = row.amount("curSA");
    return {QStringLiteral("投保Lorvane两全（分红）保险，则保单生效后享有："), "1、可获取满期生存保险金" + F(sa) + "元。",
            "2、保险期间身故，可获得身故保险金" + F(sa) + "元。", QStringLiteral("3、每年可参与公司红利分配。")};
}

QStringList incomeProtection49(const ChartRowReader& row)
{
    return {QStringLiteral("投保收入保障定期寿险，则保单生效后享有："),
            "1、身故保险金：" + Q + "身故确定日" + Q + "起每月" + F(row.amount("curSA")) + "元保险金的给付。",
            QStringLiteral("2、未满期保险费：按剩余足月数比例退还最后一期已交保险费。")};
}

QStringList lifelongAnnuity61(const ChartRowReader& row)
{
    // nAge2 is both where the death cover ends and where the yearly survival payments begin, so it
    // is formatted once. Serves 61 and 64, whose rows set nAge2 from the paying term and the extra
    // term.
    const QString nAge2 = N(row.age("nAge2"));
    return {QStringLiteral("投保Oberin终身年金保险（分红型），则保单生效后享有："),
            "1、如果" + N(row.age("nAge1")) + "岁至" + nAge2 + "岁身故，领取身故保险金。",
            QStringLiteral("2、保证年金领取期：20年。"),
            "3、生存保险金：从" + nAge2 + "岁开始，每年领取生存金" + F(row.amount("curSA")) + "元直至终身。",
            QStringLiteral("4、同时每年可领取公司分发的红利。")};
}

QStringList childrens66(const ChartRowReader& row)
{
    // Product 66 keeps its sum assured in curBenefit1; the lines pay 10%, 40%, 100%, 200% and 100%
    // of it at the stated ages.
    const Currency s = row.amount("curBenefit1");
    // The largest death benefit, rounded down to whole hundreds.
    const double m = GetIntegerPart(row.amount("curDeathBenefit") / 100) * 100.0;
    // The same sentence follows each of the first four payments.
    const QString choice = QStringLiteral("   可以选择以现金方式领取或存放于公司累积生息。");
    return {QStringLiteral("投保Nubrette少儿保险计划（分红型），则保单生效后享有："),
            "1、被保险人自15周岁至17周岁生存，每年领取生存保险金" + F(s * 0.1) + "元（" + F(s) + "×10%）。",
            choice,
            "2、被保险人自18周岁至21周岁生存，每年领取生存保险金" + F(s * 0.4) + "元（" + F(s) + "×40%）。",
            choice,
            "3、被保险人生存至28周岁，可获生存保险金" + F(s) + "元。",
            choice,
            "4、被保险人生存至60周岁，可获生存保险金" + F(s * 2) + "元。",
            choice,
            "5、被保险人生存至85周岁，可获满期生存保险金" + F(s) + "元。",
            "6、保障期内，被保险人身故，公司给付身故保险金最高为" + F(m) + "元。"};
}

QStringList endowment70(const ChartRowReader& row)
{
    const Currency sa = row.amount("curSA");
    return {QStringLiteral("投保Pemberly两全保险，则保单生效后享有："), "1、保险期间内，享有身故保险金" + F(sa) + "元。",
            "2、保险期间内，享有全残保险金" + F(sa) + "元。", QStringLiteral("3、满期生存保险金=已缴保险费总额。")};
}

// 71 and 100 differ only in the name and the rate of the survival benefit.
QStringList survival71(const ChartRowReader& row, const QString& header, double k, const QString& percent)
{
    // k is the rate as a factor and percent the same rate as printed text, so the two must agree:
    // 0.06 with "6", 0.1 with "10".
    const Currency sa = row.amount("curSA");
    return {header, "1、身故保险金至少" + F(sa) + "元直至终身。",
            "2、生存保险金：每2年返还一次生存保险金" + F(sa * k) + "元（" + F(sa) + "×" + percent +
                "％）），直至终身，可以选择以现金方式领取或以存放于公司的假设年利率累积生息。但公司不承诺保证,并不能理解为对未来的预期,"
                "实际按照同期中国人民银行公布的金融机构人民币存款基准利率的整存整取一年定期存款利率结算，该结算利率由公司于每年1月1日和7月1日各调整一次.",
            QStringLiteral("3、每年更可领取公司分发的红利。")};
}

QStringList medical75(const ChartRowReader& row)
{
    // Formatted once: the same amount is the cover in force at once and the cap on the five
    // benefits together.
    const QString b1 = F(row.amount("curBenefit1"));
    return {QStringLiteral("投保Velmora终身医疗保险计划，则保单生效后享有："),
            QStringLiteral("1、保险期间内，因疾病或遭到意外伤害事故而需住院接受治疗,公司给付住院补贴医疗保险金。"),
            QStringLiteral("2、保险期间内，因疾病或遭到意外伤害事故必须在医院接受手术治疗，公司给付手术补贴医疗保险金。"),
            QStringLiteral("3、保险期间内，因疾病或遭到意外伤害事故必须入住重症监护病房，公司给付重症监护病房补贴。"),
            QStringLiteral("4、保险期间内，因初次患重大疾病接受治疗，公司给付重大疾病保险金。"),
            QStringLiteral("5、保险期间内，因疾病或意外伤害身故，公司给付身故保险金。"),
            "6、一旦承保，立即享有" + b1 +
                "元的保险保障，即住院补贴医疗保险金、手术补贴医疗保险金、重症监护病房补贴、重大疾病保险金、身故保险金累计为" + b1 + "元。"};
}

QStringList annuity84(const ChartRowReader& row)
{
    const Currency sa = row.amount("curSA");
    // nPayingTerm is read only here; MakeBenefitChartRow sets it for product 84 alone.
    const std::int16_t years = row.age("nPayingTerm");
    // The sum assured times the paying years is an exact amount before any decimal factor.
    const Currency paid = sa * years;
    // sa 10000 over 20 years gives paid 200000: a yearly annuity of 2000.0 (1%), a top death
    // benefit of 220000.0 (110%) and a maturity benefit of 200000.0.
    return {QStringLiteral("投保Galdor年金保险（分红型），则保单生效后享有："),
            "1、合同生效60天及被保险人年满61周岁前各合同周年日领取年金" + F(paid * 0.01) + "元（" + F(sa) + "×" +
                N(years) + "×1％））",
            QStringLiteral("2、合同生效日二年内非因意外伤害事故身故，公司给付身故保险金等于所交保费（不计利息）；"),
            "   合同生效日二年内因意外伤害事故身故或合同生效起二年后身故，公司最高给付身故保险金" + F(paid * 1.1) +
                "元（" + F(sa) + "×" + N(years) + "×110％））。",
            // The maturity benefit is the sum assured for every paying year, as the chart and the table pay it.
            "3、被保险人生存至75周岁，可获满期生存保险金" + F(paid) + "元。",
            QStringLiteral("4、每年可领取公司分红。")};
}

QStringList criticalIllness86(const ChartRowReader& row)
{
    const Currency sa = row.amount("curSA");
    // sa 100000 gives a critical illness benefit of 50000.0, a yearly annuity of 2000.0, and death
    // and maturity benefits of 100000.0.
    return {QStringLiteral("投保Fennick重疾健康保险计划，则保单生效后享有："),
            "1、合同生效180天后，若被保险人初次罹患重大疾病，可领取重大疾病保险金: " + F(sa * 0.5) + "元（" +
                F(sa) + "×50％）。",
            "2、被保险人自55周岁至69周岁生存，每年领取生存年金" + F(sa * 0.02) + "元（" + F(sa) + "×2％）。",
            "3、被保险人生存至70周岁，可获满期生存保险金" + F(sa) + "元。",
            "4、保障期内，被保险人身故，公司给付身故保险金" + F(sa) + "元。", QStringLiteral("5、每年可领取公司分红。")};
}

QStringList medical101(const ChartRowReader& row)
{
    // The cap on the two benefits together is the sum assured times 1000: curSA 50 prints 50000.0.
    return {QStringLiteral("投保终身医疗保险，则保单生效后享有："),
            QStringLiteral("1、保险期间内,因疾病或遭到意外伤害事故而需住院接受治疗,公司将给付住院补贴医疗保险金。"),
            QStringLiteral("2、保险期间内,因疾病或遭到意外伤害事故必须在医院接受手术治疗,公司给付手术补贴医疗保险金。"),
            "3、" + Q + "住院补贴医疗保险金" + Q + "和" + Q + "手术补贴医疗保险金" + Q + "的累积给付金额合计达到" +
                F(row.amount("curSA") * 1000) + "元,本公司对本合同应负的一切责任即告终止。"};
}

QStringList endowment102(const ChartRowReader& row)
{
    const Currency sa = row.amount("curSA");
    // The maturity benefit comes from CashValueAt70, formatted by C without rounding to one
    // decimal, not from the row; the rider benefits are 75% of the sum assured.
    return {QStringLiteral(" 投保Corbusa两全保险(分红型)，则保单生效后享有："),
            "1、满期生存保险金：年满70周岁后第一个保单周年日" + C(CashValueAt70) + "元",
            "2、普通身故保险金：合同生效日起1年后身故，至少 " + F(sa) + "元。每年有递增，直至70周岁。",
            "3、意外身故保险金：" + F(sa) + "元,直至70周岁。",
            "4、意外残疾保险金：最高可达:" + F(sa) + "元，直至70周岁。",
            QStringLiteral("5、每年更可领取公司分发的红利。"),
            QStringLiteral("6、每一位附加险被保险人，可获："),
            "  （1）意外身故保险金：" + F(sa * 0.75) + "元，最长至61周岁。",
            "  （2）意外残疾保险金：最高可达" + F(sa * 0.75) + "元，最长至61周岁。",
            QStringLiteral("7、倘若意外伤害事故发生时，主险被保险人或附加险被保险人的职业或工种按本公司职业和工种分类属于第四类职业和工种等级，本公司仅给付50％的意外残疾保险金。"),
            QStringLiteral("8、倘若因意外伤害事故而身故时，主险被保险人或附加险被保险人未满18岁，或者其职业或工种按本公司职业和工种分类属于第四类职业和工种等级，本公司金给付50％的意外身故保险金。")};
}

QStringList criticalIllness104()
{
    // Fixed text: no amount is read, so no row is passed.
    return {QStringLiteral("投保Tarquel重大疾病保险，则保单生效后享有："),
            QStringLiteral("1、保险期间内，且生效日九十天后,初次患上本合同所界定的任何一种重大疾病,且三十日后仍生存,公司给付重大疾病保险金。"),
            QStringLiteral("2、保险期间内，无论何种原因身故,公司给付身故保险金。"),
            QStringLiteral("3、保险期间内，且生效日九十天后,倘若被保险人在年满26周岁前初次患上本合同所界定的白血病,且三十日后仍生存，公司给付白血病额外保险金。")};
}

QStringList pension105(const ChartRowReader& row)
{
    // The yearly annuity is 10% of the sum assured; the death benefit before payments begin is
    // described, not computed.
    return {QStringLiteral("投保Wystan养老两全保险(分红型)，则保单生效后享有："),
            "1、年金给付开始日前身故，" + Q + "所交保险费" + Q + "以年复利5%累积至身故保单年度末的金额。",
            "2、年金给付开始起，每年领取年金" + F(row.amount("curSA") * 0.1) + "元，直至身故或年满80周岁。",
            QStringLiteral("3、年金给付开始后身故，领取所有未领取的年金。")};
}

QStringList union200(const ChartRowReader& row)
{
    // Product 200 keeps its amount in curBenefit1 and the factor of its cap in curBenefit2, a
    // plain number rather than a Currency, so number() reads it.
    const Currency b1 = row.amount("curBenefit1");
    return {QStringLiteral("投保Serelle综合保险，则保单生效后享有："), "1、身故保险金至少" + F(b1) + "元直至终身。",
            "2、生存保险金：每2年返还一次生存保险金" + F(b1 * 0.06) + "元（" + F(b1) +
                "×6％）），直至终身,可以选择以现金方式领取或以存放于公司累积生息。但公司不承诺保证,并不能理解为对未来的预期,"
                "实际按照同期中国人民银行公布的金融机构人民币存款基准利率的整存整取一年定期存款利率结算，该结算利率由公司于每年1月1日和7月1日各调整一次。",
            QStringLiteral("3、保险期间内,因疾病或遭到意外伤害事故而需住院接受治疗,公司给付住院补贴医疗保险金。"),
            QStringLiteral("4、保险期间内,因疾病或遭到意外伤害事故必须在医院接受手术治疗,公司给付手术补贴医疗保险金。"),
            "5、" + Q + "住院补贴医疗保险金" + Q + "和" + Q + "手术补贴医疗保险金" + Q + "的累积给付金额以" +
                F(row.number("curBenefit2") * 1000) + "元为限。"};
}

QStringList memoLines(std::int16_t productId, const ChartRowReader& row)
{
    // IDs that share a text fall through to one function; 71 and 100 share survival71 with their
    // own header and rate. An unlisted ID gives an empty list.
    switch (productId) {
    case 20:
    case 22:
        return annuity20(row);
    case 40:
        return termLife40(row);
    case 41:
    case 42:
        return wholeLife41(row);
    case 47:
    case 48:
        return endowment47(row);
    case 49:
        return incomeProtection49(row);
    case 61:
    case 64:
        return lifelongAnnuity61(row);
    case 66:
        return childrens66(row);
    case 70:
        return endowment70(row);
    case 71:
        return survival71(row, QStringLiteral("投保Pellawin两全保险，则保单生效后享有："), 0.06, QStringLiteral("6"));
    case 75:
        return medical75(row);
    case 84:
        return annuity84(row);
    case 86:
        return criticalIllness86(row);
    case 100:
        return survival71(row, QStringLiteral("投保Hestora两全保险，则保单生效后享有："), 0.1, QStringLiteral("10"));
    case 101:
        return medical101(row);
    case 102:
        return endowment102(row);
    case 104:
        return criticalIllness104();
    case 105:
        return pension105(row);
    case 200:
        return union200(row);
    default:
        return {};
    }
}

}  // namespace

QString GetBenefitChartMemo(std::int16_t productId)
{
    const ChartRowReader row;
    QString text;
    for (const QString& line : memoLines(productId, row)) {
        // Each line, the last one too, ends in CR LF.
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace corvane
