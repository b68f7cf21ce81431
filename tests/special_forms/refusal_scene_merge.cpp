// The combination form's refused row amount, on its own fixture.
#include "merge_form_fixture.h"
#include "refusal_scene.h"

namespace corvane::test::refusal {
namespace {

class MergeScene : public merge_form::MergeFormTest, public RefusalScene {
public:
    MergeScene()
    {
        enterPlan();
        enterAmount(0, QStringLiteral("100000"));
        type("txtAgentNo", QStringLiteral("100005"));
        clickRow(0);
        QTest::mouseClick(box("txtSA"), Qt::LeftButton);
        merge_form::settle();
        QTest::keyClick(box("txtSA"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box("txtSA"), QStringLiteral("5000"));
        messages.clear();
    }
    void TestBody() override {}

    QWidget* window() override { return form; }
    QLineEdit* refused() override { return box("txtSA"); }
    QLineEdit* elsewhere() override { return box("txtOwner"); }
    QString keptAfterRefusal() const override { return QStringLiteral("100000"); }
    RecordingMessages& recorded() override { return messages; }
};

}  // namespace

std::unique_ptr<RefusalScene> mergeFormScene()
{
    return std::make_unique<MergeScene>();
}

}  // namespace corvane::test::refusal
