#pragma once

#include "special_forms/duo_benefit_rows.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace corvane {

// What the benefit grid of the two-product form shows under each survival-
// benefit option, without widgets: the two caption lines and width of every
// column, and the texts of one policy year.

struct DuoGridColumn {
    QString caption0;  // first caption line (grid row 0)
    QString caption1;  // second caption line (grid row 1)
    int widthTwips = 0;
};

inline constexpr int DuoGridCaptionRows = 2;
// The drawing column under option 2.
inline constexpr int DuoDrawingColumn = 4;

std::vector<DuoGridColumn> DuoGridColumns(std::int16_t couponOption);

// The cells of one policy year, in column order. Amounts read "##,##0.0"; a
// premium cell (and under option 2 a drawing cell) of 0 is empty.
QStringList DuoGridRowCells(const BenTableItem& item, std::int16_t couponOption);

// An amount with thousands separators and one decimal, halves away from zero ("12,345.7").
QString FormatGridAmount(Currency amount);

// Plain decimal text without grouping or trailing zeros ("1234.5", "500").
QString PlainAmountText(Currency amount);

// Policy years shaded light blue (even years) and the drawing cells (option 2).
bool IsShadedGridYear(std::int16_t year);

}  // namespace corvane
