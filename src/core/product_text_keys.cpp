/*
 * Maps a product or union ID to the text key shared by all five product-text lookups. Each public
 * getter forwards to the one switch, so changing a case changes the key for every table at once.
 */
#include "core/product_text_keys.h"

namespace corvane {

namespace {

QString productTextKey(std::int16_t id)
{
    const char* key = "";
    // Several IDs share one key, e.g. 3 and 16 both give QU_PRO, so those products read the same
    // text rows.
    switch (id) {
    case 3:
    case 16: key = "QU_PRO"; break;
    case 7:
    case 17: key = "DE_LCS"; break;
    case 20:
    case 22: key = "QU_ANN"; break;
    case 24: key = "PA_TRM03"; break;
    case 40: key = "TL_DNM01"; break;
    case 41:
    case 42: key = "WL_DNM"; break;
    case 47: key = "ED_LRV02"; break;
    case 48: key = "ED_LRV01"; break;
    case 49: key = "TL_INP01"; break;
    case 61:
    case 64: key = "AN_OB7"; break;
    case 66: key = "ED_NBR01"; break;
    case 70: key = "ED_PMB01"; break;
    case 71: key = "ED_PLW01"; break;
    case 75: key = "WL_VLM01"; break;
    case 84: key = "AN_GLD01"; break;
    case 86: key = "ED_FNK01"; break;
    case 100: key = "ED_HST01"; break;
    case 101: key = "WL_MEB01"; break;
    case 102: key = "ED_CBS01"; break;
    case 104: key = "CI_TQL01"; break;
    case 105: key = "ED_WYS01"; break;
    case 107: key = "ED_CVD01"; break;
    case 200: key = "PU_SERELLE"; break;
    default: break;
    }
    // fromLatin1 is enough because every key literal is plain ASCII.
    return QString::fromLatin1(key);
}

}  // namespace

QString GetProductFeatureKey(std::int16_t ID)
{
    return productTextKey(ID);
}

QString GetProductExclusionsKey(std::int16_t ID)
{
    return productTextKey(ID);
}

QString GetProductDividendAndDistributionKey(std::int16_t ID)
{
    return productTextKey(ID);
}

QString GetProductCollingoffPeriodSurrenderKey(std::int16_t ID)
{
    return productTextKey(ID);
}

// Goes through GetProductFeatureKey rather than productTextKey, so the advantage key follows any
// change made to the feature key.
QString GetProductAdvantageKey(std::int16_t ID, std::int16_t)
{
    return GetProductFeatureKey(ID);
}

}  // namespace corvane
