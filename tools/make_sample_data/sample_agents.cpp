/*
 * Inserts fixed sample rows into tbAgent and tbBroker, each through its own TableWriter, whose
 * column list fixes how many cells every row must give.
 */
#include "sample_agents.h"

#include "table_writer.h"

namespace corvane::sample {

void writeSampleAgents(Connection& db)
{
    TableWriter agents(db, QStringLiteral("tbAgent"),
                       {"sNo", "sName", "sPhoneNumber", "sMobile", "sAddress", "sEMail"});
    agents.row({"100001", "王晓明", "021-58880101", "13800000101", "上海市浦东新区示例路100号", "wang.xiaoming@corvane.example"});
    agents.row({"100002", "李娜", "021-58880102", "13800000102", "上海市徐汇区示例路200号", "li.na@corvane.example"});
    // An empty string is bound as an empty text value, not Null, because a const char* cell is
    // always of kind Text.
    agents.row({"100003", "张伟", "", "13800000103", "上海市静安区示例路300号", "zhang.wei@corvane.example"});
    agents.row({"100004", "陈静", "021-58880104", "", "上海市黄浦区示例路400号", "chen.jing@corvane.example"});
    // The two-product form offers this number as its default agent.
    agents.row({"100005", "刘洋", "021-58880105", "13800000105", "上海市杨浦区示例路500号", "liu.yang@corvane.example"});

    TableWriter agencies(db, QStringLiteral("tbBroker"),
                         {"sNo", "sName", "sPhoneNumber", "sFAX", "sAddress", "sPostalCode"});
    agencies.row({"800001", "示例保险代理有限公司", "021-58889000", "021-58889001", "上海市长宁区示例路800号", "200050"});
}

}  // namespace corvane::sample
