#include "core/catalog.h"
#include "core/page_choices.h"
#include "core/windows/frm_login.h"
#include "core/windows/frm_main.h"
#include "core/windows/startup.h"
#include "illustration/chart_series.h"
#include "platform/base/event_log.h"
#include "platform/ui/qt_messages.h"
#include "startup_test_support.h"
#include "support/case_names.h"
#include "support/modal_window.h"
#include "support/tab_chain.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QDir>

using namespace corvane;
using namespace corvane::test;

namespace {

// Keeps what would go to the system log while it lives.
class RecordingEventLog : public EventLog {
public:
    RecordingEventLog() { setEventLog(this); }
    ~RecordingEventLog() override { setEventLog(nullptr); }
    void write(const QString& source, const QString& text) override { entries << source + u'|' + text; }
    QStringList entries;
};

class LoginWindow : public WindowTest {
protected:
    void SetUp() override
    {
        login = new frmLogin();
        activate(login);
        userName = login->findChild<QLineEdit*>("txtUserName");
        password = login->findChild<QLineEdit*>("txtPassword");
        ok = login->findChild<QPushButton*>("cmdOK");
        ASSERT_TRUE(userName && password && ok);
    }

    void signIn(const QString& name, const QString& typedPassword)
    {
        userName->setText(name);
        password->setText(typedPassword);
        QTest::mouseClick(ok, Qt::LeftButton);
        settle();
    }

    bool signedIn() const { return frmMain::instance() != nullptr && frmMain::instance()->isVisible(); }

    QPointer<frmLogin> login;
    QLineEdit* userName = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* ok = nullptr;
};

}  // namespace

TEST_F(LoginWindow, TabFollowsTheVisualOrder)
{
    EXPECT_EQ(walkTabChain(userName, [] { settle(); }), visualOrder(login));
}

TEST_F(LoginWindow, OpensWithTheConfiguredNameVersionAndFocusOnThePassword)
{
    EXPECT_EQ(login->windowTitle(), "登录Corvane保险计划书系统");
    EXPECT_EQ(userName->text(), kUserName);
    EXPECT_EQ(login->findChild<QLabel*>("lblVersion")->text(), "版本号: 2.3");
    EXPECT_EQ(login->findChild<QLabel*>("lblTitle")->text(), "欢迎使用Corvane保险计划书系统");
    EXPECT_TRUE(password->hasFocus());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

namespace {

struct SignInCase {
    const char* label;
    const char* name;
    const char* password;
    const char* refusal;  // nullptr: signed in
};

std::ostream& operator<<(std::ostream& os, const SignInCase& c)
{
    return os << "'" << c.name << "' / '" << c.password << "'";
}

class SignIn : public LoginWindow, public ::testing::WithParamInterface<SignInCase> {};

}  // namespace

TEST_P(SignIn, ChecksNameInAnyCaseAndThePasswordExactly)
{
    signIn(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().password));
    // The databases are opened before the account is checked.
    EXPECT_TRUE(AgentConnection && AgentConnection->isOpen());
    if (GetParam().refusal == nullptr) {
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(signedIn());
        EXPECT_TRUE(login.isNull() || !login->isVisible());
        EXPECT_EQ(endRequests, 0);
    } else {
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(GetParam().refusal));
        EXPECT_EQ(messages.entries()[0].title, "登录");
        EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);
        EXPECT_FALSE(signedIn());
        ASSERT_FALSE(login.isNull());
        EXPECT_TRUE(login->isVisible());
        // A refused password is typed again in the password box, anything
        // else in the user name box; what was refused is selected.
        QLineEdit* retype = GetParam().refusal == QStringLiteral("密码错误，请重试！") ? password : userName;
        EXPECT_TRUE(retype->hasFocus());
        EXPECT_EQ(retype->selectedText(), retype->text());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, SignIn,
    ::testing::Values(SignInCase{"TheAccountAsStored", "Agent01", "Secret-1", nullptr},
                      SignInCase{"NameInAnyCaseAndBlanks", "  aGENT01 ", "Secret-1", nullptr},
                      SignInCase{"PasswordInAnotherCase", "agent01", "secret-1", "密码错误，请重试！"},
                      SignInCase{"PasswordWithABlank", "agent01", " Secret-1", "密码错误，请重试！"},
                      SignInCase{"NoPassword", "agent01", "", "密码错误，请重试！"},
                      SignInCase{"NoName", "", "Secret-1", "请输入用户名！"},
                      SignInCase{"BlankName", "   ", "Secret-1", "请输入用户名！"},
                      SignInCase{"UnknownName", "someone", "Secret-1", "用户名不存在，请重新输入！"}),
    test::namedBy(&SignInCase::label));

TEST_F(LoginWindow, NoConfiguredPasswordLetsNobodyIn)
{
    Settings s = currentSettings();
    s.passwordHash.clear();
    setCurrentSettings(s);
    signIn(kUserName, QString());
    EXPECT_EQ(messages.texts(), QStringList{"密码错误，请重试！"});
    EXPECT_FALSE(signedIn());
}

TEST_F(LoginWindow, MissingDatabaseStopsBeforeTheAccountAndASecondPressOpensThemAgain)
{
    const QString agentDb = folder.databaseFile("Agent.db");
    const QString aside = agentDb + ".aside";
    ASSERT_TRUE(QFile::rename(agentDb, aside));
    signIn(kUserName, kPassword);
    EXPECT_EQ(messages.texts(), QStringList{"Access数据库缺少 Agent  文件 "});
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_FALSE(BulkLoadConnection);
    EXPECT_FALSE(signedIn());
    EXPECT_TRUE(login->isVisible());

    ASSERT_TRUE(QFile::rename(aside, agentDb));
    messages.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_TRUE(signedIn());
}

TEST_F(LoginWindow, ARefusedSignInThenTheRightPasswordSucceedsOnFreshConnections)
{
    signIn(kUserName, "wrong");
    ASSERT_TRUE(InvestConnection);
    const Connection* first = InvestConnection.get();
    EXPECT_EQ(messages.texts(), QStringList{"密码错误，请重试！"});
    signIn(kUserName, kPassword);
    EXPECT_TRUE(signedIn());
    ASSERT_TRUE(InvestConnection && InvestConnection->isOpen());
    EXPECT_NE(InvestConnection.get(), first);
}

TEST_F(LoginWindow, CatalogThatCannotBeBuiltKeepsTheSignInWindowWithTheReason)
{
    {
        Connection bulk;
        bulk.open(folder.databaseFile("BulkLoad.db"), folder.password());
        bulk.execute("DROP TABLE tbProductList");
    }
    RecordingEventLog log;
    signIn(kUserName, kPassword);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].title, "错误");
    // A description and the database's reason, not the statement: that goes to the event log.
    const QString text = messages.entries()[0].text;
    EXPECT_TRUE(text.startsWith("无法从费率数据库读取产品目录")) << text.toStdString();
    EXPECT_TRUE(text.contains("no such table: tbProductList")) << text.toStdString();
    EXPECT_FALSE(text.contains("SELECT")) << text.toStdString();
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].contains("SELECT")) << log.entries[0].toStdString();
    EXPECT_FALSE(signedIn());
    EXPECT_TRUE(login->isVisible());
}

TEST_F(LoginWindow, AMissingSettingsFileIsNamedAndReadAgainOnTheNextPress)
{
    // As the program starts when settings.ini is not there.
    setCurrentSettings(Settings::load(settingsFile()));
    ASSERT_FALSE(currentSettings().loadError.isEmpty());
    RecordingEventLog log;
    signIn(QString(), kPassword);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].title, "错误");
    const QString told = QStringLiteral("设置文件 %1 不存在，无法登录。").arg(settingsFile());
    EXPECT_EQ(messages.entries()[0].text.toStdString(), told.toStdString());
    EXPECT_FALSE(BulkLoadConnection);  // no misleading database message
    // Support reads what the agent read.
    EXPECT_EQ(log.entries, QStringList{QStringLiteral("Settings|") + told});

    Settings written;
    written.userName = kUserName;
    written.passwordHash = quickPasswordHash(kPassword);
    written.databasePassword = folder.password();
    ASSERT_TRUE(written.save(settingsFile()));
    messages.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    // The name box was empty: the name read now is filled in, as at load.
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(signedIn());
}

// The cause is said once, in one pair of brackets: the judge's own reason
// for a file too large carries its sizes in brackets already.
TEST_F(LoginWindow, ASettingsFileTooLargeIsNamedWithItsSizeInOnePairOfBrackets)
{
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly) && settings.resize(qint64(3) << 19));
    settings.close();
    setCurrentSettings(Settings::load(settingsFile()));
    RecordingEventLog log;
    signIn(kUserName, kPassword);
    ASSERT_EQ(messages.entries().size(), 1u);
    const QString told =
        QStringLiteral("设置文件 %1 无法读取：文件过大（有1.5\u00A0MB，这种文件最多1\u00A0MB），无法登录。").arg(settingsFile());
    EXPECT_EQ(messages.entries()[0].text.toStdString(), told.toStdString());
    EXPECT_EQ(log.entries.join(u'\n').toStdString(), (QStringLiteral("Settings|") + told).toStdString());
    EXPECT_FALSE(signedIn());
}

TEST_F(LoginWindow, AWrongDatabaseKeyNamesTheFileAndLogsTheReason)
{
    Settings wrongKey = currentSettings();
    wrongKey.databasePassword = "not-the-key";
    setCurrentSettings(wrongKey);
    // The test folder's databases are plain files: a keyed one takes the
    // rates' place, so that a key can be wrong.
    RecordingEventLog log;
    createDatabaseFromSchema(folder.databaseFile("BulkLoad.db"), test::schemaFile("bulkload.sql"), "the-key");
    signIn(kUserName, kPassword);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据库文件%1已损坏，或不是用本程序的密钥加密的。")
                                                .arg(folder.databaseFile("BulkLoad.db"))})
        << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].contains("BulkLoad.db")) << log.entries[0].toStdString();
    EXPECT_FALSE(log.entries[0].contains("not-the-key"));  // no secret in the log
}

TEST_F(LoginWindow, EveryActivationPutsTheFocusOnThePassword)
{
    QWidget other;
    for (int round = 0; round < 2; ++round) {
        userName->setFocus();
        settle();
        ASSERT_TRUE(userName->hasFocus());
        activate(&other);
        activate(login);
        EXPECT_TRUE(password->hasFocus()) << "activation " << round + 2;
    }
}

TEST_F(LoginWindow, DoubleClickOnThePasswordLabelOnlyMovesTheFocus)
{
    // Even with the configured name the password is never filled in.
    for (const QString& name : {QStringLiteral("someone"), kUserName}) {
        userName->setText(name);
        password->setText("ab");
        userName->setFocus();
        settle();
        QTest::mouseDClick(login->findChild<QLabel*>("lblPassword"), Qt::LeftButton);
        settle();
        EXPECT_EQ(password->text(), "ab");
        EXPECT_TRUE(password->hasFocus());
        EXPECT_EQ(password->cursorPosition(), 2);
        EXPECT_FALSE(password->hasSelectedText());
    }
}

TEST_F(LoginWindow, FocusSelectsThePasswordAndEnterMovesOnLikeTab)
{
    userName->setText("Agent01");
    userName->setCursorPosition(0);
    password->setText("abc");
    userName->setFocus();
    settle();
    EXPECT_EQ(userName->cursorPosition(), userName->text().size());
    QTest::keyClick(userName, Qt::Key_Return);
    settle();
    EXPECT_TRUE(password->hasFocus());
    EXPECT_EQ(password->selectedText(), "abc");
    EXPECT_TRUE(messages.entries().empty());  // Enter does not sign in
}

TEST_F(LoginWindow, KeyboardAloneSignsIn)
{
    // Enter moves from the password to "确定(&O)", and Enter on the button presses it.
    QTest::keyClicks(password, kPassword);
    QTest::keyClick(password, Qt::Key_Return);
    settle();
    ASSERT_TRUE(ok->hasFocus());
    EXPECT_FALSE(signedIn());
    QTest::keyClick(ok, Qt::Key_Return);
    settle();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(signedIn());
}

// A desktop without a window manager gives the keys to the window under the
// pointer and never makes it active: the sign-in by keyboard alone works all
// the same, the user name and the password typed in order, whether no window
// of the program is active or another one is.
TEST_F(LoginWindow, KeyboardAloneSignsInWhileTheWindowIsNotActive)
{
    for (const bool anotherActive : {false, true}) {
        SCOPED_TRACE(anotherActive ? "another window active" : "no window active");
        closeAllWindows();
        CloseDatabases();
        login = new frmLogin();
        activate(login);
        userName = login->findChild<QLineEdit*>("txtUserName");
        password = login->findChild<QLineEdit*>("txtPassword");
        ok = login->findChild<QPushButton*>("cmdOK");
        QWidget other;
        if (anotherActive) {
            activate(&other);
        } else {
            QApplication::setActiveWindow(nullptr);
            settle();
        }
        ASSERT_NE(QApplication::activeWindow(), login.data());
        ASSERT_EQ(login->focusWidget(), password);
        ASSERT_FALSE(password->hasFocus());

        // Back to the user name, typed over; then the password, and Enter twice.
        QTest::keyClick(password, Qt::Key_Backtab);
        ASSERT_EQ(login->focusWidget(), userName);
        QTest::keyClick(userName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(userName, "ab12");
        EXPECT_EQ(userName->text().toStdString(), "ab12");
        QTest::keyClick(userName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(userName, kUserName);
        EXPECT_EQ(userName->text().toStdString(), kUserName.toStdString());
        QTest::keyClick(userName, Qt::Key_Return);
        ASSERT_EQ(login->focusWidget(), password);
        QTest::keyClicks(password, kPassword);
        EXPECT_EQ(password->text().toStdString(), kPassword.toStdString());
        QTest::keyClick(password, Qt::Key_Return);
        ASSERT_EQ(login->focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
        settle();
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(signedIn());
        messages.clear();
    }
}

// After a refusal the agent types the entry again, from the keyboard alone:
// the new typing replaces the refused entry, and a password never lands in
// the user name box, where it would show in clear.
TEST_F(LoginWindow, TypingAfterARefusalReplacesTheRefusedEntry)
{
    const auto pressOk = [this] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on to "确定(&O)"
        settle();
        ASSERT_TRUE(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Return);
        settle();
    };
    const struct {
        const char* what;
        QString name;
        QString password;
        QString refusal;
        QString retyped;  // typed after the refusal
        bool intoPassword;
    } cases[] = {
        {"wrong password", kUserName, "corvane-2025", "密码错误，请重试！", kPassword, true},
        {"unknown user", "agent", kPassword, "用户名不存在，请重新输入！", kUserName, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        userName->setText(c.name);
        password->clear();
        QTest::keyClicks(password, c.password);
        pressOk();
        ASSERT_EQ(messages.texts(), QStringList{c.refusal});
        ASSERT_FALSE(signedIn());
        QTest::keyClicks(QApplication::focusWidget(), c.retyped);
        EXPECT_EQ(password->text(), c.intoPassword ? c.retyped : c.password);
        EXPECT_EQ(userName->text(), c.intoPassword ? c.name : c.retyped);
        messages.clear();
    }
    // The last entry retyped was the user name; Enter passes on to the
    // password, which stands.
    QTest::keyClick(userName, Qt::Key_Return);
    settle();
    ASSERT_TRUE(password->hasFocus());
    pressOk();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(signedIn());
}

namespace {

// Answers the message box as the agent does once it is up and holds the
// keyboard: Enter on it, or a click on its button. Keeps the text it showed.
class BoxAnswer {
public:
    enum class By { Enter, Click };
    explicit BoxAnswer(By by)
        : m_answer(answerModalWindow<QMessageBox>([this, by](QMessageBox& box) {
              text = box.text();
              EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isActiveWindow(); })) << "the box never held the keyboard";
              if (by == By::Enter) {
                  QTest::keyClick(&box, Qt::Key_Return);
              } else {
                  QTest::mouseClick(box.defaultButton(), Qt::LeftButton);
              }
          }))
    {
    }
    QString text;

private:
    std::unique_ptr<ModalWindowAnswer> m_answer;
};

// The real message box, then the desktop's part once it has closed: the
// sign-in window active again before the refusal moves the focus, or another
// window active (the sign-in window gets the keyboard only later), or the
// sign-in window active for a moment and another one at once after it.
class BoxThenDesktop : public Messages {
public:
    enum class Order { ActiveBeforeTheFocus, ActiveAfterTheFocus, ActiveForAMomentBeforeTheFocus };
    BoxThenDesktop(QWidget* login, Order order) : m_login(login), m_order(order) {}
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
    {
        const MsgResult result = m_box.show(text, title, buttons, icon);
        QWidget* active = m_order == Order::ActiveBeforeTheFocus ? m_login : &m_other;
        active->show();
        if (m_order == Order::ActiveForAMomentBeforeTheFocus) {
            // As the desktop's activation events come, with nothing run between them.
            QApplication::setActiveWindow(m_login);
            QApplication::setActiveWindow(&m_other);
            return result;
        }
        active->activateWindow();
        [&] { ASSERT_TRUE(QTest::qWaitForWindowActive(active)); }();
        return result;
    }

private:
    QtMessages m_box;
    QWidget* m_login;
    Order m_order;
    QWidget m_other;
};

}  // namespace

// With a real message box the window has the keyboard back only after the
// box has closed; the refused entry has the focus then, its text selected.
TEST_F(LoginWindow, TheRefusedEntryIsSelectedWhenTheWindowComesBackFromTheMessageBox)
{
    QtMessages shown;
    setMessages(&shown);
    const struct {
        QString name;
        QString password;
    } cases[] = {{"someone", kPassword}, {kUserName, "wrong"}};
    for (const auto& c : cases) {
        const bool wrongPassword = c.name == kUserName;
        SCOPED_TRACE(wrongPassword ? "wrong password" : "unknown user");
        BoxAnswer answer(BoxAnswer::By::Click);
        userName->setText(c.name);
        password->setText(c.password);
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(answer.text, wrongPassword ? "密码错误，请重试！" : "用户名不存在，请重新输入！");
        login->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login));
        settle();
        QLineEdit* retype = wrongPassword ? password : userName;
        EXPECT_TRUE(retype->hasFocus());
        EXPECT_EQ(retype->selectedText(), retype->text());
    }
    setMessages(&messages);
}

// From the keyboard alone, whichever way the desktop gives the window back
// after the message box: the refused entry is selected once the window is
// active, and the entry typed next replaces it and signs in.
TEST_F(LoginWindow, TheEntryTypedAfterARefusalReplacesItHoweverTheWindowComesBack)
{
    using Order = BoxThenDesktop::Order;
    const struct {
        const char* what;
        Order order;
        BoxAnswer::By answer;
    } ways[] = {
        {"active before the focus, Enter on the box", Order::ActiveBeforeTheFocus, BoxAnswer::By::Enter},
        {"active after the focus, Enter on the box", Order::ActiveAfterTheFocus, BoxAnswer::By::Enter},
        {"active after the focus, a click on OK", Order::ActiveAfterTheFocus, BoxAnswer::By::Click},
        {"active for a moment before the focus", Order::ActiveForAMomentBeforeTheFocus, BoxAnswer::By::Enter},
    };
    const struct {
        const char* what;
        QString name;
        QString password;
        QString refusal;
    } refusals[] = {
        {"wrong password", kUserName, "corvane-2025", "密码错误，请重试！"},
        {"unknown user", "agent", kPassword, "用户名不存在，请重新输入！"},
    };
    for (const auto& way : ways) {
        for (const auto& refused : refusals) {
            SCOPED_TRACE(std::string(way.what) + ", " + refused.what);
            closeAllWindows();
            login = new frmLogin();
            activate(login);
            userName = login->findChild<QLineEdit*>("txtUserName");
            password = login->findChild<QLineEdit*>("txtPassword");
            ok = login->findChild<QPushButton*>("cmdOK");
            BoxThenDesktop desktop(login, way.order);
            setMessages(&desktop);
            BoxAnswer answer(way.answer);

            userName->setText(refused.name);
            QTest::keyClicks(password, refused.password);
            QTest::keyClick(password, Qt::Key_Return);  // on to "确定(&O)"
            ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); }));
            QTest::keyClick(ok, Qt::Key_Return);
            EXPECT_EQ(answer.text, refused.refusal);
            const bool intoPassword = refused.name == kUserName;
            QLineEdit* retype = intoPassword ? password : userName;
            // Selected at once, and kept while the window waits for the keyboard.
            EXPECT_EQ(retype->selectedText().size(), retype->text().size());
            login->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return login->isActiveWindow(); }));

            ASSERT_TRUE(QTest::qWaitFor([&] { return retype->hasFocus(); }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return retype->selectedText() == retype->text(); }))
                << retype->selectedText().size() << " of " << retype->text().size() << " selected";
            // Away to another window and back before typing: the same entry, still selected.
            QWidget elsewhere;
            activate(&elsewhere);
            activate(login);
            EXPECT_TRUE(retype->hasFocus());
            EXPECT_EQ(retype->selectedText().size(), retype->text().size());
            setMessages(&messages);
            const QString right = intoPassword ? kPassword : kUserName;
            QTest::keyClicks(retype, right);
            EXPECT_EQ(retype->text().toStdString(), right.toStdString());
            // Enter moves on to the password (which stands) or to "确定(&O)".
            QTest::keyClick(retype, Qt::Key_Return);
            if (!intoPassword) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }));
                QTest::keyClick(password, Qt::Key_Return);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); }));
            QTest::keyClick(ok, Qt::Key_Return);
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn(); }));
            closeAllWindows();
            CloseDatabases();
        }
    }
}

TEST_F(LoginWindow, AccessKeyOfOkSignsInFromThePasswordBox)
{
    QTest::keyClicks(password, kPassword);
    QTest::keyClick(password, Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(signedIn());
}

TEST_F(LoginWindow, EnterOnTheFocusedCancelButtonEndsTheProgram)
{
    auto* cancel = login->findChild<QPushButton*>("cmdCancel");
    cancel->setFocus();
    settle();
    QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(endRequests, 1);
    EXPECT_FALSE(BulkLoadConnection);  // cancelling opens nothing
}

TEST_F(LoginWindow, CancelEscapeAndCloseBoxEndTheProgram)
{
    QTest::keyClick(password, Qt::Key_Escape);
    settle();
    EXPECT_EQ(endRequests, 1);
    EXPECT_TRUE(login.isNull() || !login->isVisible());

    auto* again = new frmLogin();
    activate(again);
    QTest::mouseClick(again->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    settle();
    EXPECT_EQ(endRequests, 2);
    EXPECT_FALSE(BulkLoadConnection);  // nothing was opened
}

TEST(Startup, MainSetsTheGlobalsShowsTheSignInAndRefusesASecondCopy)
{
    // The lock is held until the test program ends, so its folder must outlive
    // the test; a lock of its own keeps the test apart from a running program.
    const QString runtime = QStringLiteral(CORVANE_PROGRAM_DIR "/../test-runtime");
    QDir().mkpath(runtime);
    QFile::remove(runtime + "/corvane.lock");
    setSingleInstanceLockFile(runtime + "/corvane.lock");
    ScopedRecordingMessages messages;
    auto previousEnd = setEndProgramHandler([] {});

    ChartSeries1.bEveryOther = false;
    CoverPageChosen = false;
    FeedbackPageChosen = false;
    PagesConfirmed = true;
    ASSERT_TRUE(Main());
    EXPECT_TRUE(ChartSeries1.bEveryOther);
    EXPECT_TRUE(CoverPageChosen && HeadTitlePageChosen && BenefitPageChosen && BenefitTablePageChosen &&
                BenefitChartPageChosen && RiderBenefitPageChosen && FeedbackPageChosen);
    EXPECT_FALSE(PagesConfirmed);

    auto visibleLogins = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            n += (qobject_cast<frmLogin*>(w) != nullptr && w->isVisible()) ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(visibleLogins(), 1);
    EXPECT_TRUE(QFile::exists(runtime + "/corvane.lock"));

    EXPECT_FALSE(Main());  // the lock is held: a second start ends silently
    EXPECT_EQ(visibleLogins(), 1);
    EXPECT_TRUE(messages.entries().empty());

    closeAllWindows();
    setEndProgramHandler(previousEnd);
    setSingleInstanceLockFile(QString());
}

// A link at the lock's path (put there by another account in a shared
// folder): the program says so and does not start.
TEST(Startup, MainRefusesALinkAtTheLockWithAMessage)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("corvane.lock");
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), lock));
    setSingleInstanceLockFile(lock);
    ScopedRecordingMessages messages;
    EXPECT_FALSE(Main());
    EXPECT_EQ(messages.texts(), QStringList{"锁文件 " + lock + " 是符号链接或不属于当前用户，程序无法启动。"});
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere")));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<frmLogin*>(w) != nullptr && w->isVisible());
    }
    setSingleInstanceLockFile(QString());
}
