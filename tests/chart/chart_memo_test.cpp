// The summary text of every product with a text, from a chart row written by
// hand, against the whole expected text.
#include "chart/benefit_chart_memo.h"
#include "core/connections.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

// An empty int optional that also converts to an empty std::optional<double>, so one name can
// stand for any column a case leaves out, the amount columns included.
const std::optional<int> none;

// One tbBenefitChart row as write() inserts it, with the fields in the insert's column order.
struct Row {
    // Every column after nAge1 defaults to empty, so a case gives only the leading columns its
    // text reads and leaves the rest empty. For example {30, 60, none, 12345.67} fills nAge1,
    // nAge2 and curSA.
    Row(int age1, std::optional<int> age2 = {}, std::optional<int> payingTerm = {}, std::optional<double> sa = {},
        std::optional<double> deathBenefit = {}, std::optional<double> benefit1 = {},
        std::optional<double> benefit2 = {})
        : nAge1(age1), nAge2(age2), nPayingTerm(payingTerm), curSA(sa), curDeathBenefit(deathBenefit),
          curBenefit1(benefit1), curBenefit2(benefit2)
    {
    }
    // The one column with no empty state: every row that write() inserts has an nAge1.
    int nAge1;
    std::optional<int> nAge2, nPayingTerm;
    std::optional<double> curSA, curDeathBenefit, curBenefit1, curBenefit2;
};

class ChartMemo : public ::testing::Test {
protected:
    // Opens Invest.db in the temporary folder through the shared InvestConnection. Each test
    // writes its rows through this connection before it calls GetBenefitChartMemo.
    void SetUp() override
    {
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(folder.databaseFile(QStringLiteral("Invest.db")), QString());
    }
    // Drops the connection in TearDown, which runs before the member folder is destroyed, so the
    // database is released while its folder still exists.
    void TearDown() override { InvestConnection.reset(); }

    // Turns an empty optional into a default-constructed Value, which the insert binds for an
    // empty column. There is one overload per optional type the row holds.
    static Value opt(const std::optional<int>& v) { return v ? Value(*v) : Value(); }
    static Value opt(const std::optional<double>& v) { return v ? Value(*v) : Value(); }

    // Replaces the whole table with this one row, so the memo reads the row of the current case
    // and no earlier one.
    void write(const Row& r)
    {
        // Without this delete, the rows of earlier cases in the loop would stay in the table
        // beside the new one.
        InvestConnection->execute(QStringLiteral("DELETE FROM tbBenefitChart"));
        InvestConnection->execute(
            QStringLiteral("INSERT INTO tbBenefitChart (nAge1, nAge2, nPayingTerm, curSA, curDeathBenefit, curBenefit1, "
                           "curBenefit2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {Value(r.nAge1), opt(r.nAge2), opt(r.nPayingTerm), opt(r.curSA), opt(r.curDeathBenefit),
             opt(r.curBenefit1), opt(r.curBenefit2)});
    }

    // The temporary program folder that holds the Invest.db opened in SetUp. As a member it is
    // built before SetUp runs.
    test::TempProgramFolder folder;
};

// Lines joined with CR LF after each, the last one included.
QString lines(std::initializer_list<const char*> list)
{
    // An empty list gives an empty text. Any other list ends in CR LF, because each line gets its
    // own terminator.
    QString text;
    for (const char* line : list) {
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    }
    return text;
}

// A product id and the row written for it, with the whole memo text expected back. The id is
// narrowed to std::int16_t at the call.
struct MemoCase {
    int id;
    Row row;
    QString expected;
};

TEST_F(ChartMemo, EveryProductsTextWithItsAmounts)
{
    // The line that follows items 1 to 4 of product 66. It is held once, so the case can repeat it
    // between items.
    const char* choice = "   可以选择以现金方式领取或存放于公司累积生息。";
    // Initializers give columns in Row's order: nAge1, nAge2, nPayingTerm, curSA, curDeathBenefit,
    // curBenefit1, curBenefit2. Product 66 leaves curSA empty and reads curDeathBenefit and
    // curBenefit1. Products 75 and 200 read curBenefit1, and product 200 also reads curBenefit2.
    const MemoCase cases[] = {
        {20, {30, none, none, 10000.0},
         lines({"投保Quorra人生年金保险，则保单生效后享有：",
                "1、生存保险金：在被保险人年满60周岁后开始给付生存年金，首年为1200.0元，以后每年领取的保险金以单利5%递增，直至74岁截止。",
                "2、身故保险金：10000.0元或保单现金价值的较高值。",
                "3、满期生存保险金：75周岁75周岁后的第一个\"保险合同周年日\"领取10000.0元。"})},
        {40, {30, 60, none, 12345.67},
         lines({"投保Dunmore定期寿险，则保单生效后享有：", "   若30岁至60岁身故，领取身故保险金12345.7元。"})},
        {42, {40, 60, none, 0.0},
         lines({"投保Dunmore终身寿险（分红型），则保单生效后享有：", "1、身故保险金0.0元直至终身。",
                "2、同时每年更可领取公司分发的红利。"})},
        {48, {30, 45, none, 50000.0},
         lines({"投保Lorvane两全（分红）保险，则保单生效后享有：", "1、可获取满期生存保险金50000.0元。",
                "2、保险期间身故，可获得身故保险金50000.0元。", "3、每年可参与公司红利分配。"})},
        {49, {30, 50, none, 3000.0},
         lines({"投保收入保障定期寿险，则保单生效后享有：", "1、身故保险金：\"身故确定日\"起每月3000.0元保险金的给付。",
                "2、未满期保险费：按剩余足月数比例退还最后一期已交保险费。"})},
        {64, {50, 60, none, 8000.0},
         lines({"投保Oberin终身年金保险（分红型），则保单生效后享有：", "1、如果50岁至60岁身故，领取身故保险金。",
                "2、保证年金领取期：20年。", "3、生存保险金：从60岁开始，每年领取生存金8000.0元直至终身。",
                "4、同时每年可领取公司分发的红利。"})},
        {66, {5, none, none, none, 12345.67, 10000.0},
         [&] {
             // Built by an immediately called lambda so that choice can be interleaved. For 10000
             // in curBenefit1, the text shows 10% as 1000.0, 40% as 4000.0 and 20000.0 at age 60.
             return lines({"投保Nubrette少儿保险计划（分红型），则保单生效后享有：",
                           "1、被保险人自15周岁至17周岁生存，每年领取生存保险金1000.0元（10000.0×10%）。", choice,
                           "2、被保险人自18周岁至21周岁生存，每年领取生存保险金4000.0元（10000.0×40%）。", choice,
                           "3、被保险人生存至28周岁，可获生存保险金10000.0元。", choice,
                           "4、被保险人生存至60周岁，可获生存保险金20000.0元。", choice,
                           "5、被保险人生存至85周岁，可获满期生存保险金10000.0元。",
                           "6、保障期内，被保险人身故，公司给付身故保险金最高为12300.0元。"});
         }()},
        {70, {30, 50, none, 100000.0},
         lines({"投保Pemberly两全保险，则保单生效后享有：", "1、保险期间内，享有身故保险金100000.0元。",
                "2、保险期间内，享有全残保险金100000.0元。", "3、满期生存保险金=已缴保险费总额。"})},
        {71, {30, 50, none, 100000.0},
         lines({"投保Pellawin两全保险，则保单生效后享有：", "1、身故保险金至少100000.0元直至终身。",
                "2、生存保险金：每2年返还一次生存保险金6000.0元（100000.0×6％）），直至终身，可以选择以现金方式领取或以存放于公司的假设年利率累积生息。但公司不承诺保证,并不能理解为对未来的预期,实际按照同期中国人民银行公布的金融机构人民币存款基准利率的整存整取一年定期存款利率结算，该结算利率由公司于每年1月1日和7月1日各调整一次.",
                "3、每年更可领取公司分发的红利。"})},
        {75, {30, 50, none, none, none, 200000.0},
         lines({"投保Velmora终身医疗保险计划，则保单生效后享有：",
                "1、保险期间内，因疾病或遭到意外伤害事故而需住院接受治疗,公司给付住院补贴医疗保险金。",
                "2、保险期间内，因疾病或遭到意外伤害事故必须在医院接受手术治疗，公司给付手术补贴医疗保险金。",
                "3、保险期间内，因疾病或遭到意外伤害事故必须入住重症监护病房，公司给付重症监护病房补贴。",
                "4、保险期间内，因初次患重大疾病接受治疗，公司给付重大疾病保险金。",
                "5、保险期间内，因疾病或意外伤害身故，公司给付身故保险金。",
                "6、一旦承保，立即享有200000.0元的保险保障，即住院补贴医疗保险金、手术补贴医疗保险金、重症监护病房补贴、重大疾病保险金、身故保险金累计为200000.0元。"})},
        // The maturity amount is the sum assured for each paying year (10000 x 5).
        {84, {60, 64, 5, 10000.0},
         lines({"投保Galdor年金保险（分红型），则保单生效后享有：",
                "1、合同生效60天及被保险人年满61周岁前各合同周年日领取年金500.0元（10000.0×5×1％））",
                "2、合同生效日二年内非因意外伤害事故身故，公司给付身故保险金等于所交保费（不计利息）；",
                "   合同生效日二年内因意外伤害事故身故或合同生效起二年后身故，公司最高给付身故保险金55000.0元（10000.0×5×110％））。",
                "3、被保险人生存至75周岁，可获满期生存保险金50000.0元。", "4、每年可领取公司分红。"})},
        {86, {3, 55, none, 100000.0},
         lines({"投保Fennick重疾健康保险计划，则保单生效后享有：",
                "1、合同生效180天后，若被保险人初次罹患重大疾病，可领取重大疾病保险金: 50000.0元（100000.0×50％）。",
                "2、被保险人自55周岁至69周岁生存，每年领取生存年金2000.0元（100000.0×2％）。",
                "3、被保险人生存至70周岁，可获满期生存保险金100000.0元。",
                "4、保障期内，被保险人身故，公司给付身故保险金100000.0元。", "5、每年可领取公司分红。"})},
        {100, {0, 20, none, 100000.0},
         lines({"投保Hestora两全保险，则保单生效后享有：", "1、身故保险金至少100000.0元直至终身。",
                "2、生存保险金：每2年返还一次生存保险金10000.0元（100000.0×10％）），直至终身，可以选择以现金方式领取或以存放于公司的假设年利率累积生息。但公司不承诺保证,并不能理解为对未来的预期,实际按照同期中国人民银行公布的金融机构人民币存款基准利率的整存整取一年定期存款利率结算，该结算利率由公司于每年1月1日和7月1日各调整一次.",
                "3、每年更可领取公司分发的红利。"})},
        {101, {30, 40, none, 150.0},
         lines({"投保终身医疗保险，则保单生效后享有：",
                "1、保险期间内,因疾病或遭到意外伤害事故而需住院接受治疗,公司将给付住院补贴医疗保险金。",
                "2、保险期间内,因疾病或遭到意外伤害事故必须在医院接受手术治疗,公司给付手术补贴医疗保险金。",
                "3、\"住院补贴医疗保险金\"和\"手术补贴医疗保险金\"的累积给付金额合计达到150000.0元,本公司对本合同应负的一切责任即告终止。"})},
        {104, {30, 50, none, 100000.0},
         lines({"投保Tarquel重大疾病保险，则保单生效后享有：",
                "1、保险期间内，且生效日九十天后,初次患上本合同所界定的任何一种重大疾病,且三十日后仍生存,公司给付重大疾病保险金。",
                "2、保险期间内，无论何种原因身故,公司给付身故保险金。",
                "3、保险期间内，且生效日九十天后,倘若被保险人在年满26周岁前初次患上本合同所界定的白血病,且三十日后仍生存，公司给付白血病额外保险金。"})},
        {105, {30, 50, none, 12345.0},
         lines({"投保Wystan养老两全保险(分红型)，则保单生效后享有：",
                "1、年金给付开始日前身故，\"所交保险费\"以年复利5%累积至身故保单年度末的金额。",
                "2、年金给付开始起，每年领取年金1234.5元，直至身故或年满80周岁。",
                "3、年金给付开始后身故，领取所有未领取的年金。"})},
        {200, {30, 50, none, none, none, 100000.0, 200.0},
         lines({"投保Serelle综合保险，则保单生效后享有：", "1、身故保险金至少100000.0元直至终身。",
                "2、生存保险金：每2年返还一次生存保险金6000.0元（100000.0×6％）），直至终身,可以选择以现金方式领取或以存放于公司累积生息。但公司不承诺保证,并不能理解为对未来的预期,实际按照同期中国人民银行公布的金融机构人民币存款基准利率的整存整取一年定期存款利率结算，该结算利率由公司于每年1月1日和7月1日各调整一次。",
                "3、保险期间内,因疾病或遭到意外伤害事故而需住院接受治疗,公司给付住院补贴医疗保险金。",
                "4、保险期间内,因疾病或遭到意外伤害事故必须在医院接受手术治疗,公司给付手术补贴医疗保险金。",
                "5、\"住院补贴医疗保险金\"和\"手术补贴医疗保险金\"的累积给付金额以200000.0元为限。"})},
    };
    // Each case overwrites the single row before its memo is read, so the cases share one table
    // without seeing each other.
    for (const MemoCase& c : cases) {
        write(c.row);
        // The id is cast to std::int16_t for GetBenefitChartMemo. The streamed id names the
        // failing product.
        EXPECT_EQ(GetBenefitChartMemo(static_cast<std::int16_t>(c.id)), c.expected) << "product " << c.id;
    }
}

// The first line of product 102 shows the global CashValueAt70 rather than a table column. The
// rest of the text reads curSA.
TEST_F(ChartMemo, Product102ShowsTheCashValueAt70WithItsOwnDecimals)
{
    // Only nAge1 and curSA are filled; the 100000.0 sum assured is what item 2 and the accidental
    // benefit quote below.
    write({0, none, none, 100000.0});
    // CashValueAt70 is global; it is saved here and put back at the end, so later tests see the
    // value they started with.
    const Currency saved = CashValueAt70;
    // Line index 1 with CR LF as separator is the text's second line, the one after the heading.
    const auto firstLine = [] { return GetBenefitChartMemo(102).section(QStringLiteral("\r\n"), 1, 1); };
    // The expected texts imply ten thousand ticks to a unit. 123456000 ticks shows as 12345.6 with
    // its trailing zeros dropped, a whole 12345 shows with no point, and 123450001 keeps all four
    // decimals.
    CashValueAt70 = Currency::fromTicks(123456000);
    EXPECT_EQ(firstLine(), QStringLiteral("1、满期生存保险金：年满70周岁后第一个保单周年日12345.6元"));
    CashValueAt70 = Currency(12345);
    EXPECT_EQ(firstLine(), QStringLiteral("1、满期生存保险金：年满70周岁后第一个保单周年日12345元"));
    CashValueAt70 = Currency::fromTicks(123450001);
    EXPECT_EQ(firstLine(), QStringLiteral("1、满期生存保险金：年满70周岁后第一个保单周年日12345.0001元"));

    // The remaining lines are checked by their start, two inner lines and the end rather than as a
    // whole.
    const QString text = GetBenefitChartMemo(102);
    // The heading of this product starts with a space, unlike the texts in the table above.
    EXPECT_TRUE(text.startsWith(QStringLiteral(" 投保Corbusa两全保险(分红型)，则保单生效后享有：\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n2、普通身故保险金：合同生效日起1年后身故，至少 100000.0元。每年有递增，直至70周岁。\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  （1）意外身故保险金：75000.0元，最长至61周岁。\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("本公司金给付50％的意外身故保险金。\r\n")));
    // Since every line ends in CR LF, eleven terminators mean eleven lines.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 11);
    CashValueAt70 = saved;
}

// A row is present, yet products without a text return an empty QString rather than an error.
TEST_F(ChartMemo, ProductsWithoutATextAndMissingRows)
{
    write({30, 50, none, 100000.0});
    for (const std::int16_t id : {3, 7, 16, 17, 24, 107}) {
        EXPECT_EQ(GetBenefitChartMemo(id), QString()) << id;
    }
    // An empty column the text needs, and an empty table, are the database's errors.
    write({30, none, none, 100000.0});
    // Product 40 quotes nAge2, which this row leaves empty, so the memo throws.
    EXPECT_THROW(GetBenefitChartMemo(40), Error);
    // With the table empty there is no row at all, and the error must be NoCurrentRecord
    // specifically. The try block lets the test check its number.
    InvestConnection->execute(QStringLiteral("DELETE FROM tbBenefitChart"));
    try {
        GetBenefitChartMemo(71);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    }
    // 104 reads no column.
    EXPECT_FALSE(GetBenefitChartMemo(104).isEmpty());
}

}  // namespace
}  // namespace corvane
