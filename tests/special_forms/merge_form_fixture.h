/*
 * Sets up each frmMerge test: the test database held as a member, a fixed today, rate rows, one
 * agent and one broker, then the form shown and made active; the destructor undoes these global
 * settings. The helpers drive the form as a user would, moving the focus on after each entry so
 * the boxes' leaving handlers run, and settle() after each step so the events those handlers post
 * are handled before the test reads the widgets.
 */
#pragma once

// A fixture for frmMerge: the union test databases, a fixed today, the
// message recorder and helpers that act on the form as a user does.
#include "core/agent_records.h"
#include "core/connections.h"
#include "core/page_choices.h"
#include "document/proposal_globals.h"
#include "platform/base/app_paths.h"
#include "platform/base/clock.h"
#include "platform/base/messages.h"
#include "platform/db/connection.h"
#include "platform/ui/document_viewer.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"
#include "special_forms/windows/frm_merge.h"
#include "special_forms/windows/union_page_dialog.h"
#include "support/recording_event_log.h"
#include "union_test_data.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace corvane::test::merge_form {

// Joins the lines of multi-line messages, so tests compare message texts with it.
inline const QString kCrLf = QStringLiteral("\r\n");

// A developer looking at the window sets CORVANE_KEEP_PAGES to a folder.
inline void keepForLooking(QWidget* window, const QString& name)
{
    // Unset or empty leaves nothing on disk; otherwise the window's grab is saved as name.png in
    // that folder.
    const QString folder = qEnvironmentVariable("CORVANE_KEEP_PAGES");
    if (!folder.isEmpty()) {
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

inline void settle()
{
    // Repeated passes let events posted while handling earlier events run too.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

class MergeFormTest : public ::testing::Test {
protected:
    MergeFormTest()
    {
        // Ages and the age checks are computed from this day, so the tests' birth dates give fixed
        // ages.
        Clock::fixToday(QDate(2024, 6, 1));
        // The handler only counts end requests, so the tests can check them without the program
        // really ending.
        m_previousEnd = setEndProgramHandler([this] { ++endRequests; });
        // Age 30, female, 20 years: 71 costs 30.5 per 1000, 101 costs 25 per 10 yuan a day.
        UnionTestDatabase::endowmentRate(30, 2, 20, 30.5);
        // With these, 100000 on product 71 rates 100 × 30.5 = 3050 and a 150 allowance on 101
        // rates 15 × 25 = 375, a first-term total of 3425.
        UnionTestDatabase::medicalRate(30, 2, 20, 25);
        // A 10-year term: 71 falls below its minimum premium for 100000, 101 costs 40.
        UnionTestDatabase::endowmentRate(30, 2, 10, 10);
        UnionTestDatabase::medicalRate(30, 2, 10, 40);
        // Age-10 rows for an insured child.
        UnionTestDatabase::endowmentRate(10, 2, 20, 15);
        UnionTestDatabase::medicalRate(10, 2, 20, 5);
        // 100005 and 200002 are the agent numbers the tests type.
        SaveAgent("100005", "王五", "010-1", "139", "", "");
        SaveBroker("200002", "某代理公司", "020-2", "020-3", "广州", "510000");
        form = new frmMerge();
        form->show();
        form->activateWindow();
        // Focus, and with it each box's leaving handler, depends on the form's window being
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        settle();
    }
    ~MergeFormTest() override
    {
        if (form) {
            form->close();
        }
        // Objects queued with deleteLater by the close are destroyed here, before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUnionPageDialog({});
        setEndProgramHandler(m_previousEnd);
        Clock::fixToday(std::nullopt);
    }

    QLineEdit* box(const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* list(const char* name) { return form->findChild<QComboBox*>(QLatin1String(name)); }
    QLabel* label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name)); }
    QTreeWidget* rows() { return form->findChild<QTreeWidget*>("lvwMerge"); }
    // Precondition: the row exists; an index past the last row gives a null item.
    QString cell(int row, int column) { return rows()->topLevelItem(row)->text(column); }

    void focus(QWidget* w)
    {
        w->setFocus();
        settle();
    }
    // Types into a box and leaves it, so its LostFocus runs.
    void type(const char* name, const QString& text)
    {
        focus(box(name));
        box(name)->setText(text);
        // Focus moves to a different box, txtOwner when txtAgentNo is the one typed, so the typed
        // box always loses focus.
        focus(box("txtAgentNo") == box(name) ? static_cast<QWidget*>(box("txtOwner")) : box("txtAgentNo"));
    }
    void choose(const char* name, int index)
    {
        focus(list(name));
        list(name)->setCurrentIndex(index);
        focus(box("txtOwner"));
    }
    void clickRow(int row)
    {
        QTreeWidget* tree = rows();
        const QRect r = tree->visualItemRect(tree->topLevelItem(row));
        // The click goes to the viewport at the row's centre, since the rectangle is in viewport
        // coordinates.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }
    void enterAmount(int row, const QString& amount)
    {
        // Clicking the row first makes txtSA edit that row.
        clickRow(row);
        type("txtSA", amount);
    }
    // Owner 30-year-old woman, insured the same; union 200, yearly, 20 years.
    void enterPlan()
    {
        type("txtOwner", QStringLiteral("李四"));
        type("txtOwnerDOB", QStringLiteral("1994-01-01"));
        choose("cmbOwnerGender", 1);
        choose("cmbProductUnion", 0);
        choose("cmbPremFreq", 0);
        choose("cmbPayingTerm", list("cmbPayingTerm")->findText(QStringLiteral("20 年")));
    }
    void generate()
    {
        QTest::mouseClick(form->findChild<QPushButton*>("cmdProcess"), Qt::LeftButton);
        settle();
    }
    static QStringList column(const QString& sql, const QString& field) { return UnionTestDatabase::column(sql, field); }

    // Members are built before the constructor body, so the database exists before its rates are
    // written.
    UnionTestDatabase db;
    ScopedRecordingMessages messages;
    // A QPointer turns null when the form deletes itself, which the destructor and tests check.
    QPointer<frmMerge> form;
    int endRequests = 0;

private:
    std::function<void()> m_previousEnd;
};

}  // namespace corvane::test::merge_form
