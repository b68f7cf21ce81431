// "生成计划书(&P)" pressed while a package rider's units are being refused:
// whether by its access key or by the mouse, the refusal is told and the
// agent sees the form again; nothing is printed without the rider.
#include "pipeline_fixture.h"
#include "support/case_names.h"

#include <QTest>

namespace corvane::test {
namespace {

using GenerateAfterRefusalTest = PipelineTest;

const QString kLimitMessage = QStringLiteral("不符合附加险保额限制规则");

struct Press {
    const char* name;
    std::function<void(frmGeneral&)> press;
};

class GenerateOverARefusedRider : public GenerateAfterRefusalTest, public ::testing::WithParamInterface<Press> {};

TEST_P(GenerateOverARefusedRider, StopsAfterTheMessageAndTheNextPressPrints)
{
    // A minor's package allows two PA_HDB units; the agent moves the units
    // list to three with the arrow key and presses the button from there.
    enterProposal({71, 17, 0, 40, 20, 1, QStringLiteral("60000")});
    tickPackage(0, "40000");
    tickPackageRider(104, 0, "2");
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    QComboBox* units = ui().cmbPA_HDBSA;
    focus(units);
    QTest::keyClick(units, Qt::Key_Down);
    ASSERT_EQ(units->currentText(), "3");

    generateBy([this] { GetParam().press(form()); });
    EXPECT_EQ(messages.texts(), QStringList{kLimitMessage});
    EXPECT_FALSE(dialogSeen);
    EXPECT_TRUE(form().isVisible());
    // What the agent sees: the rider ticked, its units taken back.
    EXPECT_TRUE(ui().chkPA_HDB->isChecked());
    EXPECT_EQ(units->currentIndex(), -1);
    EXPECT_EQ(paPremium(104), "0");

    // Units it allows, then the same press goes on to the pages.
    messages.clear();
    choose(units, QStringLiteral("2"));
    generateBy([this] { GetParam().press(form()); });
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GenerateOverARefusedRider,
    ::testing::Values(Press{"AccessKey", [](frmGeneral& form) { QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier); }},
                      Press{"Mouse",
                            [](frmGeneral& form) { QTest::mouseClick(form.ui->cmdProcess, Qt::LeftButton); }}),
    test::namedBy(&Press::name));

}  // namespace
}  // namespace corvane::test
