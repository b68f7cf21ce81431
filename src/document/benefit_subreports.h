#pragma once

#include "platform/db/recordset.h"
#include "platform/report/report.h"

#include <QString>

namespace corvane {

// The plan lines of one cover on the benefit page: one line per row, zero
// amounts and terms left blank, column lines the full height of each line.
// Handing a new recordset replaces (and releases) the one held.
class arPlanItem : public report::Report {
public:
    arPlanItem();
    void setSourceRecordset(Recordset rows);
};

// One product text of the benefit page: its title, a rule and its lines; a
// line's kind (nType) decides its marker and indent.
class arProductText : public report::Report {
public:
    explicit arProductText(const QString& title);
    void setSourceRecordset(Recordset rows);
};

class arProductFeature : public arProductText {
public:
    arProductFeature();
};

class arProductAdvantage : public arProductText {
public:
    arProductAdvantage();
};

class arProductExclusions : public arProductText {
public:
    arProductExclusions();
};

class arProductDividendAndDistribution : public arProductText {
public:
    arProductDividendAndDistribution();
};

class arProductCoolingoffPeridSurrender : public arProductText {
public:
    arProductCoolingoffPeridSurrender();
};

}  // namespace corvane
