#include "platform/report/packaged_faces.h"

#include <fontconfig/fontconfig.h>

namespace corvane::report {

namespace {

constexpr const char* families[] = {
    "Liberation Serif", "Liberation Sans", "CMU Typewriter Text", "AR PL UMing CN", "AR PL UKai CN",
    "WenQuanYi Zen Hei",
    // Only the face of the planes beyond the basic one: its sibling for the
    // basic plane has half-width forms and kana of its own, which would
    // otherwise print in another style than the rest of the page.
    "HanaMinB",
};

}  // namespace

QStringList packagedFaceFamilies()
{
    QStringList list;
    for (const char* family : families) {
        list << QString::fromLatin1(family);
    }
    return list;
}

bool limitToPackagedFaces()
{
    // The machine's own configuration (its folders, caches and rules), with
    // every face but the packaged families rejected as it is read.
    FcConfig* config = FcInitLoadConfig();
    if (!config) {
        return false;
    }
    QByteArray rules = "<?xml version=\"1.0\"?><fontconfig><selectfont><acceptfont>";
    for (const char* family : families) {
        rules += "<pattern><patelt name=\"family\"><string>";
        rules += family;
        rules += "</string></patelt></pattern>";
    }
    rules += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    bool built = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.constData()), FcTrue) &&
                 FcConfigBuildFonts(config);
    // A machine without the packages keeps what it has rather than no face at all.
    const FcFontSet* kept = built ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    built = kept && kept->nfont > 0 && FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
    return built;
}

}  // namespace corvane::report
