#pragma once

// Shared data of the product-combination tests: a rate and working database
// (see document/document_test_database.h) with union 200 on sale, an agent
// database, and formula-free rates a test can follow by hand.

#include "core/catalog.h"
#include "core/connections.h"
#include "document/document_test_database.h"

#include <memory>

namespace corvane::test {

class UnionTestDatabase : public DocumentTestDatabase {
public:
    UnionTestDatabase()
    {
        rates(QStringLiteral("INSERT INTO tbProductList (nID, bAvailable, bEnabled) VALUES (71, 1, 1), (101, 1, 1), "
                             "(200, 1, 1)"));
        InitGeneralProducts();
        InitProductUnions();
        InitRiders();
        AgentConnection = std::make_unique<Connection>();
        AgentConnection->open(folder().databaseFile(QStringLiteral("Agent.db")), QString());
    }
    ~UnionTestDatabase()
    {
        clearProductCatalog();
        AgentConnection.reset();
    }

    // Product 71's premium: gp per 1000 of sum assured; the scale rows of
    // every later policy year (to age 106) are there for the illustration.
    static void endowmentRate(int age, int sex, int ppp, double gp)
    {
        Transaction t(*BulkLoadConnection);
        for (int duration = 0; duration <= 106 - age; ++duration) {
            rates(QStringLiteral("INSERT INTO tbDividend_ED_PLW01 (age, sex, ppp, duration, rv, vnp, cv, gp) "
                                 "VALUES (?, ?, ?, ?, 0, 0, 0, ?)"),
                  {Value(age), Value(sex), Value(ppp), Value(duration), Value(gp)});
        }
        t.commit();
    }
    // Product 101's premium: per 10 yuan of daily allowance.
    static void medicalRate(int age, int sex, int term, int rate)
    {
        rates(QStringLiteral("INSERT INTO tbPremRate_WL_MEB01 (nAge, nGender, nPremTerm, curPremiumRate) "
                             "VALUES (?, ?, ?, ?)"),
              {Value(age), Value(sex), Value(term), Value(Currency(rate))});
    }
};

}  // namespace corvane::test
