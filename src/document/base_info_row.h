#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// What the cover, feedback page and footer read of the proposal's one
// tbBaseInfo row (Null texts read as empty; salesman and telephone trimmed).
// Not the stored row itself (core's BaseInfoRow, which the forms write).
struct PrintedBaseInfo {
    QString sPlan;
    QString sOwner;
    std::int16_t nOwnerGender = 0;
    QString sAgentNo;
    QString sBizman;
    QString sBizmanMobile;
};

// The first row of tbBaseInfo in the working database; Error 3021 when the
// table holds no proposal.
PrintedBaseInfo ReadBaseInfoRow();

}  // namespace corvane
