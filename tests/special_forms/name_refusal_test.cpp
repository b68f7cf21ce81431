// A name holding characters no packaged face draws (a Devanagari one) would
// print as boxes: every box of a name, on every form, refuses it when the
// agent leaves it, naming each such character once in the order typed, and
// takes the agent back to the box with the name selected, kept as typed.
#include "core/windows/frm_agent.h"
#include "duo_window_fixture.h"
#include "general_form/general_form_fixture.h"
#include "merge_form_fixture.h"
#include "support/case_names.h"
#include "support/typed_text.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corvane::test {
namespace {

// Short enough for the shortest name box (the two-product form's).
const QString kName = QStringLiteral("राहुल");
const QString kCharacters = QStringLiteral(
    "中有无法打印的字符：U+0930、U+093E、U+0939、U+0941、U+0932。请改用其他写法（如汉字或拼音）。");

// A form open with one of its name boxes focused and empty, on the form's
// own fixture (its databases, its message recorder).
class NameScene {
public:
    virtual ~NameScene() = default;
    virtual QLineEdit* nameBox() = 0;
    virtual RecordingMessages& recorded() = 0;
    // What the box holds: a person's 姓名, or an agency's 名称.
    virtual QString noun() const { return QStringLiteral("姓名"); }
};

enum class Form { General, Joint, Merge, Duo, Agent, Agency };

struct Case {
    std::string name;
    Form form;
    const char* box;
};

void settleAll()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

void focusBox(QLineEdit* box)
{
    box->setFocus(Qt::TabFocusReason);
    settleAll();
    box->clear();
}

class GeneralScene : public GeneralFormTest, public NameScene {
public:
    GeneralScene(const Case& c)
    {
        SetUp();
        openForm(c.form == Form::Joint ? ProposalModes::Joint : ProposalModes::General);
        if (QByteArray(c.box) == "txtBizman") {
            // An agency's number shows the salesman's boxes.
            type(ui().txtAgentNo, QStringLiteral("800001"));
        }
        m_box = form().findChild<QLineEdit*>(QLatin1String(c.box));
        if (c.form == Form::Agent || c.form == Form::Agency) {
            CurrentAgentNo.clear();
            m_agent = new frmAgent(&form());
            m_agent->setAttribute(Qt::WA_DeleteOnClose);
            m_agent->show();
            activate(m_agent);
            m_agent->findChild<QComboBox*>(QStringLiteral("cmbType"))->setCurrentIndex(c.form == Form::Agency ? 1 : 0);
            m_box = m_agent->findChild<QLineEdit*>(QLatin1String(c.box));
            m_agency = c.form == Form::Agency;
        }
        focusBox(m_box);
        messages.clear();
    }
    ~GeneralScene() override { delete m_agent; }
    void TestBody() override {}

    QLineEdit* nameBox() override { return m_box; }
    RecordingMessages& recorded() override { return messages; }
    QString noun() const override { return m_agency ? QStringLiteral("名称") : QStringLiteral("姓名"); }

private:
    QLineEdit* m_box = nullptr;
    QPointer<frmAgent> m_agent;
    bool m_agency = false;
};

class MergeScene : public merge_form::MergeFormTest, public NameScene {
public:
    explicit MergeScene(const Case& c)
    {
        if (QByteArray(c.box) == "txtBizman") {
            type("txtAgentNo", QStringLiteral("200002"));
        }
        focusBox(box(c.box));
        m_box = box(c.box);
        messages.clear();
    }
    void TestBody() override {}

    QLineEdit* nameBox() override { return m_box; }
    RecordingMessages& recorded() override { return messages; }

private:
    QLineEdit* m_box = nullptr;
};

class DuoScene : public DuoWindowTest, public NameScene {
public:
    explicit DuoScene(const Case& c)
    {
        openForm();
        focusBox(box(c.box));
        messages.clear();
        m_box = box(c.box);
    }
    void TestBody() override {}

    QLineEdit* nameBox() override { return m_box; }
    RecordingMessages& recorded() override { return messages; }

private:
    QLineEdit* m_box = nullptr;
};

std::unique_ptr<NameScene> sceneOf(const Case& c)
{
    switch (c.form) {
    case Form::Merge:
        return std::make_unique<MergeScene>(c);
    case Form::Duo:
        return std::make_unique<DuoScene>(c);
    default:
        return std::make_unique<GeneralScene>(c);
    }
}

class NameBox : public ::testing::TestWithParam<Case> {};

TEST_P(NameBox, RefusesANameNoFaceDrawsAndTakesTheAgentBack)
{
    const std::unique_ptr<NameScene> scene = sceneOf(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    QLineEdit* box = scene->nameBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), box);

    typeKeys(box, kName);
    ASSERT_EQ(box->text(), kName);
    QTest::keyClick(box, Qt::Key_Tab);
    settleAll();

    ASSERT_EQ(scene->recorded().entries().size(), 1U) << scene->recorded().texts().join(u'|').toStdString();
    EXPECT_EQ(scene->recorded().texts()[0], scene->noun() + kCharacters);
    EXPECT_EQ(scene->recorded().entries()[0].title, QStringLiteral("无法打印"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), kName);
    EXPECT_EQ(box->selectedText(), kName);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NameBox,
    ::testing::Values(Case{"GeneralOwner", Form::General, "txtOwner"},
                      Case{"GeneralInsured", Form::General, "txtInsurant"},
                      Case{"JointSecondInsured", Form::Joint, "txtInsurant2"},
                      Case{"GeneralSalesman", Form::General, "txtBizman"},
                      Case{"MergeOwner", Form::Merge, "txtOwner"}, Case{"MergeInsured", Form::Merge, "txtInsurant"},
                      Case{"MergeSalesman", Form::Merge, "txtBizman"}, Case{"DuoName", Form::Duo, "txtName"},
                      Case{"AgentName", Form::Agent, "txtName"}, Case{"AgencyName", Form::Agency, "txtName"}),
    namedBy(&Case::name));

}  // namespace
}  // namespace corvane::test
