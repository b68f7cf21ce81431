#include "platform/report/packaged_faces.h"

#include "platform/base/event_log.h"
#include "platform/base/judged_file.h"

#include <QHash>

#include <fontconfig/fontconfig.h>

namespace corvane::report {

namespace {

struct Family {
    const char* name;
    // The package of scripts/packages.txt that installs it.
    const char* package;
};

constexpr Family families[] = {
    {"Liberation Serif", "fonts-liberation2"},
    {"Liberation Sans", "fonts-liberation2"},
    {"CMU Typewriter Text", "fonts-cmu"},
    {"AR PL UMing CN", "fonts-arphic-uming"},
    {"AR PL UKai CN", "fonts-arphic-ukai"},
    {"WenQuanYi Zen Hei", "fonts-wqy-zenhei"},
    // Only the face of the planes beyond the basic one: its sibling for the
    // basic plane has half-width forms and kana of its own, which would
    // otherwise print in another style than the rest of the page.
    {"HanaMinB", "fonts-hanazono"},
    // Not named by a layout, but what the others fall back to for the
    // scripts and signs none of them has (Georgian, Arabic, arrows, the
    // less common Latin letters), as on every desktop. Their package holds
    // the regular and bold upright faces only; the oblique, light and
    // condensed ones of another package are not taken.
    {"DejaVu Sans", "fonts-dejavu-core"},
    {"DejaVu Serif", "fonts-dejavu-core"},
    {"DejaVu Sans Mono", "fonts-dejavu-core"},
};

// Far more than the few hundred paths a font package lists.
constexpr FileSizes packageListSizes{1, 4 * 1024 * 1024};

int intOf(FcPattern* font, const char* object)
{
    int value = 0;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

// The packaged faces among the fonts of the machine's configuration, and the
// families none of whose faces a package installed, by package.
QList<PackagedFace> facesOf(FcConfig* machine, const PackageFileList& installed,
                            QHash<QString, QStringList>* missingFamilies, QHash<QString, PackageFiles>* packages)
{
    QList<PackagedFace> faces;
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, static_cast<char*>(nullptr));
    for (const Family& family : families) {
        const QString package = QString::fromLatin1(family.package);
        if (!packages->contains(package)) {
            packages->insert(package, installed(package));
        }
        const QSet<QByteArray>& files = packages->value(package).files;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.name));
        // Condensed faces of a family come from other packages (DejaVu's).
        FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        FcFontSet* set = FcFontList(machine, pattern, objects);
        const qsizetype before = faces.size();
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            // The name and version a file claims say nothing of where it came
            // from; only the package's own files are taken.
            const QByteArray path(reinterpret_cast<const char*>(file));
            if (files.contains(path)) {
                faces << PackagedFace{path, intOf(font, FC_INDEX)};
            }
        }
        if (set) {
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        if (faces.size() == before) {
            (*missingFamilies)[package] << QString::fromLatin1(family.name);
        }
    }
    FcObjectSetDestroy(objects);
    return faces;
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

// dpkg's own record of what it installed, rather than the paths the packages
// use today: it names the files wherever a release puts them (a fixed path
// that a release moves would leave its family to the fallback without a
// word), and it knows a package that is not installed, by the name to give in
// the event log. A machine without dpkg's records cannot have had the packages
// from scripts/install_deps.sh, and counts as one without them.
PackageFiles dpkgPackageFiles(const QString& package)
{
    // The font packages are the same for every architecture, so dpkg keeps
    // their lists under the bare package name.
    return packageFilesListedIn(QStringLiteral("/var/lib/dpkg/info/") + package + QStringLiteral(".list"), package);
}

PackageFiles packageFilesListedIn(const QString& path, const QString& package)
{
    QString why;
    JudgedFile::Verdict verdict = JudgedFile::Verdict::Open;
    const std::optional<QByteArray> list = readJudgedFile(path, packageListSizes, &why, &verdict);
    PackageFiles result;
    if (!list) {
        result.missing = verdict == JudgedFile::Verdict::Missing
                             ? QStringLiteral("字体包 %1 未安装").arg(package)
                             : QStringLiteral("字体包 %1 的文件清单 %2 无法读取：%3").arg(package, path, why);
        return result;
    }
    for (const QByteArray& line : list->split('\n')) {
        if (!line.isEmpty()) {
            result.files.insert(line);
        }
    }
    return result;
}

QList<PackagedFace> packagedFaces(const PackageFileList& installed)
{
    FcConfig* machine = FcInitLoadConfigAndFonts();
    if (!machine) {
        return {};
    }
    QHash<QString, QStringList> missingFamilies;
    QHash<QString, PackageFiles> packages;
    const QList<PackagedFace> faces = facesOf(machine, installed, &missingFamilies, &packages);
    FcConfigDestroy(machine);
    // Said once, when the program chooses its faces at start: which package
    // to install for the families it lacks, and what prints in their place.
    const QString instead = faces.isEmpty() ? QStringLiteral("程序改用本机已有的字体")
                                            : QStringLiteral("其文字改由其他随附字体印出");
    for (const Family& family : families) {
        const QString package = QString::fromLatin1(family.package);
        const QStringList missing = missingFamilies.take(package);
        if (missing.isEmpty()) {
            continue;
        }
        QString why = packages.value(package).missing;
        if (why.isEmpty()) {
            why = QStringLiteral("字体包 %1 安装的文件已不在字体目录中或无法读取").arg(package);
        }
        eventLog().write(QStringLiteral("Fonts"), QStringLiteral("%1，缺少字体 %2，%3")
                                                      .arg(why, missing.join(QStringLiteral("、")), instead));
    }
    return faces;
}

bool limitToPackagedFaces()
{
    const QList<PackagedFace> faces = packagedFaces();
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
    for (const PackagedFace& face : faces) {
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
