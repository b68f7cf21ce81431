// The two-product form's refused amount, on its own fixture.
#include "duo_window_fixture.h"
#include "refusal_scene.h"

namespace corvane::test::refusal {
namespace {

// The fixture is used as a plain object, not run by gtest, so the scene can be built from a table
// of cases.
class DuoScene : public DuoWindowTest, public RefusalScene {
public:
    DuoScene()
    {
        addRates(71, 30, 1, 10);
        openForm();
        enter("txtName", QStringLiteral("张三"));
        enter("txtAge", QStringLiteral("30"));
        choose("cmbProduct", QStringLiteral("Pellawin"));
        choose("cmbPayingTerm", QStringLiteral("10 年"));
        // The agent clicks into the amount, selects it all and types 1 over it without leaving, so
        // the check runs only when the test leaves the field.
        QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
        settleEvents();
        QTest::keyClick(box("txtAmount"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box("txtAmount"), QStringLiteral("1"));
        // Clearing here leaves only the refusal's message for the test's count of exactly one
        // entry.
        messages.clear();
    }
    // Empty because gtest never runs this object as a test.
    void TestBody() override {}

    QWidget* window() override { return form; }
    QLineEdit* refused() override { return box("txtAmount"); }
    QLineEdit* elsewhere() override { return box("txtName"); }
    QString keptAfterRefusal() const override { return QStringLiteral("1"); }
    RecordingMessages& recorded() override { return messages; }
};

}  // namespace

std::unique_ptr<RefusalScene> duoFormScene()
{
    return std::make_unique<DuoScene>();
}

}  // namespace corvane::test::refusal
