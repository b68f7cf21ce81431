// Random entries into the rider frame and the package: whatever the agent
// clicks, chooses or types, the form neither fails nor shows a premium that
// is no number, and an unticked rider costs nothing.
#include "rider_form_fixture.h"

#include "general_form/windows/rider_entry.h"
#include "platform/base/text_values.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace corvane::test {
namespace {

using RiderRandomTyping = RiderFormTest;

// Texts the agent may type: mostly plausible amounts, some nonsense.
const QStringList kOddTexts = {"", "0", "-5", "abc", "12abc", "1e308", "99999999999999999999", "0.005",
                               "12,345", "1250", "2147483648", " 7 ", "１２"};

// The usual texts: amounts from 1200 to 300000. randomText draws from these four times in five.
const QStringList kAmounts = {"1200", "2000", "50000", "60000", "100000", "150000", "200000", "300000"};

// random.bounded(5) gives 0 to 4, and only 0 switches to kOddTexts, so about one text in five is
// odd. The index is then uniform within the chosen list, for example bounded(8) over kAmounts.
QString randomText(QRandomGenerator& random)
{
    const QStringList& texts = random.bounded(5) != 0 ? kAmounts : kOddTexts;
    return texts[static_cast<int>(random.bounded(static_cast<quint32>(texts.size())))];
}

// The premiums shown: one payment of the plan, and the package.
struct Totals {
    Currency plan;
    Currency package;
};
// Sums the ten per-payment premium boxes of the main plan and riders into plan, and the six
// package premium boxes into package. These sums are what the form's own totals are checked
// against.
Totals totalsShown(Ui::frmGeneral& ui)
{
    Totals totals;
    for (const QLineEdit* box : {ui.txtTermPremium, ui.txtADDTermPremium, ui.txtCABTermPremium, ui.txtAMRTermPremium,
                                 ui.txtCITermPremium, ui.txtDPTermPremium, ui.txtWDITermPremium, ui.txtWPTermPremium,
                                 ui.txtFE111TermPremium, ui.txtCVD01TermPremium}) {
        totals.plan += amountIn(box);
    }
    for (const QLineEdit* box : {ui.txtPAHCYTermPremium, ui.txtPA_ADDTermPremium, ui.txtPA_CABTermPremium,
                                 ui.txtPA_AMRTermPremium, ui.txtPA_HDBTermPremium, ui.txtPA_HMCTermPremium}) {
        totals.package += amountIn(box);
    }
    return totals;
}

// One row of entries: its box, its lists and its typed amount.
struct EntryRow {
    // A null box marks a row without a tick box. Such a row is always offered and is never
    // clicked.
    QCheckBox* box = nullptr;
    QList<QComboBox*> lists;
    // Null where the row has no typed amount, so that row can only be ticked or chosen.
    QLineEdit* typed = nullptr;
};

// Uniform pick by index. items must not be empty; the caller guarantees this through the boxless
// last row.
template <typename T>
T pick(QRandomGenerator& random, const QList<T>& items)
{
    return items[static_cast<int>(random.bounded(static_cast<quint32>(items.size())))];
}

TEST_F(RiderRandomTyping, NoEntryBreaksTheFrameOrThePackage)
{
    // Four products with three seeds each makes twelve independent walks. Each ends by closing
    // every window.
    for (const std::int16_t product : {71, 107, 104, 75}) {
        for (const quint32 seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "product " << product << ", seed " << seed);
            // Seed 2 replaces the second value with 17, seed 3 the third with 1, and product 107
            // uses 5 instead of 20 as the fifth.
            enterPlan({product, seed == 2 ? 17 : 35, seed == 3 ? 1 : 0, 40, product == 107 ? 5 : 20});
            // Each product and seed pair gets its own reproducible sequence, e.g. seed 2 and
            // product 71 give 2*7919+71 = 15909.
            QRandomGenerator random(seed * 7919u + static_cast<quint32>(product));

            QList<EntryRow> rows;
            for (std::int16_t id = 1; id <= 9; ++id) {
                const RiderFrame::Row& r = *riders().row(id);
                // Row 9 is typed through its premium box, while rows 7 and 8 take no typed entry
                // at all.
                EntryRow row{r.check, {}, id == 9 ? r.premium : (id == 7 || id == 8 ? nullptr : r.amount)};
                if (r.list != nullptr) row.lists << r.list;
                if (r.units != nullptr) row.lists << r.units;
                rows << row;
            }
            for (std::int16_t id = 101; id <= 105; ++id) {
                const PAPackage::Row& r = *package().row(id);
                EntryRow row{r.check, {r.occupation}, r.amount};
                if (r.units != nullptr) row.lists << r.units;
                rows << row;
            }
            rows << EntryRow{ui().chkPAHCY, {ui().cmbPAHCYOCC}, ui().txtPAHCYSA};
            rows << EntryRow{ui().chkPA_HMCSocialInsurance, {ui().Cmb_SecurityPer}, nullptr};
            // The frequency and paying-term lists have no tick box, so this row keeps offered
            // non-empty.
            rows << EntryRow{nullptr, {ui().cmbPremFreq, ui().cmbPayingTerm}, nullptr};

            // Counts, over all steps, the rider and package premiums that are not "0".
            int rated = 0;
            for (int step = 0; step < 300; ++step) {
                // Scripts a random Yes or No for any question the form asks during this step.
                messages.scriptAnswer(random.bounded(2) == 0 ? MsgResult::Yes : MsgResult::No);
                // The agent works on the rows the form offers.
                QList<EntryRow> offered;
                for (const EntryRow& candidate : rows) {
                    if (candidate.box == nullptr || candidate.box->isEnabled()) offered << candidate;
                }
                const EntryRow row = pick(random, offered);
                // Action 0 changes the main amount (1 in 10), and 1 to 6 continue the row (6 in
                // 10). 7 clicks the box, 8 chooses in a random list, and 9 types. When 7 or 8
                // cannot apply, control falls through to the next branch.
                const quint32 action = random.bounded(10);
                QComboBox* unchosen = nullptr;
                for (QComboBox* list : row.lists) {
                    // Takes the first list that is enabled, has items and has nothing chosen yet.
                    if (unchosen == nullptr && list->isEnabled() && list->count() > 0 && list->currentIndex() < 0) {
                        unchosen = list;
                    }
                }
                if (action == 0) {
                    // Now and then the main amount changes under the riders.
                    type(ui().txtSA, random.bounded(3) == 0 ? randomText(random) : QStringLiteral("100000"));
                } else if (action < 7) {
                    // The agent goes on with the row: tick, choose, type.
                    if (row.box != nullptr && row.box->isEnabled() && !row.box->isChecked()) {
                        // Ticking comes before choosing, and choosing before typing, so a row is
                        // filled in the order the form asks for it.
                        click(row.box);
                    } else if (unchosen != nullptr) {
                        choose(unchosen, static_cast<int>(random.bounded(unchosen->count())));
                    } else if (row.typed != nullptr && row.typed->isEnabled()) {
                        type(row.typed, randomText(random));
                    }
                } else if (action < 8 && row.box != nullptr && row.box->isEnabled()) {
                    click(row.box);
                } else if (action < 9 && !row.lists.isEmpty()) {
                    QComboBox* list = pick(random, row.lists);
                    if (list->isEnabled()) {
                        // bounded(-1, count) yields -1 to count-1, and -1 clears the choice.
                        choose(list, static_cast<int>(random.bounded(-1, list->count())));
                    }
                } else if (row.typed != nullptr && row.typed->isEnabled()) {
                    type(row.typed, randomText(random));
                }

                for (const auto& entry : messages.entries()) {
                    // Errors reach the agent only as the boxes' own refusals.
                    if (entry.title == "错误") {
                        // Messages under this title must carry exactly this refusal text; messages
                        // under other titles pass. Entries are cleared so each step is judged
                        // alone.
                        ASSERT_EQ(entry.text, "您输入的内容非法") << "step " << step;
                    }
                }
                messages.clear();
                // Rows 1 to 8 must show a finite number, and "0" whenever unticked.
                for (std::int16_t id = 1; id <= 8; ++id) {
                    const RiderFrame::Row& r = *riders().row(id);
                    ASSERT_TRUE(std::isfinite(Val(r.premium->text()))) << "rider " << id << " step " << step;
                    if (!r.check->isChecked()) {
                        ASSERT_EQ(r.premium->text(), "0") << "rider " << id << " step " << step;
                    }
                    rated += r.premium->text() != "0" ? 1 : 0;
                }
                for (std::int16_t id = 101; id <= 105; ++id) {
                    const PAPackage::Row& r = *package().row(id);
                    if (!r.check->isChecked()) {
                        ASSERT_EQ(r.premium->text(), "0") << "rider " << id << " step " << step;
                    }
                    rated += r.premium->text() != "0" ? 1 : 0;
                }
                // The three totals must parse to finite values even after odd texts.
                for (QLineEdit* total : {ui().txtSumTermPremium, ui().txtYearlyPremium, ui().txtSumPATermPremium}) {
                    ASSERT_TRUE(std::isfinite(Val(total->text()))) << total->objectName().toStdString();
                }
                // With a complete main plan the totals agree with the premiums shown.
                if (form().IsMainPlanComplete()) {
                    const Totals shown = totalsShown(ui());
                    // The package total equals the package boxes. The sum total adds the plan to
                    // that.
                    ASSERT_EQ(shown.package, amountIn(ui().txtSumPATermPremium)) << "step " << step;
                    ASSERT_EQ(shown.plan + shown.package, amountIn(ui().txtSumTermPremium)) << "step " << step;
                    // Yearly equals one payment times the frequency, plus the package. max with 1
                    // keeps a frequency of 0 from zeroing the plan, e.g. 800*2+120 = 1720.
                    ASSERT_EQ(shown.plan * std::max<std::int16_t>(form().GetPremFreq(), 1) + shown.package, amountIn(ui().txtYearlyPremium))
                        << "step " << step;
                }
            }
            // The walk reached rated riders, so the checks above saw real premiums.
            EXPECT_GT(rated, 0);
            // Closing everything lets the next enterPlan start from a fresh form.
            form().close();
            closeAllWindows();
        }
    }
}

}  // namespace
}  // namespace corvane::test
