#include "illustration/benefit_table_engine.h"

#include "core/connections.h"
#include "illustration/family_registry.h"
#include "illustration/illustration_errors.h"

namespace corvane {

Error notYetIllustrated(const QString& source, std::int16_t productId)
{
    return Error(IllustrationError::NotYetIllustrated, source,
                 QStringLiteral("产品 %1 的利益表尚未提供 (not yet illustrated)").arg(productId));
}

namespace {

// The rows of one illustration are stored in one transaction of the working
// database, which is also committed when the family fails: the rows stored
// before the failure stay, as they would with one write per row. A caller that
// holds its own transaction keeps it.
class StoredRowsBatch {
public:
    StoredRowsBatch()
    {
        if (InvestConnection && InvestConnection->isOpen() && !InvestConnection->inTransaction()) {
            m_db = InvestConnection.get();
            m_db->beginTrans();
        }
    }
    ~StoredRowsBatch()
    {
        if (m_db != nullptr && m_db->inTransaction()) {
            try {
                m_db->commitTrans();
            } catch (...) {
                // Leaving on the family's error: that error is the one to report.
                endRefusedCommit(*m_db);
            }
        }
    }
    StoredRowsBatch(const StoredRowsBatch&) = delete;
    StoredRowsBatch& operator=(const StoredRowsBatch&) = delete;

    void commit()
    {
        if (m_db != nullptr) {
            Connection* db = m_db;
            m_db = nullptr;
            try {
                db->commitTrans();
            } catch (...) {
                endRefusedCommit(*db);
                throw;
            }
        }
    }

private:
    // A refused commit leaves the transaction open. Left so, it would pass for
    // a caller's own, and no later illustration would be committed: it is
    // rolled back (its rows were not stored).
    static void endRefusedCommit(Connection& db) noexcept
    {
        try {
            if (db.inTransaction()) {
                db.rollbackTrans();
            }
        } catch (...) {
            // The connection is broken; the error on its way says why.
        }
    }

    Connection* m_db = nullptr;
};

}  // namespace

void SaveBenefitTableData(const IllustrationArgs& args)
{
    const IllustrationFamily* family = findIllustrationFamily(args.ProductID);
    if (family == nullptr) {
        return;
    }
    if (family->illustrate == nullptr) {
        throw notYetIllustrated(QStringLiteral("SaveBenefitTableData"), args.ProductID);
    }
    StoredRowsBatch batch;
    family->illustrate(args);
    batch.commit();
}

void SaveBenefitTableData(std::int16_t Gender, std::int16_t Age, std::int16_t ProductID, std::int16_t CoverTerm,
                          std::int16_t PayingTerm, Currency SA, std::int32_t AnnuityAge, Currency AnnualPremium,
                          std::int16_t ExtraTerm)
{
    SaveBenefitTableData(
        IllustrationArgs{Gender, Age, ProductID, CoverTerm, PayingTerm, SA, AnnuityAge, AnnualPremium, ExtraTerm});
}

}  // namespace corvane
