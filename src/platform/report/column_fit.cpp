#include "platform/report/column_fit.h"

#include "platform/report/page.h"

#include <QHash>

#include <tuple>
#include <vector>

namespace corvane::report {

namespace {

// One column: the cells of one control in one box across, in one font.
struct ColumnKey {
    QString control;
    int left;
    int width;
    FontSpec font;

    bool operator==(const ColumnKey& other) const
    {
        return control == other.control && left == other.left && width == other.width && font == other.font;
    }
};

size_t qHash(const ColumnKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.control, key.left, key.width, key.font.name, key.font.size);
}

// Whether `a` is drawn smaller than `b`: smaller type, or as small and more condensed.
bool smaller(const PageItem& a, const PageItem& b)
{
    return std::tie(a.font.size, a.textStretch) < std::tie(b.font.size, b.textStretch);
}

}  // namespace

void shareColumnFigureSizes(Page& page)
{
    std::vector<PageItem>& items = page.items();
    // Most pages hold no fitted figure below its box's type: nothing to group.
    bool anyShrunk = false;
    for (const PageItem& item : items) {
        if (item.fittedFrom && (item.font.size < item.fittedFrom->size || item.textStretch < 1.0)) {
            anyShrunk = true;
            break;
        }
    }
    if (!anyShrunk) {
        return;
    }
    QHash<ColumnKey, const PageItem*> smallest;
    for (const PageItem& item : items) {
        if (!item.fittedFrom) {
            continue;
        }
        const PageItem*& least = smallest[ColumnKey{item.controlName.toLower(), item.rect.left(), item.rect.width(),
                                                    *item.fittedFrom}];
        if (!least || smaller(item, *least)) {
            least = &item;
        }
    }
    // Copied out first: the items are changed below.
    QHash<ColumnKey, std::pair<FontSpec, double>> shared;
    for (auto it = smallest.cbegin(); it != smallest.cend(); ++it) {
        shared.insert(it.key(), {it.value()->font, it.value()->textStretch});
    }
    for (PageItem& item : items) {
        if (!item.fittedFrom) {
            continue;
        }
        const auto& [font, stretch] =
            shared[ColumnKey{item.controlName.toLower(), item.rect.left(), item.rect.width(), *item.fittedFrom}];
        if (font.size < item.font.size && item.verticalAlign == VerticalAlign::Top) {
            // As for a single fitted figure: smaller type at the top would ride above its row.
            item.verticalAlign = VerticalAlign::Middle;
        }
        item.font = font;
        item.textStretch = stretch;
    }
}

}  // namespace corvane::report
