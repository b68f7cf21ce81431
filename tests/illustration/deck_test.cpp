// The regression deck: representative proposals of every family, each run
// through the developer tool against a program folder whose rate tables are
// made by formula, compared line by line with the committed expected output.
// Each file in deck/ starts with "# illustrate <the tool's arguments>".
#include "illustration/rate_fixture.h"
#include "platform/base/settings.h"
#include "support/case_names.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace corvane::test;

namespace {

// The deck's rate tables, as deck/README.md describes them:
// cv = 10·d, rv = 20·d, vnp = 12.5 (men) or 15 (women), per 1000 (ED_CBS01
// per 10000); interest 2.5 % for product 71, 3 % for 100, 2 % for 105.
ScaleFormula deckScale(int sex, int nullReserveAt = -1)
{
    return [sex, nullReserveAt](int d) {
        ScaleRow row{20.0 * d, 12.5 + 2.5 * (sex - 1), 10.0 * d};
        if (d == nullReserveAt) {
            row.rv.reset();
        }
        return row;
    };
}

void fillDeckRates(RateFixture& rates)
{
    const QString plw = QStringLiteral("tbDividend_ED_PLW01");
    rates.addScale(plw, 20, 1, 40, 66, deckScale(1));
    rates.addScale(plw, 65, 2, 60, 46, deckScale(2));
    rates.addScale(plw, 10, 1, 40, 66, deckScale(1));
    rates.addScale(plw, 10, 1, 45, 61, deckScale(1, 4));
    rates.addScale(QStringLiteral("tbDividend_ED_HST01"), 5, 1, 0, 106, deckScale(1));
    rates.addPensionScale(40, 1, 20, 60, 40, deckScale(1));
    rates.addPensionScale(70, 2, 5, 60, 10, deckScale(2));
    rates.addScale(QStringLiteral("tbDividend_ED_NBR01"), 18, 1, 0, 85, deckScale(1));
    rates.addScale(QStringLiteral("tbDividend_ED_NBR01"), 18, 2, 12, 73, deckScale(2));
    rates.addScale(QStringLiteral("tbDividend_ED_CBS01"), 2, 1, 60, 10, deckScale(1));
    rates.addScale(QStringLiteral("tbDividend_ED_CBS01"), 2, 2, 0, 70, deckScale(2));
    rates.setInterestRate(71, 0.025);
    rates.setInterestRate(100, 0.03);
    rates.setInterestRate(105, 0.02);
}

std::vector<std::string> deckFiles()
{
    std::vector<std::string> files;
    const QDir dir(QStringLiteral(CORVANE_DECK_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        files.push_back(dir.filePath(name).toStdString());
    }
    return files;
}

class Deck : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempProgramFolder();
        // The tool reads the database password from the folder's settings only.
        corvane::Settings settings;
        settings.databasePassword = s_folder->password();
        ASSERT_TRUE(settings.save(s_folder->path() + QStringLiteral("/settings.ini")));
        RateFixture rates(s_folder->databaseFile(QStringLiteral("BulkLoad.db")), s_folder->password());
        fillDeckRates(rates);
        // Families with rate rows of their own keep them in deck/*.sql.
        const QDir dir(QStringLiteral(CORVANE_DECK_DIR));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile script(dir.filePath(name));
            ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << qPrintable(name);
            rates.db().executeScript(QString::fromUtf8(script.readAll()));
        }
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempProgramFolder* s_folder;
};

TempProgramFolder* Deck::s_folder = nullptr;

TEST_P(Deck, ToolOutputMatchesTheExpectedFile)
{
    QFile file(QString::fromStdString(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    while (!expected.isEmpty() && expected.last().isEmpty()) {
        expected.removeLast();
    }
    ASSERT_FALSE(expected.isEmpty());
    const QString header = expected.takeFirst();
    const QString prefix = QStringLiteral("# illustrate ");
    ASSERT_TRUE(header.startsWith(prefix)) << qPrintable(header);
    const QStringList deckArgs = header.mid(prefix.size()).split(u' ', Qt::SkipEmptyParts);

    QProcess tool;
    QStringList args;
    // Options first, then the folder and the nine values.
    QStringList values;
    for (int i = 0; i < deckArgs.size(); ++i) {
        if (deckArgs.at(i).startsWith(QStringLiteral("--")) && i + 1 < deckArgs.size()) {
            args << deckArgs.at(i) << deckArgs.at(i + 1);
            ++i;
        } else {
            values << deckArgs.at(i);
        }
    }
    args << s_folder->path() << values;
    tool.start(QStringLiteral(CORVANE_ILLUSTRATE_TOOL), args);
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QStringList actual = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const bool expectsError = expected.contains(QStringLiteral("[error]"));
    EXPECT_EQ(tool.exitCode(), expectsError ? 1 : 0) << tool.readAllStandardError().constData();

    const qsizetype common = std::min(expected.size(), actual.size());
    for (qsizetype i = 0; i < common; ++i) {
        ASSERT_EQ(actual.at(i).toStdString(), expected.at(i).toStdString())
            << "first difference at line " << i + 2 << " of " << GetParam();
    }
    EXPECT_EQ(actual.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Proposals, Deck, ::testing::ValuesIn(deckFiles()),
                         namedBy([](const std::string& file) {
                             return QFileInfo(QString::fromStdString(file)).completeBaseName();
                         }));

}  // namespace
