/*
 * Chooses, per product id, how the benefit table prints: a layout file, the SQL that reads its
 * rows, the pairs binding text boxes to fields, and an optional callback that adjusts captions or
 * shading on the loaded report. Bindings are assembled from a shared base set, a lookup of usual
 * box-to-field names, and extra pairs, in that order. Rows from tbBenefitTable are cut down by
 * GetBenefitTableFilter, which picks the policy years and ages shown, and are sorted by nYear; the
 * consumer-credit and product 24 layouts read their own tables unfiltered. Products with no layout
 * give nullopt.
 */
#include "document/benefit_table_layouts.h"

#include "platform/report/report_types.h"

#include <initializer_list>

namespace corvane {

namespace {

using Bindings = std::vector<std::pair<QString, QString>>;

// Text box names are "txt" + the field name without its type prefix, except
// where a layout names them otherwise.
std::pair<QString, QString> bind(const char* box, const char* field)
{
    return {QLatin1String(box), QLatin1String(field)};
}

Bindings baseSet()
{
    // Year, age and yearly premium, shared by the fromTable layouts built with with().
    return {bind("txtYear", "nYear"), bind("txtAge", "nAge"), bind("txtYearPremium", "curYearPremium")};
}

Bindings dividendSet()
{
    // The three curDividend fields and the three curSumDividend fields.
    return {bind("txtDividend1", "curDividend1"),       bind("txtDividend2", "curDividend2"),
            bind("txtDividend3", "curDividend3"),       bind("txtSumDividend1", "curSumDividend1"),
            bind("txtSumDividend2", "curSumDividend2"), bind("txtSumDividend3", "curSumDividend3")};
}

// The usual binding of a text box by name.
std::pair<QString, QString> usual(const char* box)
{
    // A linear scan with qstrcmp; a name not in the table comes back paired with an empty field
    // name, so usual("txtFoo") gives {"txtFoo", ""}.
    static const std::pair<const char*, const char*> kUsual[] = {
        {"txtTermPremium", "curTermPremium"}, {"txtDeathBenefit", "curDeathBenefit"},
        {"txtAnnuity", "curAnnuity"},         {"txtMaturityBenefit", "curMaturityBenefit"},
        {"txtCashValue", "curCashValue"},     {"txtSA", "curSA"},
    };
    for (const auto& [name, field] : kUsual) {
        if (qstrcmp(name, box) == 0) {
            return bind(name, field);
        }
    }
    return bind(box, "");
}

// Order is kept: first's pairs, then the usual pair of each named box in the order given, then
// more; for example, with(baseSet(), {"txtSA"}) gives four pairs ending in {txtSA, curSA}.
Bindings with(Bindings first, std::initializer_list<const char*> boxes, const Bindings& more = {})
{
    for (const char* box : boxes) {
        first.push_back(usual(box));
    }
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

void caption(report::Report& report, const char* label, const QString& text)
{
    report.label(QLatin1String(label)).setCaption(text);
}

QString tableQuery(std::int16_t productId)
{
    // Only the emptiness test uses the trimmed filter; the untrimmed text is what gets appended.
    // For product 105 the query becomes SELECT * FROM tbBenefitTable WHERE nYear<=80 followed by
    // ORDER BY nYear; an empty filter leaves out WHERE and reads every row.
    const QString filter = GetBenefitTableFilter(productId).trimmed();
    QString sql = QStringLiteral("SELECT * FROM tbBenefitTable");
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + GetBenefitTableFilter(productId);
    }
    // One row per policy year, in year order, whatever order they were stored in.
    return sql + QStringLiteral(" ORDER BY nYear");
}

// All four consumer-credit layouts read this table in year order, with no filter.
const QString kConsumerCreditQuery = QStringLiteral("SELECT * FROM tbBenefitTable_DE_LC ORDER BY nYear");

BenefitTableLayout consumerCredit(const char* file, bool cashValue, bool secondInsured)
{
    // Age binds from nAge1 into txtInsurantAge; the second insured's age and the cash value are
    // optional, so product 18, which has both, gets six pairs and product 7 gets four.
    Bindings b = {bind("txtYear", "nYear"), bind("txtInsurantAge", "nAge1"), bind("txtYearPremium", "curYearPremium"),
                  bind("txtDeathBenefit", "curDeathBenefit")};
    if (secondInsured) {
        b.push_back(bind("txtInsurant2Age", "nAge2"));
    }
    if (cashValue) {
        b.push_back(bind("txtCashValue", "curCashValue"));
    }
    return {QLatin1String(file), kConsumerCreditQuery, b, {}};
}

BenefitTableLayout fromTable(const char* file, std::int16_t productId, Bindings bindings,
                             std::function<void(report::Report&)> adjust = {})
{
    return {QLatin1String(file), tableQuery(productId), std::move(bindings), std::move(adjust)};
}

// Builds its own bindings rather than using with(): txtPremium shows curTermPremium and txtAnnuity
// shows curMaturityBenefit.
BenefitTableLayout twoProductLayout(std::int16_t productId, std::int16_t couponOption)
{
    Bindings b = {bind("txtYear", "nYear"),
                  bind("txtAge", "nAge"),
                  bind("txtPremium", "curTermPremium"),
                  bind("txtYearPremium", "curYearPremium"),
                  bind("txtAnnuity", "curMaturityBenefit"),
                  bind("txtCashValue", "curCashValue")};
    const Bindings dividends = dividendSet();
    b.insert(b.end(), dividends.begin(), dividends.end());
    // The callback copies couponOption, so it can run after this call returns; it shades five
    // boxes light grey and sets the coupon and header captions for options 1 and 2, with any other
    // value taking the default captions.
    auto adjust = [couponOption](report::Report& report) {
        for (const char* box : {"txtAge", "txtAnnuity", "txtDividend1", "txtDividend3", "txtSumDividend2"}) {
            report::TextBox& shaded = report.textBox(QLatin1String(box));
            shaded.setBackStyle(1);
            shaded.setBackColor(report::bgrColor(240, 240, 240));
        }
        switch (couponOption) {
        case 1:
            caption(report, "lblCoupon", QStringLiteral("累积生息"));
            caption(report, "lblSurrHeader", QStringLiteral("退保(现金价值+累积年金+累积红利)"));
            caption(report, "lblDeathHeader", QStringLiteral("身故(身故金+累积年金+累积红利)"));
            break;
        case 2:
            caption(report, "lblCoupon", QStringLiteral("累计领取"));
            caption(report, "lblSurrHeader", QStringLiteral("退保(现金价值+剩余累积年金+累积红利)"));
            caption(report, "lblDeathHeader", QStringLiteral("身故(身故金+剩余累积年金+累积红利)"));
            break;
        default:
            caption(report, "lblCoupon", QStringLiteral("累计领取"));
            caption(report, "lblSurrHeader", QStringLiteral("退保(现金价值+累积红利)"));
            caption(report, "lblDeathHeader", QStringLiteral("身故(身故金+累积红利)"));
            break;
        }
    };
    return fromTable("BenefitTable_DividendNoMaturityWithInterestRate_Duo.rpx", productId, b, adjust);
}

}  // namespace

QString GetBenefitTableFilter(std::int16_t productId)
{
    // Each filter keeps the first 20 policy years, then every fifth year, plus rows at certain
    // ages; for product 53, year 23 at age 50 is dropped and year 25 is kept. Products not listed
    // return empty text, so every row of tbBenefitTable prints, as for 40, 46, 49, 70 and 86.
    switch (productId) {
    case 3:
    case 16:
    case 20:
    case 22:
    case 84:
        return QStringLiteral("nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nYear=70 OR nAge<=18 OR nAge=60 OR nAge=75");
    case 41:
    case 42:
    case 61:
    case 64:
    case 71:
    case 73:
    case 75:
    case 100:
    case 101:
    case 200:
        // The OR list is bracketed so that "and nAge<>106" applies to every row; without the
        // brackets it would bind only to the last term, nAge=105.
        return QStringLiteral("(nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nYear=70 OR nYear=75 OR nYear=80 OR nYear=85 OR "
                              "nYear=90 OR nYear=95 OR nYear=100 OR nYear=105 OR nAge=105) and nAge<>106");
    case 47:
    case 48:
        return QStringLiteral("nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nAge=65");
    case 53:
        return QStringLiteral("nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nYear=70 OR nYear=75 OR nYear=80 OR nYear=85 OR "
                              "nYear=90 OR nYear=95 OR nYear=100 OR nYear=105 OR nAge=105");
    case 66:
        // Two literals are joined; the space before the closing quote keeps the second part's OR
        // from running into 85.
        return QStringLiteral("nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nYear=70 OR nYear=75 OR nYear=80 OR nYear=85 ") +
               QStringLiteral("OR nAge<=21 OR nAge=28 OR nAge=60 OR nAge=85");
    case 102:
        return QStringLiteral("nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nYear=70 OR nAge<=18 OR nAge=60 OR nAge=70");
    case 104:
        return QStringLiteral("nYear<=20 OR nYear=25 OR nYear=30 OR nYear=35 OR nYear=40 OR nYear=45 OR nYear=50 OR "
                              "nYear=55 OR nYear=60 OR nYear=65 OR nAge=70");
    case 105:
        // Product 105 keeps years 1 to 80; the trailing space is carried into the query.
        return QStringLiteral("nYear<=80 ");
    default:
        return QString();
    }
}

std::optional<BenefitTableLayout> benefitTableLayout(std::int16_t productId, bool duo, std::int16_t couponOption)
{
    const std::int16_t id = productId;
    // id is captured by value in the callbacks, which run later against the loaded report.
    switch (id) {
    case 24:
        // Product 24 reads its own table in nLine order, with no filter or callback.
        return BenefitTableLayout{QStringLiteral("BenefitTable_PAHCY.rpx"),
                                  QStringLiteral("SELECT * FROM tbBenefitTable_PAHCY ORDER BY nLine"),
                                  {bind("txtItem", "sItem"), bind("txtBaseBenefit", "curBaseBenefit"),
                                   bind("txtDBaseBenefit", "curDBaseBenefit"), bind("txtTBaseBenefit", "curTBaseBenefit"),
                                   bind("txtIA", "sIA")},
                                  {}};
    // The four consumer-credit layouts: 7 is single without cash value, 17 single with it, 8 has a
    // second insured without cash value, and 18 has both.
    case 7:
        return consumerCredit("BenefitTable_DE_LCS01.rpx", false, false);
    case 17:
        return consumerCredit("BenefitTable_DE_LCS02.rpx", true, false);
    case 8:
        return consumerCredit("BenefitTable_DE_LCJ01.rpx", false, true);
    case 18:
        return consumerCredit("BenefitTable_DE_LCJ02.rpx", true, true);
    case 3:
    case 16:
    case 20:
    case 22:
        return fromTable("BenefitTable_NoDividend.rpx", id,
                         with(baseSet(), {"txtDeathBenefit", "txtAnnuity", "txtMaturityBenefit", "txtCashValue"}),
                         [id](report::Report& r) {
                             if (id == 20 || id == 22) {
                                 caption(r, "lblAnnuity", QStringLiteral("累积生存\u200B保险金"));
                             }
                         });
    case 40:
    case 49:
        return fromTable("BenefitTable_NoDividendAnnuityMaturity.rpx", id,
                         with(baseSet(), {"txtDeathBenefit", "txtCashValue"}), [id](report::Report& r) {
                             if (id == 49) {
                                 caption(r, "lblDeathBenefit", QStringLiteral("身故保险金/月"));
                             }
                             // The memo label is hidden for both 40 and 49.
                             r.label(QStringLiteral("lblGFMemo")).setVisible(false);
                         });
    case 41:
    case 42:
        return fromTable("BenefitTable_DividendNoAnnuityMaturity.rpx", id,
                         with(baseSet(), {"txtTermPremium", "txtDeathBenefit", "txtCashValue"}, dividendSet()));
    case 46:
    case 61:
    case 64:
        return fromTable("BenefitTable_DividendNoMaturity.rpx", id,
                         with(baseSet(), {"txtDeathBenefit", "txtAnnuity", "txtCashValue"}, dividendSet()));
    case 47:
    case 48:
        return fromTable(
            "BenefitTable_DividendNoAnnuity.rpx", id,
            with(baseSet(), {"txtTermPremium", "txtDeathBenefit", "txtMaturityBenefit", "txtCashValue"}, dividendSet()));
    case 66:
    case 200:
        return fromTable("BenefitTable_DividendWithInterestRate.rpx", id,
                         with(baseSet(),
                              {"txtTermPremium", "txtDeathBenefit", "txtSA", "txtAnnuity", "txtMaturityBenefit",
                               "txtCashValue"},
                              dividendSet()),
                         [id](report::Report& r) {
                             if (id == 66) {
                                 caption(r, "lblMaturityBenefit", QStringLiteral("满期生存\u200B保险金"));
                             } else {
                                 caption(r, "lblMaturityBenefit", QStringLiteral("医疗保险\u200B金额"));
                                 // Product 200 also sets the group footer's height to 1000.
                                 r.section(QStringLiteral("gf")).setHeight(1000);
                             }
                         });
    case 70:
        return fromTable("BenefitTable_NoDividendAnnuity.rpx", id,
                         with(baseSet(), {"txtDeathBenefit", "txtMaturityBenefit", "txtCashValue"}));
    case 73:
    case 101:
        return fromTable("BenefitTable_NoDividendAnnuityMaturityCV.rpx", id,
                         with(baseSet(), {}, {bind("txtDeathBenefit", "curSA")}));
    case 75:
        return fromTable("BenefitTable_NoDividendMaturity.rpx", id,
                         with(baseSet(), {"txtDeathBenefit", "txtAnnuity", "txtCashValue"}), [](report::Report& r) {
                             caption(r, "lblDeathBenefit", QStringLiteral("保险金额"));
                             caption(r, "lblAnnuity", QStringLiteral("当年度每日\u200B住院医疗津贴"));
                         });
    case 71:
    case 84:
        // duo matters only for 71 and 84, and when set it gives both of them the two-product
        // layout.
        if (duo) {
            return twoProductLayout(id, couponOption);
        }
        if (id == 71) {
            return fromTable("BenefitTable_DividendNoMaturityWithInterestRate.rpx", id,
                             with(baseSet(),
                                  {"txtTermPremium", "txtDeathBenefit", "txtMaturityBenefit", "txtAnnuity",
                                   "txtCashValue"},
                                  dividendSet()));
        }
        // Product 84 without duo falls through to 86's layout; the callback changes captions only
        // for 86.
        [[fallthrough]];
    case 86:
        return fromTable("BenefitTable_Dividend.rpx", id,
                         with(baseSet(),
                              {"txtTermPremium", "txtDeathBenefit", "txtAnnuity", "txtMaturityBenefit", "txtCashValue"},
                              dividendSet()),
                         [id](report::Report& r) {
                             if (id == 86) {
                                 caption(r, "lblDeathBenefit", QStringLiteral("身故/满期保险金"));
                                 caption(r, "lblMaturityBenefit", QStringLiteral("重大疾病\u200B保险金"));
                             }
                         });
    case 100:
    case 102:
    case 105: {
        // All three products share the same bindings; only the file differs by id.
        const char* file = id == 100   ? "BenefitTable_DividendNoMaturityWithInterestRate.rpx"
                           : id == 102 ? "BenefitTable_DividendNoMaturityWithInterestRate_CBS.rpx"
                                       : "BenefitTable_DividendNoMaturityWithInterestRate_WYS.rpx";
        return fromTable(
            file, id,
            with(baseSet(), {"txtTermPremium", "txtDeathBenefit", "txtMaturityBenefit", "txtAnnuity", "txtCashValue"},
                 dividendSet()));
    }
    case 104:
        // Only the first dividend column is bound.
        return fromTable("BenefitTable_NoDividendMaturity_TQL01.rpx", id,
                         with(baseSet(), {"txtMaturityBenefit", "txtDeathBenefit", "txtCashValue"},
                              {bind("txtDividend1", "curDividend1")}));
    default:
        // Unlisted products, such as 1, have no benefit table.
        return std::nullopt;
    }
}

}  // namespace corvane
