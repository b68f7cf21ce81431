// The main-plan lists of frmGeneral: products by age, frequencies and paying
// terms per product, the fourth list of products 105 and 107, the row
// layout, the plan's term codes and the reactions to leaving the lists.
#include "general_form_fixture.h"

#include "core/term_texts.h"
#include "rating/plan_rules.h"
#include "special_forms/product_info_rows.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvane::test {
namespace {

using ProductLists = GeneralFormTest;

// Reads each entry's item data as an int and sorts the result ascending, so the checks below
// ignore the order the list shows; an empty list gives an empty QList.
QList<int> offeredIDs(const QComboBox* list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i) ids << list->itemData(i).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// One step of the entry-age sweep: the insured's age and gender code, the product IDs that must be
// offered and those that must not. Both lists are partial checks, not the whole offer.
struct AgeBand {
    int age;
    int gender;
    QList<int> includes;
    QList<int> excludes;
};

TEST_F(ProductLists, OfferProductsByEntryAge)
{
    openForm();
    // The bands are entered one after another on the same form, each enterInsured replacing the
    // previous insured, so the list is refilled at every step.
    const AgeBand bands[] = {
        {0, 1, {3, 24, 66, 75, 86, 104, 107}, {7, 20, 40, 70, 105}},
        {12, 0, {66, 48}, {105, 70}},
        {13, 0, {48}, {66}},
        {18, 0, {7, 20, 40, 70, 105}, {66}},
        {45, 1, {70, 48, 86}, {}},
        {46, 0, {48}, {70}},
        {56, 0, {3, 104}, {48, 49, 86, 20}},
        {61, 0, {42, 61, 64}, {3, 24, 104, 107}},
        {66, 0, {61, 64}, {42}},
        {71, 0, {}, {61, 64}},
    };
    for (const AgeBand& band : bands) {
        enterInsured(band.gender, dobForAge(band.age));
        const QList<int> ids = offeredIDs(ui().cmbProduct);
        for (const int id : band.includes) EXPECT_TRUE(ids.contains(id)) << "age " << band.age << " lacks " << id;
        for (const int id : band.excludes) EXPECT_FALSE(ids.contains(id)) << "age " << band.age << " offers " << id;
        // Refilling the product list leaves no product chosen.
        EXPECT_EQ(ui().cmbProduct->currentIndex(), -1);
        // Sorted by the entries' texts.
        QStringList texts = entries(ui().cmbProduct);
        // The copy is sorted with QString's operator<, so the form must order its entries by the
        // same comparison for the two lists to match.
        QStringList sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(texts, sorted);
    }
    // The last band, age 71, is still entered here, so at that age no product at all may be
    // offered.
    EXPECT_EQ(offeredIDs(ui().cmbProduct), QList<int>());
}

// The product information window states, for every general product, the
// youngest and oldest insured the form takes, for each gender: at the stated
// ages the product is offered and chosen without a word, a year beyond them
// it is not offered or is refused.
TEST_F(ProductLists, TakeTheAgesTheProductInformationStates)
{
    openForm();
    // captured(2) is empty when the day clause is absent, and toInt then gives 0. The second
    // pattern holds a separate oldest age per gender, read as captured(1) for gender 0 and
    // captured(2) for gender 1.
    const QRegularExpression years(QStringLiteral("^(\\d+) 岁(?:（(\\d+) 天）)?$"));
    const QRegularExpression byGender(QStringLiteral("^男：(\\d+)岁；女：(\\d+)岁$"));
    int rows = 0;
    for (const QStringList& row : GetProductInfoRows()) {
        // Rows of other product kinds are skipped.
        if (row[3] != QStringLiteral("通用型产品")) {
            continue;
        }
        ++rows;
        SCOPED_TRACE(row.join(u'|').toStdString());
        const auto product = std::find_if(GeneralProducts().begin(), GeneralProducts().end(),
                                           [&](const auto& p) { return p->DisplayName == row[0]; });
        // A row naming a product that GeneralProducts does not hold fails the test here.
        ASSERT_NE(product, GeneralProducts().end());
        const std::int16_t id = (*product)->ID;
        const QRegularExpressionMatch youngest = years.match(row[1]);
        ASSERT_TRUE(youngest.hasMatch());
        const QRegularExpressionMatch oldestOfBoth = years.match(row[2]);
        const QRegularExpressionMatch oldestByGender = byGender.match(row[2]);
        ASSERT_TRUE(oldestOfBoth.hasMatch() || oldestByGender.hasMatch());
        for (const int gender : {0, 1}) {
            SCOPED_TRACE(gender == 0 ? "男" : "女");
            // A single oldest age applies to both genders when the first pattern matched;
            // otherwise each gender's own figure is used, hence gender + 1.
            const int oldest =
                oldestOfBoth.hasMatch() ? oldestOfBoth.captured(1).toInt() : oldestByGender.captured(gender + 1).toInt();
            // The youngest by age, or by days (the day of birth counts as the first).
            const int minimum = youngest.captured(1).toInt();
            // 0 when the youngest age is given in years only.
            const int days = youngest.captured(2).toInt();
            // With a day count, birth is 1 - days days from today; for example 30 days gives a
            // birth date 29 days back, and counting the birth day as the first makes 30. Otherwise
            // the youngest is exactly the minimum age in years.
            const QString youngestDOB =
                days > 0 ? kFormToday.addDays(1 - days).toString(Qt::ISODate) : dobForAge(minimum);
            // The too-young date is one day later than the youngest, for example 28 days back for
            // 30 days. With a minimum of 0 years and no days there is nothing younger, so the
            // string stays empty.
            const QString tooYoungDOB = days > 0   ? kFormToday.addDays(2 - days).toString(Qt::ISODate)
                                        : minimum > 0 ? dobForAge(minimum - 1)
                                                      : QString();
            // At both limits the product must be chosen and no message may appear.
            for (const QString& dob : {youngestDOB, dobForAge(oldest)}) {
                SCOPED_TRACE(dob.toStdString());
                enterInsured(gender, dob);
                // Cleared before each choice so that only this choice's messages are counted.
                messages.clear();
                chooseProduct(id);
                EXPECT_EQ(ui().cmbProduct->currentData().toInt(), id);
                EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
            }
            // Beyond each limit the product is either missing from the list or, if it is still
            // offered, choosing it must produce exactly one message and leave no product selected.
            for (const QString& dob : {tooYoungDOB, dobForAge(oldest + 1)}) {
                if (dob.isEmpty()) {
                    continue;
                }
                SCOPED_TRACE(dob.toStdString());
                enterInsured(gender, dob);
                messages.clear();
                // Answers No to a question about the days, if one is asked, so the product is not
                // taken; a plain refusal also counts as the one message.
                messages.scriptAnswer(MsgResult::No);  // not chosen when asked about the days
                if (ui().cmbProduct->findData(id) >= 0) {
                    chooseProduct(id);
                    EXPECT_EQ(messages.texts().size(), 1) << "neither refused nor asked";
                    EXPECT_EQ(ui().cmbProduct->currentIndex(), -1);
                }
            }
        }
    }
    EXPECT_EQ(rows, static_cast<int>(GeneralProducts().size()));
}

TEST_F(ProductLists, StayEmptyWithoutGenderOrDate)
{
    openForm();
    type(ui().txtInsurantDOB, dobForAge(30));
    // The date is typed while no gender is chosen yet; the list fills only once gender 0 is
    // picked.
    EXPECT_EQ(ui().cmbProduct->count(), 0);  // no gender yet
    choose(ui().cmbInsurantGender, 0);
    EXPECT_GT(ui().cmbProduct->count(), 0);
}

TEST_F(ProductLists, SingleFrequencyAndTermAreChosenAtOnce)
{
    openForm();
    enterInsured(0, dobForAge(30));
    // With a single frequency and a single term, both are selected as soon as the product is
    // chosen.
    chooseProduct(102);  // yearly only, one paying term
    EXPECT_EQ(entries(ui().cmbPremFreq), QStringList({"年交"}));
    EXPECT_EQ(ui().cmbPremFreq->currentIndex(), 0);
    EXPECT_EQ(ui().cmbPayingTerm->count(), 1);
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), 0);

    chooseProduct(3);  // four frequencies, many terms: nothing chosen
    EXPECT_EQ(entries(ui().cmbPremFreq), QStringList({"年交", "半年交", "季交", "月交"}));
    EXPECT_EQ(codes(ui().cmbPremFreq), QList<int>({1, 2, 4, 12}));
    EXPECT_EQ(ui().cmbPremFreq->currentIndex(), -1);
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), -1);
    QList<int> allowed;
    // The term codes must follow GetAllowedPayingTerms for product 3 at age 30, in that order.
    for (const std::int16_t code : GetAllowedPayingTerms(3, 30)) allowed << code;
    EXPECT_EQ(codes(ui().cmbPayingTerm), allowed);
    EXPECT_EQ(ui().cmbPayingTerm->itemText(0), "5 年");
    EXPECT_TRUE(entries(ui().cmbPayingTerm).contains("至60周岁"));
    EXPECT_EQ(ui().lblPayingTerm->text(), "缴费期限");
}

TEST_F(ProductLists, EveryOfferedProductListsItsFrequenciesAndTerms)
{
    openForm();
    enterInsured(1, dobForAge(30));
    // Gender 1 at age 30. The assertion keeps the loop from passing on an almost empty offer.
    const QList<int> ids = offeredIDs(ui().cmbProduct);
    ASSERT_GT(ids.size(), 20);
    for (const int id : ids) {
        chooseProduct(static_cast<std::int16_t>(id));
        const Product* product = GetProductByID(static_cast<std::int16_t>(id));
        QList<int> freqs;
        QStringList freqTexts;
        // Expected frequencies come from the product's PremFreq in stored order, with their texts
        // from GetPremFreqText.
        for (const std::int16_t code : product->PremFreq) {
            freqs << code;
            freqTexts << GetPremFreqText(code);
        }
        EXPECT_EQ(codes(ui().cmbPremFreq), freqs) << id;
        EXPECT_EQ(entries(ui().cmbPremFreq), freqTexts) << id;
        QList<int> terms;
        QStringList termTexts;
        // Two products differ from the rule: 24 has the single term code 0 with its own text, and
        // 105 shows no terms at all.
        if (id == 24) {
            terms << 0;
            termTexts << QStringLiteral("一年");
        } else if (id != 105) {  // 105 waits for its annuity age
            for (const std::int16_t code : GetAllowedPayingTerms(product->ID, 30)) {
                terms << code;
                termTexts << GetTermText(code);
            }
        }
        EXPECT_EQ(codes(ui().cmbPayingTerm), terms) << id;
        EXPECT_EQ(entries(ui().cmbPayingTerm), termTexts) << id;
        // A list is auto-selected at index 0 exactly when it has one entry; otherwise nothing is
        // chosen.
        EXPECT_EQ(ui().cmbPremFreq->currentIndex(), freqs.size() == 1 ? 0 : -1) << id;
        EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), terms.size() == 1 ? 0 : -1) << id;
        // Each product choice resets the amount to "0".
        EXPECT_EQ(ui().txtSA->text(), "0") << id;
    }
}

TEST_F(ProductLists, PersonalAccidentPlanDisablesItsAmountsUntilAnotherProduct)
{
    openForm();
    enterInsured(0, dobForAge(30));
    chooseProduct(24);
    EXPECT_FALSE(ui().cmbPremFreq->isEnabled());
    EXPECT_EQ(ui().cmbPremFreq->currentText(), "年交");
    EXPECT_EQ(entries(ui().cmbPayingTerm), QStringList({"一年"}));
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), 0);
    for (QWidget* w : {static_cast<QWidget*>(ui().txtSA), static_cast<QWidget*>(ui().cmbPayingTerm),
                       static_cast<QWidget*>(ui().txtYearlyPremium), static_cast<QWidget*>(ui().lblFirstTermPremium)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    // The -99 sentinels show whether GetTerms writes. Product 24 reports cover and paying 1,
    // although its only list entry carries code 0.
    std::int16_t cover = -99, paying = -99;
    form().GetTerms(cover, paying);
    EXPECT_EQ(cover, 1);
    EXPECT_EQ(paying, 1);

    // Choosing another product enables the fields again and switches the term caption.
    chooseProduct(64);
    EXPECT_TRUE(ui().txtSA->isEnabled());
    EXPECT_TRUE(ui().txtYearlyPremium->isEnabled());
    EXPECT_TRUE(ui().cmbPremFreq->isEnabled());
    EXPECT_EQ(ui().lblPayingTerm->text(), "年金给付开始期");
}

TEST_F(ProductLists, CaptionsAndAmountBoxByProduct)
{
    openForm();
    enterInsured(0, dobForAge(30));
    // Per product: the expected term caption, the amount caption, and the left edge of the amount
    // box, which moves right for product 101's longer caption.
    struct Case {
        std::int16_t id;
        const char* termCaption;
        const char* saCaption;
        int saLeft;
    };
    for (const Case c : {Case{48, "保障期限", "保额", 64}, Case{16, "中期生存保险金领取期", "保额", 64},
                         Case{101, "缴费期限", "每日住院医疗津贴", 120}, Case{3, "缴费期限", "保额", 64}}) {
        chooseProduct(c.id);
        EXPECT_EQ(ui().lblPayingTerm->text(), QString::fromUtf8(c.termCaption)) << c.id;
        EXPECT_EQ(ui().lblSA->text(), QString::fromUtf8(c.saCaption)) << c.id;
        EXPECT_EQ(ui().txtSA->x(), c.saLeft) << c.id;
        // The caption stands clear of its neighbours.
        EXPECT_LE(ui().lblPayingTerm->geometry().right(), ui().cmbPayingTerm->x()) << c.id;
        EXPECT_GE(ui().lblPayingTerm->x(), ui().cmbPremFreq->geometry().right()) << c.id;
        EXPECT_LE(ui().lblSA->geometry().right(), ui().txtSA->x()) << c.id;
    }
}

TEST_F(ProductLists, AnnuityAgesOfProduct105ByGender)
{
    openForm();
    // A complete product-3 plan with an amount on screen, which choosing 105 must clear back to
    // "0".
    preparePlan(3, 45);  // a plan on screen that choosing 105 must clear
    type(ui().txtSA, QStringLiteral("100000"));
    chooseProduct(105);
    EXPECT_EQ(ui().txtSA->text(), "0");
    // Products 105 and 107 share the LblWYSAnnuity caption; 105 shows the annuity-age list and
    // hides the cover-period list.
    EXPECT_TRUE(ui().CmbAnn_Age->isVisible());
    EXPECT_FALSE(ui().Cmb_SecurityPer->isVisible());
    EXPECT_EQ(ui().LblWYSAnnuity->text(), "年金领取年龄");
    // A man of 45 is offered both annuity ages, and neither is chosen.
    EXPECT_EQ(entries(ui().CmbAnn_Age), QStringList({"60", "65"}));
    EXPECT_EQ(ui().CmbAnn_Age->currentIndex(), -1);
    EXPECT_EQ(ui().cmbPayingTerm->count(), 0);  // none until an annuity age is chosen
    EXPECT_LE(ui().CmbAnn_Age->geometry().right(), ui().lblPremFreq->x());
    EXPECT_LE(ui().cmbPremFreq->geometry().right(), ui().lblPayingTerm->x());

    choose(ui().CmbAnn_Age, QStringLiteral("60"));
    // The term list is built from the chosen annuity age.
    EXPECT_EQ(codes(ui().cmbPayingTerm), QList<int>({5, 10, 15}));  // 45 + 20 > 60

    // Chosen again after another product: the old annuity age leaves no terms behind.
    chooseProduct(3);
    // Coming back to 105 clears the annuity age, so the terms stay empty until a new age is
    // chosen.
    chooseProduct(105);
    EXPECT_EQ(ui().CmbAnn_Age->currentText(), "");
    EXPECT_EQ(ui().cmbPayingTerm->count(), 0);

    // A woman of 50 is offered a single annuity age and is not refused.
    enterInsured(1, dobForAge(50));
    chooseProduct(105);
    EXPECT_EQ(entries(ui().CmbAnn_Age), QStringList({"55"}));
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(ProductLists, Product105RefusedForTheAgeResetsThePlan)
{
    openForm();
    enterInsured(1, dobForAge(52));
    // A woman of 52 gets one message, and the form clears the insured's age and date, empties the
    // lists and hides the annuity list.
    chooseProduct(105);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "被保险人年龄 超出女性投保年龄");
    EXPECT_EQ(messages.entries()[0].title, ApplicationTitle);
    EXPECT_EQ(ui().txtInsurantAge->text(), "0");
    EXPECT_EQ(ui().txtInsurantDOB->text(), "");
    EXPECT_EQ(ui().cmbProduct->count(), 0);
    EXPECT_EQ(ui().cmbPremFreq->count(), 0);
    EXPECT_FALSE(ui().CmbAnn_Age->isVisible());

    messages.clear();
    // The refusal reset the form, so a new insured is entered from scratch.
    enterInsured(0, dobForAge(60));  // a man of 60 may still choose 65
    chooseProduct(105);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(entries(ui().CmbAnn_Age), QStringList({"65"}));
}

TEST_F(ProductLists, PassingThroughTheAnnuityAgeListKeepsThePlan)
{
    openForm();
    enterInsured(0, dobForAge(45));
    chooseProduct(105);
    choose(ui().CmbAnn_Age, QStringLiteral("60"));
    choose(ui().cmbPayingTerm, QStringLiteral("10 年"));
    type(ui().txtSA, QStringLiteral("100000"));
    // A priced plan must exist first, so the kept premium proves something.
    ASSERT_NE(ui().txtTermPremium->text(), "0");
    const QString premium = ui().txtTermPremium->text();

    // Focusing and leaving without a change must keep the amount, the premium and the term.
    focus(ui().CmbAnn_Age);
    leave();
    EXPECT_EQ(ui().txtSA->text(), "100000");
    EXPECT_EQ(ui().txtTermPremium->text(), premium);
    EXPECT_EQ(ui().cmbPayingTerm->currentText(), "10 年");

    // A new annuity age refills the terms (none chosen) and so resets the amounts.
    choose(ui().CmbAnn_Age, QStringLiteral("65"));
    EXPECT_EQ(codes(ui().cmbPayingTerm), QList<int>({5, 10, 15, 20}));
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), -1);
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().txtTermPremium->text(), "0");

    // Typing an entry's text counts as choosing it.
    focus(ui().CmbAnn_Age);
    // Typing with focus and then leaving acts like choosing the entry "60", so the three terms for
    // 60 come back.
    ui().CmbAnn_Age->setEditText(QStringLiteral("60"));
    leave();
    EXPECT_EQ(codes(ui().cmbPayingTerm), QList<int>({5, 10, 15}));
}

TEST_F(ProductLists, CoverPeriodsOfProduct107FollowThePayingTerm)
{
    openForm();
    enterInsured(0, dobForAge(30));
    chooseProduct(107);
    EXPECT_TRUE(ui().Cmb_SecurityPer->isVisible());
    EXPECT_FALSE(ui().CmbAnn_Age->isVisible());
    EXPECT_EQ(ui().LblWYSAnnuity->text(), "保障期限");
    // Choosing paying term 5 fills the cover periods, and the first one is selected even though
    // there are two.
    choose(ui().cmbPayingTerm, QStringLiteral("5 年"));
    EXPECT_EQ(entries(ui().Cmb_SecurityPer), QStringList({"10年", "15年"}));
    EXPECT_EQ(codes(ui().Cmb_SecurityPer), QList<int>({10, 15}));
    EXPECT_EQ(ui().Cmb_SecurityPer->currentIndex(), 0);
    // A longer paying term leaves fewer cover periods.
    choose(ui().cmbPayingTerm, QStringLiteral("10 年"));
    EXPECT_EQ(entries(ui().Cmb_SecurityPer), QStringList({"15年"}));

    // Product 3 hides the extra row and puts the frequency and term lists back at 360 and 592.
    chooseProduct(3);  // the default row again
    EXPECT_FALSE(ui().Cmb_SecurityPer->isVisible());
    EXPECT_FALSE(ui().LblWYSAnnuity->isVisible());
    EXPECT_EQ(ui().cmbPremFreq->x(), 360);
    EXPECT_EQ(ui().cmbPayingTerm->x(), 592);
}

TEST_F(ProductLists, TermCodesOfThePlan)
{
    openForm();
    enterInsured(0, dobForAge(30));
    // For each product: the term code chosen from the list and the pair GetTerms reports. For
    // example, product 48 with 20 gives cover 20 and paying 15, and product 3 with 20 gives cover
    // -75 and paying 20.
    struct Case {
        std::int16_t id;
        int chosen;
        std::int16_t cover, paying;
    };
    for (const Case c : {Case{48, 20, 20, 15}, Case{48, -60, -60, -55}, Case{64, -60, 0, -1}, Case{3, 20, -75, 20},
                         Case{7, 12, 12, 12}}) {
        chooseProduct(c.id);
        choose(ui().cmbPayingTerm, ui().cmbPayingTerm->findData(c.chosen));
        std::int16_t cover = -99, paying = -99;
        form().GetTerms(cover, paying);
        EXPECT_EQ(cover, c.cover) << c.id << " " << c.chosen;
        EXPECT_EQ(paying, c.paying) << c.id << " " << c.chosen;
    }
    // With no product selected, GetTerms writes nothing and GetSelectedProduct returns false,
    // leaving the pointer null.
    ui().cmbProduct->setCurrentIndex(-1);
    std::int16_t cover = -99, paying = -99;
    form().GetTerms(cover, paying);
    EXPECT_EQ(cover, -99);  // untouched without a product
    Product* product = nullptr;
    EXPECT_FALSE(form().GetSelectedProduct(product));
    EXPECT_EQ(product, nullptr);
}

TEST_F(ProductLists, OpeningAListRefillsOnlyAfterTheInsuredOrProductChanged)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    // Opening and closing a popup while nothing has changed must not refill the list.
    ui().cmbPayingTerm->showPopup();
    ui().cmbPayingTerm->hidePopup();
    settle();
    EXPECT_EQ(ui().cmbPayingTerm->currentText(), "20 年");  // nothing changed: kept

    // The insured's date changed behind the lists' back (no focus event).
    ui().txtInsurantDOB->setText(dobForAge(31));
    // setText raised no focus event, so only opening the frequency list can notice the new date;
    // the refill clears both choices.
    ui().cmbPremFreq->showPopup();
    ui().cmbPremFreq->hidePopup();
    settle();
    EXPECT_EQ(ui().cmbPremFreq->currentIndex(), -1);
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), -1);
}

TEST_F(ProductLists, NewFrequencyOrTermReratesAndRechecks)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    type(ui().txtSA, QStringLiteral("100000"));
    Product* product = GetProductByID(3);
    product->SA = Currency(100000);
    // The expected premiums come from the product's own rating after setting its amount to 100000,
    // so the test fixes no rate.
    const Currency annual20 = product->AnnualPremium(30, 1, 20, 0);
    EXPECT_EQ(ui().txtTermPremium->text(), product->TermPremium(annual20, 1).toString(2));

    // A new frequency reprices from the same annual premium and keeps the amount.
    choose(ui().cmbPremFreq, ui().cmbPremFreq->findData(12));
    EXPECT_EQ(ui().txtTermPremium->text(), product->TermPremium(annual20, 12).toString(2));
    EXPECT_EQ(ui().txtSA->text(), "100000");

    // A new term reprices from the new annual premium and also updates MainAnnualPremium.
    choose(ui().cmbPayingTerm, ui().cmbPayingTerm->findData(10));
    const Currency annual10 = product->AnnualPremium(30, 1, 10, 0);
    EXPECT_EQ(ui().txtTermPremium->text(), product->TermPremium(annual10, 12).toString(2));
    EXPECT_EQ(form().MainAnnualPremium, annual10);

    // Leaving a list whose choice did not change triggers nothing.
    ui().txtTermPremium->setText(QStringLiteral("1.00"));
    // The premium text was overwritten as a marker: leaving an unchanged list must not recompute
    // it.
    focus(ui().cmbPayingTerm);
    leave();
    EXPECT_EQ(ui().txtTermPremium->text(), "1.00");
}

TEST_F(ProductLists, LimitRefusedOnANewTermClearsTheAmounts)
{
    // An amount whose premium meets product 3's minimum (800 a year) over 5
    // years but not when it is spread to age 60.
    Product* product = GetProductByID(3);
    // With an amount of 1000 the premiums below are per thousand, and multiplying by thousands
    // treats the premium as proportional to the amount.
    product->SA = Currency(1000);
    const double short5 = product->AnnualPremium(30, 1, 5, 0).toDouble();
    const double long60 = product->AnnualPremium(30, 1, -60, 0).toDouble();
    ASSERT_GT(short5, 0.0);
    // Enough thousands to reach 800 a year over 5 years, plus one for margin. For example, with
    // short5 = 30, ceil(26.67) = 27, plus 1 gives 28 thousands, that is an amount of 28000 and 840
    // a year.
    const int thousands = static_cast<int>(std::ceil(800.0 / short5)) + 1;
    // The same amount spread to age 60 must stay clearly below the minimum, or the term change
    // could not trigger the refusal.
    ASSERT_LT(long60 * thousands, 790.0) << "the sample rates no longer tell the terms apart";
    const QString amount = QString::number(thousands * 1000);

    openForm();
    preparePlan(3, 30, 0, 1, 5);
    type(ui().txtSA, amount);
    // The amount must be accepted on the 5-year term; any messages are shown if it is not.
    ASSERT_EQ(ui().txtSA->text(), amount) << messages.texts().join(u'\n').toStdString();
    messages.clear();
    // Switching to the long term re-checks the limit. It shows one message and resets the amount
    // and premium to "0", but the chosen term stays.
    choose(ui().cmbPayingTerm, ui().cmbPayingTerm->findData(-60));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.entries()[0].text.startsWith("保额不满足限额：年交保费低于下限("));
    EXPECT_EQ(messages.entries()[0].title, "主险保额限额");
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().txtTermPremium->text(), "0");
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), ui().cmbPayingTerm->findData(-60));  // lists stay
}

}  // namespace
}  // namespace corvane::test
