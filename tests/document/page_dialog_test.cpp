// The page dialog through its widgets: default ticks by seller and product,
// the product's refusals, the choice stored on "继续(&P)" and kept on
// "取消(&C)", and the keys of its two buttons.
#include "core/page_choices.h"
#include "document/windows/frm_pages.h"
#include "platform/ui/window_services.h"
#include "print_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace corvane {
namespace {

// The order here is the one shared by `ticks()`, `flags()` and every expected vector below: cover,
// head title, benefit, table, chart, rider, feedback. A vector compares index by index, so all of
// them must keep this order.
const char* const boxNames[] = {"chkCoverPage", "chkHeadTitle",    "chkBenefit", "chkBenefitTable",
                                "chkBenefitChart", "chkRiderBenefit", "chkFeedback"};

// The defaults tested below depend on this data: "123456" is stored as an agent and "654321" as a
// broker, and `InitPageChoices` resets the page flags that each test reads back.
class PageDialog : public test::DocumentFolderTest {
protected:
    PageDialog()
    {
        addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QString(), QString(), QString());
        addBroker(QStringLiteral("654321"), QStringLiteral("恒信保险代理"), QString(), QString(), QString(), QString());
        InitPageChoices();
    }
    // `AgentNo` is a static shared by every dialog, and it survives a confirmed dialog. Clearing
    // it stops one test's number from leaking into the next.
    ~PageDialog() override { frmPages::AgentNo.clear(); }

    // Both globals are set before the dialog is constructed, because the default ticks the tests
    // expect depend on them when it opens.
    std::unique_ptr<frmPages> open(const QString& agentNo, std::int16_t productId)
    {
        frmPages::AgentNo = agentNo;
        PagesProductID = productId;
        return std::make_unique<frmPages>();
    }
    static QCheckBox* box(const frmPages& dialog, const char* name)
    {
        // The result is used without a check, so every name passed in must match a child of the
        // dialog.
        return dialog.findChild<QCheckBox*>(QLatin1String(name));
    }
    static std::vector<bool> ticks(const frmPages& dialog)
    {
        std::vector<bool> result;
        for (const char* name : boxNames) {
            // This reads the widgets' state, not the stored flags. Compare `flags()`, which shows
            // what the dialog has written.
            result.push_back(box(dialog, name)->isChecked());
        }
        return result;
    }
    static std::vector<bool> flags()
    {
        // These flags are the dialog's output. The entries follow `boxNames`, so `flags()` and
        // `ticks()` can be compared position by position.
        return {CoverPageChosen,        HeadTitlePageChosen,    BenefitPageChosen, BenefitTablePageChosen,
                BenefitChartPageChosen, RiderBenefitPageChosen, FeedbackPageChosen};
    }
    // This sends a real press and release, so the handlers a user's click triggers (the refusals,
    // the buttons) run. Calling `setChecked` would only change the state.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2)); }
};

TEST_F(PageDialog, WindowAndCaptions)
{
    auto dialog = open(QString(), 71);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择输出页"));
    EXPECT_EQ(dialog->findChild<QGroupBox*>(QStringLiteral("framePages"))->title(), QStringLiteral("页面"));
    const char* const captions[] = {"封面", "扉页", "基本保险利益", "基本保险利益表", "基本保险利益图",
                                    "附加保险利益 (若有)", "反馈信息页"};
    // The loop runs to 7 because both `boxNames` and `captions` hold seven entries in the same
    // order.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(box(*dialog, boxNames[i])->text(), QString::fromUtf8(captions[i]));
    }
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("cmdProcess"))->text(), QStringLiteral("继续(&P)"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("取消(&C)"));
    // Left only through its buttons: no close, minimise or maximise box, fixed size.
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    // When the minimum and maximum sizes are equal, the window cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
}

// Each row gives the ticks a fresh dialog shows, in `boxNames` order. For example, the agent on
// product 200 gets the product-71 agent defaults with the rider unticked. An empty number behaves
// like the agent.
TEST_F(PageDialog, DefaultTicksBySellerAndProduct)
{
    const struct {
        const char* agentNo;
        std::int16_t product;
        std::vector<bool> ticks;
    } cases[] = {
        {"123456", 71, {true, false, true, true, false, true, false}},
        {"", 71, {true, false, true, true, false, true, false}},
        {"123456", 200, {true, false, true, true, false, false, false}},
        {"654321", 71, {true, true, true, true, true, true, true}},
        {"654321", 24, {true, true, true, true, false, true, true}},
        {"654321", 200, {true, true, true, true, true, false, true}},
        {"654321", 107, {true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        // `PagesConfirmed` is set true beforehand, so the check below proves that opening a dialog
        // clears it.
        PagesConfirmed = true;
        auto dialog = open(QLatin1String(c.agentNo), c.product);
        EXPECT_EQ(ticks(*dialog), c.ticks) << c.agentNo << " " << c.product;
        EXPECT_FALSE(PagesConfirmed);
    }
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(PageDialog, ProductWithoutChartOrRidersRefusesTheTick)
{
    const struct {
        std::int16_t product;
        const char* box;
        const char* message;  // null: the tick stays
    } cases[] = {
        {24, "chkBenefitChart", "该产品目前未提供保险利益图！"},
        {3, "chkBenefitChart", "该产品目前未提供保险利益图！"},
        {200, "chkRiderBenefit", "该产品无附加险！"},
        {71, "chkBenefitChart", nullptr},
        {107, "chkBenefitChart", nullptr},
    };
    // The messages are cleared for each case, so the size check counts only the message raised by
    // this click.
    for (const auto& c : cases) {
        messages.clear();
        auto dialog = open(QStringLiteral("123456"), c.product);
        QCheckBox* target = box(*dialog, c.box);
        // The box starts unticked whatever its default, so the click is always an attempt to tick
        // it.
        target->setChecked(false);
        click(target);
        if (c.message) {
            ASSERT_EQ(messages.entries().size(), 1u) << c.product;
            EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.entries()[0].title, QStringLiteral("消息"));
            EXPECT_EQ(messages.entries()[0].icon, MsgIcon::Information);
            EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
            // After a refusal, the box stays unticked.
            EXPECT_FALSE(target->isChecked()) << c.product;
        } else {
            EXPECT_TRUE(messages.entries().empty()) << c.product;
            EXPECT_TRUE(target->isChecked()) << c.product;
            // Unticking is always allowed.
            click(target);
            EXPECT_FALSE(target->isChecked());
            EXPECT_TRUE(messages.entries().empty());
        }
    }
}

TEST_F(PageDialog, ContinueStoresTheChoiceAndNeedsAPage)
{
    auto dialog = open(QStringLiteral("123456"), 71);
    // The dialog is shown so that `isVisible` can tell whether "继续(&P)" kept it open or closed it.
    dialog->show();
    for (const char* name : boxNames) {
        box(*dialog, name)->setChecked(false);
    }
    click(dialog->findChild<QPushButton*>(QStringLiteral("cmdProcess")));
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("您未选择任何页面！")});
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("消息"));
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::Information);
    // It stays open, with every flag already written false.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(PagesConfirmed);
    EXPECT_EQ(flags(), std::vector<bool>(7, false));

    // Only the table and feedback boxes are ticked. The stored flags must then be exactly those
    // two, at indices 3 and 6.
    box(*dialog, "chkBenefitTable")->setChecked(true);
    box(*dialog, "chkFeedback")->setChecked(true);
    click(dialog->findChild<QPushButton*>(QStringLiteral("cmdProcess")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(PagesConfirmed);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, true, false, false, true}));
    // The number stays for the next dialog.
    EXPECT_EQ(frmPages::AgentNo, QStringLiteral("123456"));
}

TEST_F(PageDialog, CancelKeepsTheFlags)
{
    // The flags are captured before the dialog opens. Cancel must leave them untouched even though
    // the cover box was changed.
    const std::vector<bool> before = flags();
    auto dialog = open(QStringLiteral("654321"), 71);
    dialog->show();
    box(*dialog, "chkCoverPage")->setChecked(false);
    click(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(PagesConfirmed);
    EXPECT_EQ(flags(), before);
}

TEST_F(PageDialog, EnterContinuesAndEscCancels)
{
    const struct {
        Qt::Key key;
        const char* focus;
        bool confirmed;
    } cases[] = {
        {Qt::Key_Return, "chkBenefit", true},
        {Qt::Key_Escape, "chkBenefit", false},
        // Enter on a button that has the focus presses that button.
        {Qt::Key_Return, "cmdCancel", false},
        {Qt::Key_Return, "cmdProcess", true},
    };
    for (const auto& c : cases) {
        // The flags are reset for each case, so the flags a confirmed case checks come from this
        // dialog alone.
        InitPageChoices();
        auto dialog = open(QStringLiteral("123456"), 71);
        dialog->show();
        dialog->activateWindow();
        // `setFocus` gives focus right away only in the active window, so the wait ensures the key
        // goes to the intended widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        auto* target = dialog->findChild<QWidget*>(QLatin1String(c.focus));
        target->setFocus();
        QTest::keyClick(target, c.key);
        flushFocusEvents();
        EXPECT_FALSE(dialog->isVisible()) << c.key << " " << c.focus;
        EXPECT_EQ(PagesConfirmed, c.confirmed) << c.key << " " << c.focus;
        if (c.confirmed) {
            // These are the agent's defaults for product 71 from the earlier table, stored
            // unchanged by Enter.
            EXPECT_EQ(flags(), (std::vector<bool>{true, false, true, true, false, true, false}));
        }
    }
}

}  // namespace
}  // namespace corvane
