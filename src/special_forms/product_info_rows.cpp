/*
 * Builds the text rows of the product information browser from the catalog. General and joint
 * products go through addProducts with their kind label, while product unions and riders are
 * formatted inline. Minimum ages use FormatMinAge, which falls back to the minimum days when the
 * age is 0.
 */
#include "special_forms/product_info_rows.h"

#include "core/catalog.h"
#include "rating/plan_rules.h"

namespace corvane {

namespace {

// The one product whose maximum entry age differs by gender.
const QString kGenderAgedProduct = QStringLiteral("Wystan养老两全保险（分红型）");

// The ages the entry form holds the insured to, not figures of their own.
QString maxAgeByGender()
{
    // Gender codes 1 and 2 are shown as male and female, in that order.
    return QStringLiteral("男：%1岁；女：%2岁").arg(GetAnnuityMaxEntryAge(1)).arg(GetAnnuityMaxEntryAge(2));
}

void addProducts(std::vector<QStringList>& rows, const ProductList& products, const QString& kind)
{
    for (const auto& product : products) {
        // The special product is found by an exact match of its display name; every other product
        // shows its own MaxAge.
        const QString maxAge =
            product->DisplayName == kGenderAgedProduct ? maxAgeByGender() : FormatMaxAge(product->MaxAge);
        rows.push_back({product->DisplayName, FormatMinAge(product->MinAge, product->MinDays), maxAge, kind});
    }
}

}  // namespace

QString FormatMinAge(std::int16_t age, std::int16_t days)
{
    if (age != 0) {
        return FormatMaxAge(age);
    }
    return QStringLiteral("0 岁（") + QString::number(days) + QStringLiteral(" 天）");
}

QString FormatMaxAge(std::int16_t age)
{
    return QString::number(age) + QStringLiteral(" 岁");
}

std::vector<QStringList> GetProductInfoRows()
{
    std::vector<QStringList> rows;
    addProducts(rows, GeneralProducts(), QStringLiteral("通用型产品"));
    addProducts(rows, JointProducts(), QStringLiteral("联合型产品"));
    for (const auto& productUnion : ProductUnions()) {
        rows.push_back({productUnion->DisplayName, FormatMinAge(productUnion->MinAge(), productUnion->MinDays()),
                        FormatMaxAge(productUnion->MaxAge()), QStringLiteral("产品组合")});
    }
    return rows;
}

std::vector<QStringList> GetRiderInfoRows()
{
    std::vector<QStringList> rows;
    for (const auto& rider : Riders()) {
        // Rider rows have no kind column: three cells instead of four.
        rows.push_back({rider->DisplayName, FormatMinAge(rider->MinAge, rider->MinDays), FormatMaxAge(rider->MaxAge)});
    }
    return rows;
}

}  // namespace corvane
