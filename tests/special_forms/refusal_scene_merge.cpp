// The combination form's refusals that ask for a field again, on its own fixture.
#include "merge_form_fixture.h"
#include "refusal_scene.h"

#include <QTest>

namespace corvane::test::refusal {
namespace {

class MergeScene : public merge_form::MergeFormTest, public RefusalScene {
public:
    explicit MergeScene(Refusal kind)
    {
        // The amount box and the agent box are the defaults; each case below may swap either one.
        m_refused = box("txtSA");
        m_elsewhere = box("txtAgentNo");
        switch (kind) {
        case Refusal::Minimum:
            enterPlan();
            enterAmount(0, QStringLiteral("100000"));
            type("txtAgentNo", QStringLiteral("100005"));
            // Selecting row 0 makes the amount box the place to edit that row's amount.
            clickRow(0);
            typeInto(m_refused, QStringLiteral("5000"));
            // The agent box is the box this case leaves open for the test to click, so the owner
            // box serves as elsewhere.
            m_elsewhere = box("txtOwner");
            // The row's 100000 is put back into the box after 5000 is refused.
            m_kept = QStringLiteral("100000");
            break;
        case Refusal::MinorsCap:
            type("txtInsurantDOB", QStringLiteral("2014-01-01"));  // 10 years old
            enterPlan();
            type("txtAgentNo", QStringLiteral("100005"));
            clickRow(0);
            typeInto(m_refused, QStringLiteral("200000"));
            m_asks = QStringLiteral("保额不满足限额：未成年人保额超过限额(100000元)\r\n\r\n请重新输入保额");
            m_kept = QStringLiteral("0");  // the row's amount, taken back
            break;
        case Refusal::DateFormat:
            enterPlan();
            type("txtAgentNo", QStringLiteral("100005"));
            // The refused field is the date of birth, and it is left empty.
            m_refused = box("txtInsurantDOB");
            typeInto(m_refused, QStringLiteral("24/13/01"));
            m_asks = QStringLiteral("请按照 yy/mm/dd 格式输入");
            m_kept = QString();
            break;
        case Refusal::ListReRates:
            // Over 10 years the endowment's 100000 costs 1000 a year, below its minimum of 1200.
            enterPlan();
            enterAmount(0, QStringLiteral("100000"));
            type("txtAgentNo", QStringLiteral("100005"));
            clickRow(0);
            m_leftFrom = list("cmbPayingTerm");
            focus(m_leftFrom);
            // Choosing 10 years re-rates the row whose amount was entered above.
            list("cmbPayingTerm")->setCurrentIndex(list("cmbPayingTerm")->findText(QStringLiteral("10 年")));
            m_asks = QStringLiteral("保额不满足限额：年交保费低于下限(1200)\r\n\r\n请重新输入保额");
            m_kept = QStringLiteral("0");  // the row's amount, taken back
            break;
        // ADD_FAILURE is not fatal, so the scene is still returned; only Minimum, MinorsCap,
        // DateFormat and ListReRates are built on this form.
        default:
            ADD_FAILURE() << "no such refusal on the combination form";
        }
        // Only the refusal's message may reach the recorder once the test leaves the field.
        messages.clear();
    }
    void TestBody() override {}

    QWidget* window() override { return form; }
    QLineEdit* refused() override { return m_refused; }
    QWidget* leftFrom() override { return m_leftFrom != nullptr ? m_leftFrom : m_refused; }
    QLineEdit* elsewhere() override { return m_elsewhere; }
    QString keptAfterRefusal() const override { return m_kept; }
    QString asksAgain() const override { return m_asks; }
    RecordingMessages& recorded() override { return messages; }

private:
    // The agent clicks into the box and types over what it holds, without leaving it.
    void typeInto(QLineEdit* target, const QString& text)
    {
        QTest::mouseClick(target, Qt::LeftButton);
        // Events settle between the click and Ctrl+A, so the selection covers the box's whole
        // text.
        merge_form::settle();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
    }

    QLineEdit* m_refused = nullptr;
    QWidget* m_leftFrom = nullptr;
    QLineEdit* m_elsewhere = nullptr;
    QString m_kept;
    QString m_asks = QStringLiteral("请重新输入");
};

}  // namespace

std::unique_ptr<RefusalScene> mergeFormScene(Refusal kind)
{
    return std::make_unique<MergeScene>(kind);
}

}  // namespace corvane::test::refusal
