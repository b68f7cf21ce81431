#pragma once

// A proposal of the sample program folder: a copy of the staged databases
// opened as the run's connections, the catalog built, and the working tables
// filled as a general proposal stores them (base row, plan line, product
// texts) with the real rating and illustration.

#include "platform/base/currency.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace corvane::test {

class SampleProgramFolder {
public:
    SampleProgramFolder();
    ~SampleProgramFolder();
    SampleProgramFolder(const SampleProgramFolder&) = delete;
    SampleProgramFolder& operator=(const SampleProgramFolder&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// Stores the proposal of a catalog product for an insured of this age and
// gender, with the product's first paying term allowed at that age and the
// sum assured (100,000 unless given); the client's name, when given, is both
// the insured's and the owner's. Returns the annuity start age it used
// (product 105), else 0.
std::int16_t WriteSampleProposal(std::int16_t productId, std::int16_t age, std::int16_t gender = 1,
                                 Currency sumAssured = Currency(100000), const QString& clientName = QString());

}  // namespace corvane::test
