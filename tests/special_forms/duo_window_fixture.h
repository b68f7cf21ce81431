#pragma once

// A fixture for the two-product form: a fresh program folder whose three
// databases are opened as the run's connections (the rate database writable,
// so that a test can put in its rates), products 71 and 84 on sale, agent
// 100005 registered, the message recorder and a recorder in place of the
// program's end. The form is shown modeless so that the test can type into it.

#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/connections.h"
#include "document/windows/frm_pages.h"
#include "duo_rate_fixture.h"
#include "platform/base/messages.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"
#include "special_forms/windows/duo_benefit_grid.h"
#include "special_forms/windows/frm_duo_proposal.h"
#include "support/modal_window.h"
#include "support/temp_program_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace corvane::test {

// A developer looking at the window sets CORVANE_KEEP_PAGES to a folder.
inline void keepForLooking(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVANE_KEEP_PAGES");
    if (!folder.isEmpty()) {
        window->grab().save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
    }
}

inline void settleEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

class DuoWindowTest : public ::testing::Test {
protected:
    DuoWindowTest()
    {
        const auto open = [this](std::unique_ptr<Connection>& c, const char* file) {
            c = std::make_unique<Connection>();
            c->open(folder.databaseFile(QLatin1String(file)), QString());
            c->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        };
        open(BulkLoadConnection, "BulkLoad.db");
        open(AgentConnection, "Agent.db");
        open(InvestConnection, "Invest.db");
        rates(QStringLiteral("INSERT INTO tbProductList (nID, bAvailable, bEnabled) VALUES (71, 1, 1), (84, 1, 1)"));
        InitGeneralProducts();
        SaveAgent(QStringLiteral("100005"), QStringLiteral("李四"), QStringLiteral("010-1"), QString(), QString(),
                  QString());
        m_previousEnd = setEndProgramHandler([this] { ++endRequests; });
    }
    ~DuoWindowTest() override
    {
        delete form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEndProgramHandler(m_previousEnd);
        clearProductCatalog();
        InvestConnection.reset();
        AgentConnection.reset();
        BulkLoadConnection.reset();
    }

    static void rates(const QString& sql, const std::vector<Value>& params = {})
    {
        BulkLoadConnection->execute(sql, params);
    }
    // The rows of duo_rate_fixture.h; Galdor's premium rate is 520 per 1000.
    void addRates(int product, int age, int sex, int payingTerm)
    {
        addDuoRates(product, age, sex, payingTerm);
        if (product == 84) {
            rates(QStringLiteral("INSERT INTO tbPremRate_AN_GLD01 (nAge, nGender, nPremTerm, curPremiumRate) "
                                 "VALUES (?, ?, ?, 520)"),
                  {Value(age), Value(sex), Value(payingTerm)});
        }
    }

    void openForm()
    {
        form = new frmDuoProposal();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        settleEvents();
    }

    QLineEdit* box(const char* name) const { return form->findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* combo(const char* name) const { return form->findChild<QComboBox*>(QLatin1String(name)); }
    QRadioButton* option(int i) const { return form->findChild<QRadioButton*>(QStringLiteral("optCoupon%1").arg(i)); }
    DuoBenefitGrid* grid() const { return form->findChild<DuoBenefitGrid*>(QStringLiteral("grdBenTable")); }

    // Types into a box (each change of its text as from the keyboard) and leaves it with Tab.
    void enter(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus();
        settleEvents();
        b->setText(text);
        settleEvents();
        QTest::keyClick(b, Qt::Key_Tab);
        settleEvents();
    }
    // Chooses a list entry by its text ("" for none) and leaves the list with Tab.
    void choose(const char* name, const QString& text)
    {
        QComboBox* c = combo(name);
        c->setFocus();
        settleEvents();
        c->setCurrentIndex(c->findText(text));
        QTest::keyClick(c, Qt::Key_Tab);
        settleEvents();
    }
    void clickOption(int i)
    {
        QTest::mouseClick(option(i), Qt::LeftButton);
        settleEvents();
    }
    void print()
    {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
        settleEvents();
    }
    // Prints (by a click on 打印 unless another way is given) and cancels the
    // page dialog, which comes before the store; answers whether it came.
    bool printCancellingThePages(const std::function<void()>& press = {})
    {
        const auto answer = answerModalWindow<frmPages>([](frmPages& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        if (press) {
            press();
            settleEvents();
        } else {
            print();
        }
        return answer->shown() > 0;
    }
    // Name, age, product, term and amount in the order of the form.
    void rate(const QString& age, const QString& product, const QString& term, const QString& amount)
    {
        enter("txtName", QStringLiteral("张三"));
        enter("txtAge", age);
        choose("cmbProduct", product);
        choose("cmbPayingTerm", term);
        enter("txtAmount", amount);
    }

    TempProgramFolder folder;
    ScopedRecordingMessages messages;
    QPointer<frmDuoProposal> form;
    int endRequests = 0;

private:
    std::function<void()> m_previousEnd;
};

}  // namespace corvane::test
