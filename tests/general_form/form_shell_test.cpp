// The shell of frmGeneral: caption and layout by mode, the state after
// loading, returning to the menu and closing.
#include "general_form_fixture.h"

#include "core/windows/frm_main.h"
#include "platform/ui/program_version.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace corvane::test {
namespace {

using FormShell = GeneralFormTest;

TEST_F(FormShell, CaptionAndBlocksFollowTheMode)
{
    struct Case {
        std::int16_t mode;
        const char* title;
        bool secondInsured;
        int productTop, riderTop, packageTop, footTop;
    };
    for (const Case c : {Case{1, "Corvane保险计划书系统 - 通用型产品", false, 60, 116, 366, 538},
                         Case{2, "Corvane保险计划书系统 - 联合型产品", true, 84, 140, 390, 562}}) {
        openForm(c.mode);
        EXPECT_EQ(form().windowTitle(),
                  QString::fromUtf8(c.title) + QStringLiteral(" (") + versionNumberText() + QStringLiteral(")"));
        EXPECT_EQ(ui().picInsurant2->isVisible(), c.secondInsured);
        EXPECT_EQ(ui().picProduct->y(), c.productTop);
        EXPECT_EQ(ui().frameRider->y(), c.riderTop);
        EXPECT_EQ(ui().frameRider->height(), 248);
        EXPECT_EQ(ui().framePA->y(), c.packageTop);
        EXPECT_EQ(ui().picFoot->y(), c.footTop);
        // The blocks stand one below the other and the foot fits in the form.
        EXPECT_LE(ui().frameRider->geometry().bottom(), ui().framePA->y());
        EXPECT_LE(ui().framePA->geometry().bottom(), ui().picFoot->y());
        EXPECT_LE(ui().picFoot->geometry().bottom(), form().height());
        form().close();
        closeAllWindows();
    }
}

TEST_F(FormShell, LoadsEmpty)
{
    openForm();
    for (QComboBox* list : {ui().cmbOwnerGender, ui().cmbInsurantGender, ui().cmbInsurant2Gender}) {
        EXPECT_EQ(entries(list), QStringList({"男", "女"}));
        EXPECT_EQ(list->currentIndex(), -1);
    }
    EXPECT_EQ(ui().cmbProduct->count(), 0);
    EXPECT_EQ(ui().cmbPremFreq->count(), 0);
    EXPECT_EQ(ui().cmbPayingTerm->count(), 0);
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().txtTermPremium->text(), "0");
    EXPECT_FALSE(ui().txtBizman->isVisible());
    EXPECT_FALSE(ui().LblWYSAnnuity->isVisible());
    EXPECT_FALSE(ui().CmbAnn_Age->isVisible());
    EXPECT_EQ(ui().cmbPremFreq->x(), 360);
    EXPECT_EQ(ui().cmbPayingTerm->x(), 592);
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(FormShell, ReturnBringsTheMenuBackWithTheFocusOnTheModesButton)
{
    for (const std::int16_t mode : {ProposalModes::General, ProposalModes::Joint}) {
        openForm(mode);
        ui().cmdReturn->click();
        settle();
        EXPECT_EQ(frmGeneral::instance(), nullptr);
        ASSERT_NE(frmMain::instance(), nullptr);
        EXPECT_TRUE(frmMain::instance()->isVisible());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), mode == 1 ? "cmdGeneral" : "cmdJoint");
        EXPECT_EQ(endRequests, 0);
        closeAllWindows();
        endRequests = 0;
    }
}

TEST_F(FormShell, AFormReopenedAfterReturnStartsAfresh)
{
    openForm();
    type(ui().txtOwner, QStringLiteral("张三"));
    frmGeneral* first = &form();
    ui().cmdReturn->click();
    // The menu's button again, before the closed form is deleted.
    frmGeneral* second = frmGeneral::showForm();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->ui->txtOwner->text(), "");
    settle();
}

TEST_F(FormShell, MenuButtonsOpenTheFormInTheirMode)
{
    frmGeneral::registerWithMainMenu();
    for (const char* button : {"cmdGeneral", "cmdJoint"}) {
        frmMain* menu = ShowMainMenu();
        activate(menu);
        auto* push = menu->findChild<QAbstractButton*>(QLatin1String(button));
        ASSERT_NE(push, nullptr);
        push->click();
        settle();
        ASSERT_NE(frmGeneral::instance(), nullptr) << button;
        EXPECT_EQ(form().mode(), QLatin1String(button) == QLatin1String("cmdGeneral") ? 1 : 2);
        EXPECT_TRUE(form().isVisible());
        EXPECT_TRUE(menu->isVisible());  // the menu stays open beside the form
        closeAllWindows();
    }
}

TEST_F(FormShell, CloseBoxEndsTheProgram)
{
    openForm();
    form().close();
    settle();
    EXPECT_EQ(endRequests, 1);
}

TEST_F(FormShell, ModeIsReadOnceWhenTheFormLoads)
{
    openForm(ProposalModes::General);
    enterInsured(0, dobForAge(30));
    const int offered = ui().cmbProduct->count();
    ASSERT_GT(offered, 0);
    // The joint button while the form is open only brings it to the front.
    ProposalMode = ProposalModes::Joint;
    frmGeneral::showForm();
    settle();
    EXPECT_FALSE(ui().picInsurant2->isVisible());
    EXPECT_EQ(form().GetProductCollection(), &GeneralProducts());
    type(ui().txtInsurantDOB, dobForAge(31));
    EXPECT_GT(ui().cmbProduct->count(), 0);
}

TEST_F(FormShell, EnterMovesOnLikeTab)
{
    openForm();
    focus(ui().txtOwner);
    QTest::keyClicks(ui().txtOwner, QStringLiteral("Zhang"));
    QTest::keyClick(ui().txtOwner, Qt::Key_Return);
    settle();
    EXPECT_EQ(ui().txtOwner->text(), "Zhang");
    EXPECT_NE(QApplication::focusWidget(), ui().txtOwner);
}

TEST_F(FormShell, AccessKeyOfAButtonLeavesTheFieldFirst)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    focus(ui().txtSA);
    ui().txtSA->setText(QStringLiteral("100000.005"));
    QTest::keyClick(&form(), Qt::Key_P, Qt::AltModifier);  // 生成计划书(&P)
    settle();
    EXPECT_EQ(ui().txtSA->text(), "100000");  // the amount box's check ran
    EXPECT_NE(ui().txtTermPremium->text(), "0");
}

// The way the proposal tool ends a proposal: the form is closed and deleted
// while the owner's LostFocus is still queued, and the next proposal opens a
// fresh form at once. Nothing of the first form runs: its queued event goes
// with it, and the second form's own handlers act on the second form only.
TEST_F(FormShell, AFormDeletedWithItsFocusEventsQueuedRunsNoneOfThem)
{
    openForm();
    focus(ui().txtOwner);
    ui().txtOwner->setText(QStringLiteral(" 张三 "));
    ui().cmdProcess->setFocus(Qt::TabFocusReason);  // the owner's LostFocus is queued, not run
    QPointer<frmGeneral> first = &form();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());

    openForm();
    settle();
    EXPECT_EQ(ui().txtInsurant->text(), QString());
    type(ui().txtOwner, QStringLiteral(" 李四 "));
    EXPECT_EQ(ui().txtOwner->text(), QStringLiteral("李四"));
    EXPECT_EQ(ui().txtInsurant->text(), QStringLiteral("李四"));
}

}  // namespace
}  // namespace corvane::test
