#include "platform/report/packaged_faces.h"

#include <QHash>

#include <fontconfig/fontconfig.h>

#include <tuple>

namespace corvane::report {

namespace {

struct Family {
    const char* name;
    // Only the regular and bold upright faces: those the family's package
    // installs (another package adds oblique and light ones).
    bool uprightOnly = false;
};

constexpr Family families[] = {
    {"Liberation Serif"}, {"Liberation Sans"}, {"CMU Typewriter Text"}, {"AR PL UMing CN"}, {"AR PL UKai CN"},
    {"WenQuanYi Zen Hei"},
    // Only the face of the planes beyond the basic one: its sibling for the
    // basic plane has half-width forms and kana of its own, which would
    // otherwise print in another style than the rest of the page.
    {"HanaMinB"},
    // Not named by a layout, but what the others fall back to for the
    // scripts and signs none of them has (Georgian, Arabic, arrows, the
    // less common Latin letters), as on every desktop.
    {"DejaVu Sans", true}, {"DejaVu Serif", true}, {"DejaVu Sans Mono", true},
};

struct FaceFile {
    QByteArray path;
    int index = 0;
    int version = 0;
};

int intOf(FcPattern* font, const char* object)
{
    int value = 0;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

// The file of each face of the packaged families among the machine's fonts.
// Another package can install a face of the same name and style (an older
// Liberation beside Liberation 2): the newest version is taken, whatever
// order the folders are read in.
QList<FaceFile> packagedFaceFiles(FcConfig* machine)
{
    QHash<QByteArray, FaceFile> chosen;  // by family, weight, slant and width
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTVERSION, FC_WEIGHT, FC_SLANT, FC_WIDTH, static_cast<char*>(nullptr));
    for (const Family& family : families) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.name));
        // Condensed faces of a family come from other packages (DejaVu's).
        FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        FcFontSet* set = FcFontList(machine, pattern, objects);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            if (family.uprightOnly &&
                (intOf(font, FC_SLANT) != FC_SLANT_ROMAN || intOf(font, FC_WEIGHT) < FC_WEIGHT_REGULAR)) {
                continue;
            }
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            const FaceFile face{QByteArray(reinterpret_cast<const char*>(file)), intOf(font, FC_INDEX),
                                intOf(font, FC_FONTVERSION)};
            const QByteArray style = QByteArray(family.name) + '/' + QByteArray::number(intOf(font, FC_WEIGHT)) + '/' +
                                     QByteArray::number(intOf(font, FC_SLANT)) + '/' +
                                     QByteArray::number(intOf(font, FC_WIDTH));
            auto it = chosen.find(style);
            if (it == chosen.end()) {
                chosen.insert(style, face);
            } else if (face.version > it->version ||
                       (face.version == it->version && std::tie(face.path, face.index) < std::tie(it->path, it->index))) {
                *it = face;
            }
        }
        if (set) {
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
    }
    FcObjectSetDestroy(objects);
    return chosen.values();
}

}  // namespace

QStringList packagedFaceFamilies()
{
    QStringList list;
    for (const Family& family : families) {
        list << QString::fromLatin1(family.name);
    }
    return list;
}

bool limitToPackagedFaces()
{
    FcConfig* machine = FcInitLoadConfigAndFonts();
    if (!machine) {
        return false;
    }
    const QList<FaceFile> faces = packagedFaceFiles(machine);
    FcConfigDestroy(machine);
    // A machine without the packages keeps what it has rather than no face at all.
    if (faces.isEmpty()) {
        return false;
    }
    // The machine's own configuration again (its folders, caches and rules),
    // with every face but the chosen files rejected as it is read.
    FcConfig* config = FcInitLoadConfig();
    if (!config) {
        return false;
    }
    QByteArray rules = "<?xml version=\"1.0\"?><fontconfig><selectfont><acceptfont>";
    for (const FaceFile& face : faces) {
        rules += "<pattern><patelt name=\"file\"><string>" + QString::fromLocal8Bit(face.path).toHtmlEscaped().toUtf8() +
                 "</string></patelt><patelt name=\"index\"><int>" + QByteArray::number(face.index) +
                 "</int></patelt></pattern>";
    }
    rules += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    bool built = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.constData()), FcTrue) &&
                 FcConfigBuildFonts(config);
    const FcFontSet* kept = built ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    built = kept && kept->nfont > 0 && FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
    return built;
}

}  // namespace corvane::report
