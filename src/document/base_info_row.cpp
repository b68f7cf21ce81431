/*
 * Reads the first tbBaseInfo row, by rowid, into the few fields the printed pages need, turning
 * Null texts into empty strings and a Null owner gender into 0.
 */
#include "document/base_info_row.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"

namespace corvane {

PrintedBaseInfo ReadBaseInfoRow()
{
    Recordset rows;
    rows.open(QStringLiteral("SELECT * FROM tbBaseInfo ORDER BY rowid"), investDb());
    // An empty table raises NoCurrentRecord with a message for the user instead of returning blank
    // fields.
    if (rows.eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("tbBaseInfo"),
                    QStringLiteral("工作数据库中没有计划书的基本资料，请重新生成计划书。"));
    }
    const auto text = [&rows](const char* name) { return rows.field(QLatin1String(name)).toStringOr(QString()); };
    PrintedBaseInfo row;
    row.sPlan = text("sPlan");
    row.sOwner = text("sOwner");
    const Value gender = rows.field(QStringLiteral("nOwnerGender"));
    row.nOwnerGender = gender.isNull() ? std::int16_t{0} : gender.toInt16();
    row.sAgentNo = text("sAgentNo");
    row.sBizman = text("sBizman").trimmed();
    row.sBizmanMobile = text("sBizmanMobile").trimmed();
    rows.close();
    return row;
}

}  // namespace corvane
