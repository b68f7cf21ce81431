// The general form's refused main amount and date of birth, on the general
// form's own fixture.
#include "general_form/general_form_fixture.h"
#include "refusal_scene.h"

#include <QTest>

namespace corvane::test::refusal {
namespace {

class GeneralScene : public GeneralFormTest, public RefusalScene {
public:
    GeneralScene()
    {
        SetUp();
        openForm();
        type(ui().txtOwner, QStringLiteral("张三"));
        preparePlan(3, 30, 0, 1, 20);
        QTest::mouseClick(ui().txtSA, Qt::LeftButton);
        settle();
        QTest::keyClick(ui().txtSA, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ui().txtSA, QStringLiteral("1000"));
        messages.clear();
    }
    void TestBody() override {}

    QWidget* window() override { return &form(); }
    QLineEdit* refused() override { return ui().txtSA; }
    QLineEdit* elsewhere() override { return ui().txtOwner; }
    QString keptAfterRefusal() const override { return QStringLiteral("0"); }
    RecordingMessages& recorded() override { return messages; }
};

class GeneralDateScene : public GeneralFormTest, public RefusalScene {
public:
    GeneralDateScene()
    {
        SetUp();
        openForm();
        type(ui().txtOwner, QStringLiteral("张三"));
        QTest::mouseClick(ui().txtInsurantDOB, Qt::LeftButton);
        settle();
        QTest::keyClicks(ui().txtInsurantDOB, kFormToday.addDays(1).toString(Qt::ISODate));
        messages.clear();
    }
    void TestBody() override {}

    QWidget* window() override { return &form(); }
    QLineEdit* refused() override { return ui().txtInsurantDOB; }
    QLineEdit* elsewhere() override { return ui().txtOwner; }
    QString keptAfterRefusal() const override { return QString(); }  // emptied with the age
    RecordingMessages& recorded() override { return messages; }
};

}  // namespace

std::unique_ptr<RefusalScene> generalFormScene()
{
    return std::make_unique<GeneralScene>();
}

std::unique_ptr<RefusalScene> generalFormDateScene()
{
    return std::make_unique<GeneralDateScene>();
}

}  // namespace corvane::test::refusal
