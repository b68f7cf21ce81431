// Child process of the store's kill test: stores two different proposals in
// turn, for ever, into the working database of the program folder given,
// and reports each commit with the rows it left ("stored <owner> <plan lines>
// <benefit rows> <chart rows>"). The parent kills it at a random moment.
#include "core/catalog.h"
#include "core/connections.h"
#include "general_form/proposal_store.h"
#include "general_form/store_child_records.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/db/recordset.h"

#include <QCoreApplication>

#include <cstdio>

using namespace corvane;

namespace {

long long count(const QString& table)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) FROM ") + table, investDb());
    return rs.field(0).toInt64();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    RecordingMessages messages;
    setMessages(&messages);
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    Settings settings;
    settings.databasePassword = QString::fromLocal8Bit(argv[2]);
    setCurrentSettings(settings);
    if (!OpenDatabases()) {
        return 3;
    }
    InitProductCatalog();
    for (unsigned long turn = 0;; ++turn) {
        const test::StoreChildRecord& record = test::storeChildRecords()[turn % 2];
        StoreGeneralProposal(record.record);
        std::printf("stored %s %lld %lld %lld\n", qUtf8Printable(record.owner), count(QStringLiteral("tbPlanDetail")),
                    count(QStringLiteral("tbBenefitTable")), count(QStringLiteral("tbBenefitChart")));
        std::fflush(stdout);
    }
}
