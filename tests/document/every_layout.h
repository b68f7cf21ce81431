#pragma once

// The layouts whose headings the heading checks walk: every layout file the
// engine loads, and every benefit table with the captions it sets per product.

#include "document/benefit_table_layouts.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

inline const QString kReportFolder = QStringLiteral(CORVANE_SOURCE_DIR "/resources/report/");

// The program's layout files and the built-in ones.
inline QStringList everyLayoutFile()
{
    QStringList layouts;
    for (const QString& folder : {kReportFolder, QStringLiteral(CORVANE_SOURCE_DIR "/src/document/layouts/")}) {
        for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.rpx")}, QDir::Files)) {
            layouts << info.filePath();
        }
    }
    return layouts;
}

// Runs `check` on the benefit table of every product (and the two-product
// tables of each coupon option) with its captions set, under a trace naming
// it; returns how many tables were checked.
inline int forEveryBenefitTable(const std::function<void(const report::Report&)>& check)
{
    struct Variant {
        std::int16_t product;
        bool duo;
        std::int16_t couponOption;
    };
    std::vector<Variant> variants;
    for (std::int16_t id = 0; id <= 300; ++id) {
        variants.push_back({id, false, 0});
    }
    for (std::int16_t id : {71, 84}) {
        for (std::int16_t option : {0, 1, 2}) {
            variants.push_back({id, true, option});
        }
    }
    int checked = 0;
    for (const Variant& v : variants) {
        const std::optional<BenefitTableLayout> layout = benefitTableLayout(v.product, v.duo, v.couponOption);
        if (!layout) {
            continue;
        }
        SCOPED_TRACE(std::to_string(v.product) + (v.duo ? " two-product, option " + std::to_string(v.couponOption) : ""));
        report::Report report;
        report.loadLayout(kReportFolder + layout->file);
        if (layout->adjust) {
            layout->adjust(report);
        }
        check(report);
        ++checked;
    }
    return checked;
}

}  // namespace corvane::test
