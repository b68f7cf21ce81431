#pragma once

// A fixture for frmGeneral: a copy of the staged sample program folder's
// databases (each test its own), no one signed in, the catalog built from
// the copy, today fixed, the message recorder, a recorder in place of the
// program's end, and helpers that act on the form as a user does (focus in,
// change, focus out) so that the focus events run as they would.

#include "core/catalog.h"
#include "core/connections.h"
#include "core/proposal_mode.h"
#include "core/startup_test_support.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/app_paths.h"
#include "platform/base/clock.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"
#include "ui_frm_general.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::test {

// Today in every form test: ages and days since birth are counted from it.
inline const QDate kFormToday(2024, 6, 1);

class GeneralFormTest : public ::testing::Test {
protected:
    GeneralFormTest()
    {
        m_previousEnd = setEndProgramHandler([this] { ++endRequests; });
        Clock::fixToday(kFormToday);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Only the database files: other tests may have the staged folder open.
        const QDir source(QStringLiteral(CORVANE_PROGRAM_DIR "/Database"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Database")));
        const QStringList files = source.entryList({QStringLiteral("*.db")}, QDir::Files);
        ASSERT_FALSE(files.isEmpty()) << "stage the sample program folder first (target corvane_stage)";
        for (const QString& name : files) {
            ASSERT_TRUE(QFile::copy(source.filePath(name), m_dir.filePath(QStringLiteral("Database/") + name)));
        }
        setProgramFolder(m_dir.path());
        Settings settings;
        settings.databasePassword = QStringLiteral("corvane-sample-db");
        setCurrentSettings(settings);
        ASSERT_TRUE(OpenDatabases()) << messages.texts().join(u'\n').toStdString();
        InitProductCatalog();
        ASSERT_FALSE(GeneralProducts().empty());
    }

    ~GeneralFormTest() override
    {
        closeAllWindows();
        clearProductCatalog();
        CloseDatabases();
        setProgramFolder(QString());
        setCurrentSettings({});
        Clock::fixToday(std::nullopt);
        setEndProgramHandler(m_previousEnd);
    }

    // Opens the form as the main menu's button of the mode does.
    frmGeneral& openForm(std::int16_t mode = ProposalModes::General)
    {
        ProposalMode = mode;
        frmGeneral* form = frmGeneral::showForm();
        activate(form);
        messages.clear();
        return *form;
    }
    frmGeneral& form() { return *frmGeneral::instance(); }
    Ui::frmGeneral& ui() { return *form().ui; }

    // The user puts the focus on a control (its GotFocus runs).
    void focus(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        settle();
    }
    // The user leaves the focused control for a control without handlers.
    void leave()
    {
        ui().cmdProcess->setFocus(Qt::TabFocusReason);
        settle();
    }
    // Types a text into a box (replacing what it held) and leaves it.
    void type(QLineEdit* box, const QString& text)
    {
        focus(box);
        box->setText(text);
        leave();
    }
    // Chooses a list entry by position (-1: none) and leaves the list.
    void choose(QComboBox* list, int index)
    {
        focus(list);
        list->setCurrentIndex(index);
        leave();
    }
    // Chooses the list entry with this text; fails the test when there is none.
    void choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << list->objectName().toStdString() << ": no entry " << text.toStdString();
        choose(list, index);
    }
    // Chooses the product with this ID in the product list.
    void chooseProduct(std::int16_t productID)
    {
        const int index = ui().cmbProduct->findData(productID);
        ASSERT_GE(index, 0) << "product " << productID << " is not offered";
        choose(ui().cmbProduct, index);
    }
    // An insured person: gender 0 male, 1 female; date as typed.
    void enterInsured(int gender, const QString& dob)
    {
        choose(ui().cmbInsurantGender, gender);
        type(ui().txtInsurantDOB, dob);
    }
    // A plan ready for an amount: the insured, the product, the frequency
    // (first entry unless given) and the paying term (first entry unless given).
    void preparePlan(std::int16_t productID, int age, int gender = 0, int premFreq = -1, int payingTerm = -10000)
    {
        enterInsured(gender, dobForAge(age));
        chooseProduct(productID);
        if (ui().cmbPremFreq->currentIndex() < 0 || premFreq >= 0) {
            const int index = premFreq >= 0 ? ui().cmbPremFreq->findData(premFreq) : 0;
            ASSERT_GE(index, 0) << "frequency " << premFreq;
            choose(ui().cmbPremFreq, index);
        }
        if (ui().cmbPayingTerm->currentIndex() < 0 || payingTerm != -10000) {
            const int index = payingTerm != -10000 ? ui().cmbPayingTerm->findData(payingTerm) : 0;
            ASSERT_GE(index, 0) << "paying term " << payingTerm;
            choose(ui().cmbPayingTerm, index);
        }
    }

    // A date of birth that gives the age on kFormToday (birthday a month ago).
    static QString dobForAge(int age) { return kFormToday.addMonths(-1).addYears(-age).toString(Qt::ISODate); }

    // Texts of a list's entries.
    static QStringList entries(const QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    // Item data of a list's entries.
    static QList<int> codes(const QComboBox* list)
    {
        QList<int> values;
        for (int i = 0; i < list->count(); ++i) values << list->itemData(i).toInt();
        return values;
    }

    ScopedRecordingMessages messages;
    int endRequests = 0;

private:
    QTemporaryDir m_dir;
    std::function<void()> m_previousEnd;
};

}  // namespace corvane::test
