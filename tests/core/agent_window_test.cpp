/*
 * Drives the agent editor through its widgets as a user would. The fixture sets the number the
 * editor reads and opens a window that deletes itself on close. Helpers then type, tab, pick the
 * record type and click save, letting events settle after each step. The tests cover both layouts,
 * completeness rules and confirmation questions, and moving a number between tables. They also
 * cover checks on leaving the number, unreadable databases, closing without saving, tab order,
 * direction controls and unprintable characters in names, and the wheel over the type list.
 */
#include "core/agent_records.h"
#include "core/windows/frm_agent.h"
#include "platform/ui/twips.h"
#include "startup_test_support.h"
#include "support/tab_chain.h"
#include "support/wheel_events.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QClipboard>

using namespace corvane;
using namespace corvane::test;

namespace {

// Expected message texts join their lines with carriage return and line feed.
const QString kCrLf = QStringLiteral("\r\n");

class AgentEditor : public WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(OpenDatabases()); }

    // Opens the editor on a number, shown modeless so the test can type into it.
    void open(const QString& number)
    {
        // The editor takes its number from CurrentAgentNo, and tests read it back to see what the
        // window handed back.
        CurrentAgentNo = number;
        editor = new frmAgent();
        // With delete on close the QPointer goes null once the window closes, which isOpen relies
        // on.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        activate(editor);
    }

    QLineEdit* box(const char* name) { return editor->findChild<QLineEdit*>(QLatin1String(name)); }
    QLabel* label(const char* name) { return editor->findChild<QLabel*>(QLatin1String(name)); }
    QComboBox* type() { return editor->findChild<QComboBox*>("cmbType"); }

    void typeInto(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        // Focusing first makes a later move to another field act as a user leaving this one.
        b->setFocus();
        settle();
        // setText does not leave the box; leave or the next typeInto moves the focus on.
        b->setText(text);
    }
    // Moves the focus on, as Tab does, so the field's LostFocus runs.
    void leave(QWidget* field)
    {
        field->setFocus();
        settle();
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }
    void chooseType(int index)
    {
        type()->setFocus();
        settle();
        type()->setCurrentIndex(index);
        // Tab after the change runs the list's focus-leaving handling, as a user's choice would.
        QTest::keyClick(type(), Qt::Key_Tab);
        settle();
    }
    void save()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        settle();
    }
    bool isOpen() const { return !editor.isNull() && editor->isVisible(); }

    QPointer<frmAgent> editor;
};

}  // namespace

TEST_F(AgentEditor, OpensOnTheCurrentNumberInItsLayout)
{
    ASSERT_TRUE(SaveAgent("100005", "张三", "010-1", "139", "", "a@b.cn"));
    ASSERT_TRUE(SaveBroker("200002", "某代理公司", "020-2", "020-3", "广州", "510000"));

    open("100005");
    EXPECT_EQ(editor->windowTitle(), "代理人信息");
    EXPECT_EQ(type()->currentText(), "个人");
    EXPECT_EQ(box("txtName")->text(), "张三");
    EXPECT_EQ(box("txtMobile")->text(), "139");
    EXPECT_EQ(box("txtEMail")->text(), "a@b.cn");
    EXPECT_EQ(label("lblName")->text(), "姓名(&N)");
    EXPECT_FALSE(box("txtAddress")->isVisible());
    // Layout is given in twips and compared after conversion, for both the agent and the agency
    // layout.
    EXPECT_EQ(box("txtName")->width(), twipsToPixels(1695));
    EXPECT_EQ(box("txtEMail")->y(), twipsToPixels(1980));
    EXPECT_EQ(label("lblEMail")->y(), twipsToPixels(2040));
    editor->close();

    open("200002");
    EXPECT_EQ(type()->currentText(), "机构");
    EXPECT_EQ(label("lblName")->text(), "名称(&N)");
    EXPECT_EQ(label("lblMobile")->text(), "传真(&F)");
    EXPECT_EQ(label("lblEMail")->text(), "邮政编码(&C)");
    EXPECT_TRUE(box("txtAddress")->isVisible());
    EXPECT_EQ(box("txtAddress")->text(), "广州");
    EXPECT_EQ(box("txtMobile")->text(), "020-3");
    EXPECT_EQ(box("txtEMail")->text(), "510000");
    EXPECT_EQ(box("txtName")->width(), twipsToPixels(3795));
    EXPECT_EQ(box("txtEMail")->y(), twipsToPixels(2340));
    EXPECT_EQ(label("lblEMail")->y(), twipsToPixels(2400));
}

TEST_F(AgentEditor, SavesANewAgentAndHandsTheNumberBack)
{
    // An empty number opens the editor on a new record.
    open(QString());
    typeInto("txtNo", "100005");
    typeInto("txtName", " 张三 ");
    typeInto("txtPhoneNumber", "010-1");
    typeInto("txtEMail", "a@b.cn");
    save();
    // A successful save reports once, closes the window and leaves the number in CurrentAgentNo;
    // the name is stored trimmed.
    EXPECT_EQ(messages.texts(), QStringList{"已保存"});
    EXPECT_EQ(messages.entries()[0].title, "消息");
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);
    EXPECT_EQ(CurrentAgentNo, "100005");
    EXPECT_FALSE(isOpen());
    QString name, phone, mobile, address, email;
    ASSERT_TRUE(GetAgent("100005", name, phone, mobile, address, email));
    EXPECT_EQ(QStringList({name, phone, mobile, address, email}), QStringList({"张三", "010-1", "", "", "a@b.cn"}));
}

TEST_F(AgentEditor, IncompleteRecordsGetTheirRules)
{
    open(QString());
    typeInto("txtNo", "100005");
    typeInto("txtName", "张三");
    // Without either telephone the agent rules appear as a warning and nothing is saved.
    save();  // neither telephone
    const QString agentRules = "代理人资料不完整" + kCrLf + kCrLf + "完整性规则如下：" + kCrLf +
                               "1. 工号为6位数字(首位不为0)" + kCrLf + "2. 姓名不允许为空" + kCrLf +
                               "3. 固定电话和移动电话不允许全部为空" + kCrLf;
    ASSERT_EQ(messages.texts(), QStringList{agentRules});
    EXPECT_EQ(messages.entries()[0].title, "警告");

    // The agency layout swaps the rules: fixed telephone and address required, four rules listed.
    chooseType(1);  // an agency also needs a telephone and an address
    typeInto("txtPhoneNumber", "020");
    save();
    const QString agencyRules = "代理机构资料不完整" + kCrLf + kCrLf + "完整性规则如下：" + kCrLf +
                                "1. 工号为6位数字(首位不为0)" + kCrLf + "2. 名称不允许为空" + kCrLf +
                                "3. 固定电话不允许为空" + kCrLf + "4. 地址不允许为空" + kCrLf;
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries()[1].text, agencyRules);
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(AgentExists("100005"));
    EXPECT_FALSE(BrokerExists("100005"));
}

TEST_F(AgentEditor, SavingAnAgentsNumberAsAnAgencyAsksFirst)
{
    ASSERT_TRUE(SaveAgent("100005", "张三", "010-1", "", "", ""));
    open("100005");
    chooseType(1);
    typeInto("txtName", "某代理公司");
    typeInto("txtAddress", "广州");
    // With no scripted answer the default No keeps the window, its edits and the agent record.
    save();  // answered No (the default)
    const QString question = "该工号已经保存为代理人。" + kCrLf + "保存为代理机构则将删除该代理人。" + kCrLf + kCrLf +
                             "确实要删除该代理人并保存为代理机构？";
    ASSERT_EQ(messages.texts(), QStringList{question});
    EXPECT_EQ(messages.entries()[0].title, "确认");
    EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(box("txtName")->text(), "某代理公司");
    EXPECT_TRUE(AgentExists("100005"));
    EXPECT_FALSE(BrokerExists("100005"));

    messages.scriptAnswer(MsgResult::Yes);
    save();
    EXPECT_EQ(messages.entries().back().text, "已保存");
    EXPECT_FALSE(AgentExists("100005"));
    QString name, phone, fax, address, postal;
    ASSERT_TRUE(GetBroker("100005", name, phone, fax, address, postal));
    // The agency keeps the telephone loaded from the agent, since only name and address were
    // typed.
    EXPECT_EQ(QStringList({name, phone, address}), QStringList({"某代理公司", "010-1", "广州"}));
}

TEST_F(AgentEditor, SavingAnAgencysNumberAsAnAgentAsksTheOtherQuestion)
{
    ASSERT_TRUE(SaveBroker("200002", "某代理公司", "020", "", "广州", ""));
    open("200002");
    chooseType(0);
    // The agent layout empties the address before anything is saved.
    EXPECT_TRUE(box("txtAddress")->text().isEmpty());  // the agent layout empties the address
    messages.scriptAnswer(MsgResult::Yes);
    save();
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries()[0].text, "该工号已经保存为代理机构。" + kCrLf + "保存为代理人则将删除该代理机构。" +
                                              kCrLf + kCrLf + "确实要删除该代理机构并保存为代理人？");
    EXPECT_EQ(messages.entries()[1].text, "已保存");
    EXPECT_TRUE(AgentExists("200002"));
    EXPECT_FALSE(BrokerExists("200002"));
}

TEST_F(AgentEditor, AFailedMoveKeepsTheOldRecordAndTheWindow)
{
    ASSERT_TRUE(SaveAgent("100005", "张三", "010-1", "", "", ""));
    // The trigger refuses the insert half of the move, so after Yes a failure warning appears and
    // the agent record survives.
    agentDb().execute("CREATE TRIGGER refuse BEFORE INSERT ON tbBroker BEGIN SELECT RAISE(ABORT, 'refused'); END");
    open("100005");
    chooseType(1);
    typeInto("txtAddress", "广州");
    messages.scriptAnswer(MsgResult::Yes);
    save();
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries()[1].text, "保存代理机构资料失败");
    EXPECT_EQ(messages.entries()[1].title, "警告");
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(AgentExists("100005"));
    EXPECT_FALSE(BrokerExists("100005"));
}

TEST_F(AgentEditor, LeavingTheNumberLoadsChecksOrKeepsWhatWasTyped)
{
    ASSERT_TRUE(SaveAgent("100005", "张三", "010-1", "", "", ""));
    open(QString());
    // Leaving an empty number shows and loads nothing.
    leave(box("txtNo"));  // empty: nothing
    EXPECT_TRUE(messages.entries().empty());

    typeInto("txtName", "typed");
    typeInto("txtNo", "300003");  // in neither table
    // A well-formed number in neither table keeps the typed fields.
    leave(box("txtNo"));
    EXPECT_EQ(box("txtName")->text(), "typed");

    typeInto("txtNo", "12a456");
    // A malformed number warns and still keeps the typed name.
    leave(box("txtNo"));
    EXPECT_EQ(messages.texts(), QStringList{"工号格式错误"});
    EXPECT_EQ(messages.entries()[0].title, "警告");
    EXPECT_EQ(box("txtName")->text(), "typed");

    typeInto("txtNo", "100005");
    // A stored number loads its record over what was typed.
    leave(box("txtNo"));
    EXPECT_EQ(box("txtName")->text(), "张三");
    EXPECT_EQ(box("txtPhoneNumber")->text(), "010-1");
}

// An agent database that cannot be read is shown with its reason when the
// number is left and when the record is saved; it is never taken for a new
// number, and the window stays.
TEST_F(AgentEditor, UnreadableDatabaseIsShownNotTakenForANewNumber)
{
    // With tbAgent gone, the lookup on leaving the number shows the database error under the error
    // title.
    agentDb().execute("DROP TABLE tbAgent");
    open(QString());
    typeInto("txtNo", "100005");
    leave(box("txtNo"));
    EXPECT_EQ(messages.texts(), QStringList{"no such table: tbAgent"});
    EXPECT_EQ(messages.entries()[0].title, "错误");
    messages.clear();
    chooseType(1);
    typeInto("txtName", "某代理公司");
    typeInto("txtPhoneNumber", "010-2");
    typeInto("txtAddress", "广州");
    save();
    // The save hits the same missing table, so the window stays and no agency is written.
    EXPECT_EQ(messages.texts(), QStringList{"no such table: tbAgent"});
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(BrokerExists("100005"));
}

TEST_F(AgentEditor, ExitAndEscapeLeaveWithoutSavingAndEmptyTheNumber)
{
    open("100005");
    typeInto("txtName", "x");
    // Exit closes without saving and empties CurrentAgentNo; nothing for 100005 may appear.
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(CurrentAgentNo.isEmpty());
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(AgentExists("100005"));

    open("100005");
    // Escape does the same and asks nothing.
    QTest::keyClick(box("txtNo"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(CurrentAgentNo.isEmpty());
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(AgentEditor, TabFollowsTheVisualOrder)
{
    open(QString());
    // The Tab chain from the number box must match the on-screen order.
    EXPECT_EQ(walkTabChain(box("txtNo"), [] { settle(); }), visualOrder(editor));
}

TEST_F(AgentEditor, NameTypedOrPastedWithDirectionOverridesIsStoredWithout)
{
    open(QString());
    typeInto("txtNo", "100005");
    QTest::mouseClick(box("txtName"), Qt::LeftButton);
    // A right-to-left override arrives as typed text, then a paste adds an isolate and a backspace
    // control; only the two Han characters may be stored.
    QTest::sendKeyEvent(QTest::Click, box("txtName"), Qt::Key_unknown, QStringLiteral("\u202E"), Qt::NoModifier);
    QApplication::clipboard()->setText(QStringLiteral("张\u2066三\u0008"));
    QTest::keyClick(box("txtName"), Qt::Key_V, Qt::ControlModifier);
    typeInto("txtPhoneNumber", "010-1");
    save();
    ASSERT_EQ(messages.texts(), QStringList{"已保存"});
    QString name, phone, mobile, address, email;
    ASSERT_TRUE(GetAgent("100005", name, phone, mobile, address, email));
    EXPECT_EQ(name, QStringLiteral("张三"));
}

// A name stored before the boxes refused names no face draws (it printed as
// boxes on every proposal of the number) is asked for again when the record
// is saved, though the agent never entered its box: the editor stays open
// on the name, selected, and the stored record is left as it was.
TEST_F(AgentEditor, AStoredNameThatCannotPrintIsAskedForAgainAtSave)
{
    // Stored through SaveAgent past the editor's check, so the check must run at save though the
    // name box is never entered.
    ASSERT_TRUE(SaveAgent("100005", "राहुल", "010-1", "", "", ""));
    open("100005");
    box("txtPhoneNumber")->setFocus();
    settle();
    save();
    // The message lists each offending character by code point.
    ASSERT_EQ(messages.texts(),
              QStringList{QStringLiteral("姓名中有无法打印的字符：U+0930、U+093E、U+0939、U+0941、U+0932。"
                                         "请改用其他写法（如汉字或拼音）。")});
    EXPECT_TRUE(isOpen());
    // The window stays, so the number stays in CurrentAgentNo and the whole name is selected for
    // retyping.
    EXPECT_EQ(QApplication::focusWidget(), box("txtName"));
    EXPECT_EQ(box("txtName")->selectedText(), QStringLiteral("राहुल"));
    EXPECT_EQ(CurrentAgentNo, "100005");
}

TEST_F(AgentEditor, WheelOverTheTypeListWithoutTheFocusKeepsTheType)
{
    open(QString());
    box("txtName")->setFocus();
    settle();
    ASSERT_EQ(type()->currentIndex(), 0);
    ASSERT_GT(type()->count(), 1);
    // A wheel turn over the unfocused list must neither change the type nor take the focus.
    turnWheelDown(type());
    settle();
    EXPECT_EQ(type()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box("txtName"));
}
