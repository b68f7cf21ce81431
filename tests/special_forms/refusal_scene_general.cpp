// The general form's refusals that ask for a field again, on the general
// form's own fixture.
#include "general_form/general_form_fixture.h"
#include "refusal_scene.h"

#include <QCheckBox>
#include <QTest>

namespace corvane::test::refusal {
namespace {

const QString kAgent = QStringLiteral("100005");

class GeneralScene : public GeneralFormTest, public RefusalScene {
public:
    explicit GeneralScene(Refusal kind)
    {
        // SetUp is called by hand because gtest calls it only for fixtures it runs itself.
        SetUp();
        openForm();
        m_refused = ui().txtSA;
        m_elsewhere = ui().txtOwner;
        // The owner box gets text so that a click elsewhere lands on a filled box whose text the
        // test can compare afterwards.
        type(ui().txtOwner, QStringLiteral("张三"));
        switch (kind) {
        case Refusal::Minimum:
            preparePlan(3, 30, 0, 1, 20);
            typeInto(ui().txtSA, QStringLiteral("1000"));
            break;
        case Refusal::DateRule:
            // Born one day after the form's today, so no insured can have this date of birth.
            typeInto(ui().txtInsurantDOB, kFormToday.addDays(1).toString(Qt::ISODate));
            m_refused = ui().txtInsurantDOB;
            m_kept = QString();  // emptied with the age
            break;
        case Refusal::MinorsCap:
            childsPlan();
            typeInto(ui().txtSA, QStringLiteral("100000"));
            m_asks = QStringLiteral("保额不满足限额：未成年人保额超过限额(50000元)\r\n\r\n请重新输入保额");
            break;
        case Refusal::AccidentMinorsCap:
        case Refusal::AccidentDeathBenefit:
            childsPlan();
            // Quorra's death benefit is twice its amount: 30000 leaves 40000 of the minors' 100000.
            type(ui().txtSA, QStringLiteral("30000"));
            // The checkbox gets the focus first so its click goes through the agent's path, then
            // events settle before the accident cover's occupation list is used.
            focus(ui().chkPAHCY);
            ui().chkPAHCY->click();
            settle();
            choose(ui().cmbPAHCYOCC, 0);
            if (kind == Refusal::AccidentMinorsCap) {
                typeInto(ui().txtPAHCYSA, QStringLiteral("150000"));
                m_asks = QStringLiteral("保额不满足限额：未成年人保额超过限额(100000元)\r\n\r\n请重新输入保额");
            } else {
                typeInto(ui().txtPAHCYSA, QStringLiteral("50000"));
                m_asks = QStringLiteral("Halcyra 123 意外伤害保险保额超过限额(40000)\r\n\r\n请重新输入保额");
            }
            // The accident amount is the refused field here, and it is emptied rather than reset
            // to 0.
            m_refused = ui().txtPAHCYSA;
            m_kept = QString();
            break;
        case Refusal::DateFormat:
            typeInto(ui().txtInsurantDOB, QStringLiteral("24/13/01"));
            m_refused = ui().txtInsurantDOB;
            m_kept = QString();
            m_asks = QStringLiteral("请按照 yy/mm/dd 格式输入");
            break;
        case Refusal::ListReRates:
            childsPlan(10);
            // The amount is entered with type, not typeInto, because here it is the paying-term
            // list that the agent leaves.
            type(ui().txtSA, QStringLiteral("%1").arg(kReRatedAmount));
            // A longer paying term lowers the yearly premium below the minimum of 800.
            m_leftFrom = ui().cmbPayingTerm;
            focus(ui().cmbPayingTerm);
            // findData picks the item whose data is 20, switching from the 10 years childsPlan set
            // up to 20.
            ui().cmbPayingTerm->setCurrentIndex(ui().cmbPayingTerm->findData(20));
            m_asks = QStringLiteral("保额不满足限额：年交保费低于下限(800)\r\n\r\n请重新输入保额");
            break;
        }
        messages.clear();
    }
    void TestBody() override {}

    QWidget* window() override { return &form(); }
    QLineEdit* refused() override { return m_refused; }
    // Falls back to the refused field when no list was set, as for every kind but ListReRates.
    QWidget* leftFrom() override { return m_leftFrom != nullptr ? m_leftFrom : m_refused; }
    QLineEdit* elsewhere() override { return m_elsewhere; }
    QString keptAfterRefusal() const override { return m_kept; }
    QString asksAgain() const override { return m_asks; }
    RecordingMessages& recorded() override { return messages; }

private:
    // 10000 is the amount that passes over 10 years but falls below the minimum premium once the
    // term becomes 20.
    static constexpr int kReRatedAmount = 10000;

    // Agent 100005, an insured of 10, Quorra yearly over `payingTerm` years, no amount yet.
    void childsPlan(int payingTerm = 20)
    {
        type(ui().txtAgentNo, kAgent);
        // With an agent number entered, the agent box becomes the place a click leads to, instead
        // of the owner box.
        m_elsewhere = ui().txtAgentNo;
        preparePlan(3, 10, 0, 1, payingTerm);
        // An ASSERT here returns from childsPlan only; the test catches the fatal failure with
        // HasFatalFailure after sceneOf.
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    }
    // The agent clicks into the box and types over what it holds, without leaving it.
    void typeInto(QLineEdit* box, const QString& text)
    {
        // The settle lets the click's focus arrive before Ctrl+A selects the whole text, so the
        // typed text replaces it.
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    QLineEdit* m_refused = nullptr;
    QWidget* m_leftFrom = nullptr;
    QLineEdit* m_elsewhere = nullptr;
    // By default the refused field is left holding 0 after the refusal.
    QString m_kept = QStringLiteral("0");
    QString m_asks = QStringLiteral("请重新输入");
};

}  // namespace

std::unique_ptr<RefusalScene> generalFormScene(Refusal kind)
{
    return std::make_unique<GeneralScene>(kind);
}

}  // namespace corvane::test::refusal
