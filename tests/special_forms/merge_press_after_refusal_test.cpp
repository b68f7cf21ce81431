// "生成计划书(&P)" on the combination form pressed while the amount box holds
// an amount its leaving refuses: the refusal is told and the agent sees the
// form again, by the access key as by the mouse; the next press goes on.
#include "merge_form_fixture.h"
#include "support/case_names.h"

using namespace corvane;
using namespace corvane::test;
using namespace corvane::test::merge_form;

namespace {

struct Press {
    const char* name;
    std::function<void(frmMerge*)> press;
};

class MergeGenerateOverARefusal : public MergeFormTest, public ::testing::WithParamInterface<Press> {};

TEST_P(MergeGenerateOverARefusal, StopsAfterTheMessageAndTheNextPressGoesOn)
{
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    int pagesAsked = 0;
    setUnionPageDialog([&](QWidget*, const QString&) {
        ++pagesAsked;
        PagesConfirmed = false;
    });
    messages.clear();

    // 30000 costs 915 a year, below the endowment's minimum premium.
    clickRow(0);
    QTest::mouseClick(box("txtSA"), Qt::LeftButton);
    settle();
    QTest::keyClick(box("txtSA"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box("txtSA"), QStringLiteral("30000"));
    GetParam().press(form);
    settle();
    ASSERT_EQ(messages.entries().size(), 1U) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.entries()[0].title, "主险保额限额");
    EXPECT_EQ(pagesAsked, 0);
    EXPECT_EQ(cell(0, 1), "100000.00");

    messages.clear();
    GetParam().press(form);
    settle();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(pagesAsked, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MergeGenerateOverARefusal,
    ::testing::Values(Press{"AccessKey", [](frmMerge* form) { QTest::keyClick(form, Qt::Key_P, Qt::AltModifier); }},
                      Press{"Mouse",
                            [](frmMerge* form) {
                                QTest::mouseClick(form->findChild<QPushButton*>("cmdProcess"), Qt::LeftButton);
                            }}),
    test::namedBy(&Press::name));

}  // namespace
