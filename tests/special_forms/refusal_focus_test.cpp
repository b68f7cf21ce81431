// A field whose check refuses what the agent typed and asks for it again
// ("请重新输入保额", "不符合规则，请重新输入") takes the agent back, on every entry form and however
// they left it: the focus returns to the field with its text selected, what
// they type next lands there, and the field they were heading for keeps its
// text. The message is the recorder's or a real box answered by Enter.
#include "platform/ui/qt_messages.h"
#include "platform/ui/window_services.h"
#include "refusal_scene.h"
#include "support/case_names.h"
#include "support/modal_window.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::test::refusal {
namespace {

enum class Form { General, Merge, Duo };
enum class Leaving { Tab, Enter, ClickElsewhere, AccessKey, AgentAccessKey };
enum class Told { Recorder, RealBox };

struct Case {
    Form form;
    Refusal kind;
    Leaving leaving;
    Told told;
    // The agent types on before the form has run the field's check.
    bool typedAhead = false;
    // The desktop never made the form's window active (no window manager).
    bool inactive = false;
};

std::string caseName(const Case& c)
{
    static const char* forms[] = {"General", "Merge", "Duo"};
    static const char* kinds[] = {"",         "Date",       "MinorsCap", "AccidentMinorsCap", "AccidentDeathBenefit",
                                  "DateFormat", "ListReRates"};
    static const char* ways[] = {"Tab", "Enter", "ClickElsewhere", "AccessKey", "AgentAccessKey"};
    return std::string(forms[static_cast<int>(c.form)]) + kinds[static_cast<int>(c.kind)] +
           ways[static_cast<int>(c.leaving)] + (c.told == Told::RealBox ? "RealBox" : "") +
           (c.typedAhead ? "TypedAhead" : "") + (c.inactive ? "InactiveWindow" : "");
}

std::unique_ptr<RefusalScene> sceneOf(const Case& c)
{
    switch (c.form) {
    case Form::General:
        return generalFormScene(c.kind);
    case Form::Merge:
        return mergeFormScene(c.kind);
    case Form::Duo:
        return duoFormScene();
    }
    return nullptr;
}

void settleFocus()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

// Answers every message box with Enter once it is up, as the agent does, and
// keeps what it said.
class BoxAnswerer {
public:
    QStringList texts;
    int answered = 0;

private:
    const std::unique_ptr<ModalWindowAnswer> m_answer = answerModalWindow<QMessageBox>([this](QMessageBox& box) {
        texts << box.text();
        QTest::keyClick(&box, Qt::Key_Return);
        ++answered;
    });
};

QHash<QLineEdit*, QString> textsOf(QWidget* window)
{
    QHash<QLineEdit*, QString> texts;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        texts.insert(box, box->text());
    }
    return texts;
}

// A developer looking at the window sets CORVANE_KEEP_PAGES to a folder.
void keepWindow(QWidget* window, const std::string& name)
{
    const QString folder = qEnvironmentVariable("CORVANE_KEEP_PAGES");
    if (!folder.isEmpty()) {
        window->grab().save(QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".png")));
    }
}

class RefusedField : public ::testing::TestWithParam<Case> {};

TEST_P(RefusedField, TakesTheAgentBackAndTheFieldTheyHeadedForKeepsItsText)
{
    const Case& c = GetParam();
    const std::unique_ptr<RefusalScene> scene = sceneOf(c);
    ASSERT_FALSE(HasFatalFailure());
    QWidget* window = scene->window();
    QLineEdit* refused = scene->refused();
    QWidget* leftFrom = scene->leftFrom();
    ASSERT_EQ(QApplication::focusWidget(), leftFrom);

    // Another window the desktop made active: the form's focus moves
    // without any focus event reaching its controls.
    QWidget otherWindow;
    if (c.inactive) {
        otherWindow.show();
        otherWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
        ASSERT_FALSE(window->isActiveWindow());
    }
    const auto focusOfForm = [&] { return c.inactive ? window->focusWidget() : QApplication::focusWidget(); };

    QtMessages shownBoxes;
    BoxAnswerer answerer;
    if (c.told == Told::RealBox) {
        setMessages(&shownBoxes);
    }
    const int boxesBefore = shownMessageBoxes();
    const QHash<QLineEdit*, QString> before = textsOf(window);

    switch (c.leaving) {
    case Leaving::Tab:
        QTest::keyClick(leftFrom, Qt::Key_Tab);
        break;
    case Leaving::Enter:
        QTest::keyClick(leftFrom, Qt::Key_Return);
        break;
    case Leaving::ClickElsewhere:
        QTest::mouseClick(scene->elsewhere(), Qt::LeftButton);
        break;
    case Leaving::AccessKey:
        QTest::keyClick(leftFrom, Qt::Key_P, Qt::AltModifier);
        break;
    case Leaving::AgentAccessKey:
        QTest::keyClick(leftFrom, Qt::Key_A, Qt::AltModifier);
        break;
    }
    QWidget* headedFor = focusOfForm();
    if (c.typedAhead) {
        QTest::keyClicks(headedFor, QStringLiteral("7"));
    }
    settleFocus();
    if (c.told == Told::RealBox) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.answered == 1; }));
        settleFocus();
        setMessages(&scene->recorded());
        // The desktop gives the window back its activation once the box is gone.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        settleFocus();
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(answerer.texts[0].contains(scene->asksAgain())) << answerer.texts[0].toStdString();
    } else {
        ASSERT_EQ(scene->recorded().entries().size(), 1U) << scene->recorded().texts().join(u'|').toStdString();
        EXPECT_TRUE(scene->recorded().texts()[0].contains(scene->asksAgain()))
            << scene->recorded().texts()[0].toStdString();
    }
    EXPECT_EQ(shownMessageBoxes(), boxesBefore + 1);
    keepWindow(window, "refused_field_" + caseName(c));

    EXPECT_EQ(focusOfForm(), refused);
    if (c.typedAhead) {
        EXPECT_EQ(refused->text(), QStringLiteral("7"));
    } else {
        EXPECT_EQ(refused->text(), scene->keptAfterRefusal());
        EXPECT_EQ(refused->selectedText(), scene->keptAfterRefusal());
        QTest::keyClicks(focusOfForm(), QStringLiteral("7"));
        settleFocus();
        EXPECT_EQ(refused->text(), QStringLiteral("7"));
    }
    if (auto* headedBox = qobject_cast<QLineEdit*>(headedFor); headedBox != nullptr && headedBox != refused) {
        EXPECT_EQ(headedBox->text(), before.value(headedBox)) << headedBox->objectName().toStdString();
    }
    EXPECT_EQ(scene->elsewhere()->text(), before.value(scene->elsewhere()));
    EXPECT_TRUE(window->isVisible());
}

std::vector<Case> refusals()
{
    std::vector<Case> cases;
    for (const Form form : {Form::General, Form::Merge, Form::Duo}) {
        for (const Leaving leaving : {Leaving::Tab, Leaving::Enter, Leaving::ClickElsewhere, Leaving::AccessKey}) {
            cases.push_back({form, Refusal::Minimum, leaving, Told::Recorder});
        }
        cases.push_back({form, Refusal::Minimum, Leaving::Tab, Told::RealBox});
        cases.push_back({form, Refusal::Minimum, Leaving::ClickElsewhere, Told::RealBox});
        cases.push_back({form, Refusal::Minimum, Leaving::Tab, Told::Recorder, true});
        // Left by Tab or Enter in a window the desktop never made active.
        cases.push_back({form, Refusal::Minimum, Leaving::Tab, Told::Recorder, false, true});
    }
    cases.push_back({Form::General, Refusal::Minimum, Leaving::Enter, Told::Recorder, false, true});
    // A date refused as no date of birth can be is asked for again the same way.
    cases.push_back({Form::General, Refusal::DateRule, Leaving::Tab, Told::Recorder});
    cases.push_back({Form::General, Refusal::DateRule, Leaving::ClickElsewhere, Told::RealBox});
    // Every other kind of refusal that asks again, left for the agent number
    // (100005) by Tab, a click, or its access key.
    const std::pair<Form, Refusal> kinds[] = {
        {Form::General, Refusal::MinorsCap},         {Form::General, Refusal::AccidentMinorsCap},
        {Form::General, Refusal::AccidentDeathBenefit}, {Form::General, Refusal::DateFormat},
        {Form::General, Refusal::ListReRates},       {Form::Merge, Refusal::MinorsCap},
        {Form::Merge, Refusal::DateFormat},          {Form::Merge, Refusal::ListReRates},
    };
    for (const auto& [form, kind] : kinds) {
        for (const Leaving leaving : {Leaving::Tab, Leaving::ClickElsewhere, Leaving::AgentAccessKey}) {
            cases.push_back({form, kind, leaving, Told::Recorder});
        }
    }
    cases.push_back({Form::General, Refusal::MinorsCap, Leaving::Tab, Told::Recorder, false, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Forms, RefusedField, ::testing::ValuesIn(refusals()), test::namedBy(caseName));

}  // namespace
}  // namespace corvane::test::refusal
