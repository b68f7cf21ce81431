// The program draws only with the faces its font packages install: a face
// the machine has besides (a fallback CJK font a printer package brings, the
// basic-plane sibling of the rare-character face, a user's font of a packaged
// family's very name) is hidden from the toolkit, so it neither draws a
// character nor makes one count as drawn; a package missing is said in the
// event log.
#include "platform/report/fonts.h"
#include "platform/report/packaged_faces.h"
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"
#include "support/case_names.h"
#include "support/font_faces.h"
#include "support/recording_event_log.h"
#include "support/run_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtEndian>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace corvane::report {
namespace {

TEST(PackagedFacesTest, TheToolkitKnowsOnlyThePackagedFaces)
{
    installFontSubstitutions();
    const QStringList packaged = packagedFaceFamilies();
    const QStringList known = QFontDatabase::families();
    for (const QString& family : packaged) {
        EXPECT_TRUE(known.contains(family)) << family.toStdString() << " is not installed";
    }
    // Each family the toolkit lists, generic names ("Serif") included, is
    // drawn by a packaged face.
    for (const QString& family : known) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString face = QRawFont::fromFont(font).familyName();
        EXPECT_TRUE(packaged.contains(face)) << family.toStdString() << " drawn by " << face.toStdString();
    }
}

// ---- A user's face of a packaged family's name -------------------------

void append16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xff));
}

// A copy of a TrueType face whose family names say it is another family, at
// a version above any release, as a newer release of that family installed
// by a user would be: its name table replaced by one of Windows English
// names, its head's revision raised. Its PostScript name stays the copied
// face's, so that a PDF shows which face it embedded. Neither FreeType nor
// fontconfig checks the checksums.
QByteArray renamedFace(QByteArray face, const QString& family, const QString& postScriptName, int version)
{
    const QStringList names = {family, QStringLiteral("Regular"), family + QStringLiteral(" Regular"),
                               QStringLiteral("Version %1.00").arg(version), postScriptName};
    const quint16 ids[] = {1, 2, 4, 5, 6};
    QByteArray records;
    QByteArray strings;
    for (qsizetype i = 0; i < names.size(); ++i) {
        for (const quint16 field : {quint16(3), quint16(1), quint16(0x409), ids[i], quint16(names[i].size() * 2),
                                    quint16(strings.size())}) {
            append16(records, field);
        }
        for (const QChar c : names[i]) {
            append16(strings, c.unicode());
        }
    }
    QByteArray table;
    append16(table, 0);
    append16(table, quint16(names.size()));
    append16(table, quint16(6 + records.size()));
    table += records + strings;

    const int tables = qFromBigEndian<quint16>(face.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        char* record = face.data() + 12 + 16 * i;
        const QByteArray tag(record, 4);
        if (tag == "head") {
            qToBigEndian<quint32>(quint32(version) << 16, face.data() + qFromBigEndian<quint32>(record + 8) + 4);
        } else if (tag == "name") {
            face.append(QByteArray((4 - face.size() % 4) % 4, '\0'));
            qToBigEndian<quint32>(quint32(face.size()), record + 8);
            qToBigEndian<quint32>(quint32(table.size()), record + 12);
            face += table;
        }
    }
    return face;
}

struct UserFaceCase {
    const char* name;
    const char* copied;          // a face of fonts-dejavu-core, copied and renamed
    const char* postScriptName;  // the copied face's
    const char* family;          // the packaged family it is renamed to
    const char16_t* layoutFamily;
    const char16_t* sample;      // characters the packaged family draws
    const char* packagedFile;    // the file of the face that must draw them
};

const UserFaceCase userFaceCases[] = {
    {"LatinLettersOfSong", "DejaVuSerif.ttf", "DejaVuSerif", "Liberation Serif", u"宋体", u"Proposal",
     "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {"LatinLettersOfHeiAndTheWindows", "DejaVuSans.ttf", "DejaVuSans", "Liberation Sans", u"黑体", u"Proposal",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"ChineseOfSong", "DejaVuSans.ttf", "DejaVuSans", "AR PL UMing CN", u"宋体", u"保险计划书",
     "/usr/share/fonts/truetype/arphic/uming.ttc"},
};

void PrintTo(const UserFaceCase& c, std::ostream* os)
{
    *os << c.name;
}

// A face's revision, as its head table says.
double revisionOf(const QByteArray& head)
{
    return head.size() < 8 ? 0 : qFromBigEndian<qint32>(head.constData() + 4) / 65536.0;
}

// Set in the copy of the test binary that runs with the user's face in its
// home: the faces are chosen once, at start, from the home the process has.
constexpr char probeVariable[] = "CORVANE_USER_FACE_PROBE";

class UserFaceTest : public ::testing::TestWithParam<UserFaceCase> {
protected:
    // The copy of the test, in its own process: the renamed face in the
    // home's font folder, where fontconfig finds it for every program.
    void probe();
};

TEST_P(UserFaceTest, NeitherPrintsNorShowsInsteadOfThePackagedFace)
{
    if (qEnvironmentVariableIsSet(probeVariable)) {
        probe();
        return;
    }
    const UserFaceCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString fonts = home.filePath(QStringLiteral(".local/share/fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    QFile source(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QString::fromLatin1(c.copied));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << "fonts-dejavu-core is not installed";
    QFile copy(fonts + QStringLiteral("/UserFace.ttf"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(renamedFace(source.readAll(), QString::fromLatin1(c.family), QString::fromLatin1(c.postScriptName), 99));
    copy.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QString::fromLatin1(probeVariable), copy.fileName());
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                              QString::fromLatin1(test->name()))});
    ASSERT_TRUE(process.waitForFinished(50000));
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

void UserFaceTest::probe()
{
    const UserFaceCase& c = GetParam();
    const QByteArray copy = qgetenv(probeVariable);
    // The machine's fonts, as any program sees them, hold the copy under the
    // packaged family's name.
    FcConfig* machine = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(c.family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(machine, pattern, objects);
    QByteArrayList files;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files << QByteArray(reinterpret_cast<const char*>(file));
        }
    }
    FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(machine);
    ASSERT_TRUE(files.contains(copy)) << files.join(' ').toStdString();

    const QString sample = QString::fromUtf16(c.sample);
    // On a page: the PDF embeds the packaged face, not the copy.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PageCollection pages;
    pages.append(std::make_shared<Page>(11906, 16838));
    PageCanvas canvas(pages.page(0));
    canvas.setFontName(QString::fromUtf16(c.layoutFamily));
    canvas.setFontSize(12);
    const QSize size = canvas.measureText(sample);
    canvas.drawText(sample, 1440, 1440, size.width(), size.height());
    const QString pdf = dir.filePath(QStringLiteral("face.pdf"));
    exportPdf(pages, pdf);
    const QString embedded = test::runTool(QStringLiteral("pdffonts"), {pdf});
    EXPECT_FALSE(embedded.contains(QString::fromLatin1(c.postScriptName))) << embedded.toStdString();

    // In a window: each character is drawn by the packaged file's face. The
    // toolkit does not say which file a face came from; its head table (the
    // face's revision, dates and checksum) does.
    QLabel label(sample);
    label.setFont(QFont(QString::fromUtf16(c.layoutFamily), 12));
    label.show();
    const QByteArray packagedHead = QRawFont(QString::fromLatin1(c.packagedFile), 12).fontTable("head");
    ASSERT_FALSE(packagedHead.isEmpty()) << c.packagedFile;
    const QList<QRawFont> faces = test::rawFacesOf(label.font(), sample);
    for (qsizetype i = 0; i < faces.size(); ++i) {
        const QByteArray head = faces[i].fontTable("head");
        EXPECT_TRUE(head == packagedHead)
            << QString(sample[i]).toStdString() << " drawn by " << faces[i].familyName().toStdString()
            << " of revision " << revisionOf(head) << ", not the packaged one of " << revisionOf(packagedHead);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UserFaceTest, ::testing::ValuesIn(userFaceCases), test::namedBy(&UserFaceCase::name));

// ---- A packaged family missing ------------------------------------------

struct MissingCase {
    const char* name;
    const char* package;
    // The files of the package left out, by the start of their names; none:
    // the package is not installed.
    const char* gone;
    const char* logged;
};

const MissingCase missingCases[] = {
    {"PackageNotInstalled", "fonts-wqy-zenhei", nullptr,
     "Fonts|字体包 fonts-wqy-zenhei 未安装，缺少字体 WenQuanYi Zen Hei，其文字改由其他随附字体印出"},
    {"FilesOfOneFamilyDeleted", "fonts-liberation2", "/usr/share/fonts/truetype/liberation2/LiberationSerif",
     "Fonts|字体包 fonts-liberation2 安装的文件已不在字体目录中或无法读取，缺少字体 Liberation Serif，"
     "其文字改由其他随附字体印出"},
    {"EveryFileOfThePackageDeleted", "fonts-dejavu-core", "/",
     "Fonts|字体包 fonts-dejavu-core 安装的文件已不在字体目录中或无法读取，"
     "缺少字体 DejaVu Sans、DejaVu Serif、DejaVu Sans Mono，其文字改由其他随附字体印出"},
};

void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class MissingPackageTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingPackageTest, IsNamedInTheEventLogAndTheOtherFacesStay)
{
    const MissingCase& c = GetParam();
    const QString affected = QString::fromLatin1(c.package);
    QSet<QByteArray> affectedFiles;
    const auto installed = [&](const QString& package) {
        PackageFiles files = dpkgPackageFiles(package);
        EXPECT_TRUE(files.missing.isEmpty()) << files.missing.toStdString();
        if (package == affected) {
            affectedFiles = files.files;
            if (!c.gone) {
                return PackageFiles{{}, QStringLiteral("字体包 %1 未安装").arg(package)};
            }
            files.files.removeIf([&c](const QByteArray& path) { return path.startsWith(c.gone); });
        }
        return files;
    };
    const test::RecordingEventLog log;
    const QList<PackagedFace> faces = packagedFaces(installed);
    EXPECT_EQ(log.entries, QStringList{QString::fromUtf8(c.logged)});

    const QList<PackagedFace> all = packagedFaces();
    QList<PackagedFace> others;
    for (const PackagedFace& face : all) {
        if (!affectedFiles.contains(face.path) || (c.gone && !face.path.startsWith(c.gone))) {
            others << face;
        }
    }
    EXPECT_EQ(faces, others);
    EXPECT_LT(faces.size(), all.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingPackageTest, ::testing::ValuesIn(missingCases),
                         test::namedBy(&MissingCase::name));

TEST(NoFontPackageTest, WithNoPackageTheMachinesFacesStayAndEveryPackageIsNamed)
{
    const test::RecordingEventLog log;
    const QList<PackagedFace> faces =
        packagedFaces([](const QString& package) { return PackageFiles{{}, package + QStringLiteral(" 未安装")}; });
    EXPECT_TRUE(faces.isEmpty());
    const QStringList packages = {QStringLiteral("fonts-liberation2"), QStringLiteral("fonts-cmu"),
                                  QStringLiteral("fonts-arphic-uming"), QStringLiteral("fonts-arphic-ukai"),
                                  QStringLiteral("fonts-wqy-zenhei"), QStringLiteral("fonts-hanazono"),
                                  QStringLiteral("fonts-dejavu-core")};
    ASSERT_EQ(log.entries.size(), packages.size()) << log.entries.join(u'\n').toStdString();
    for (qsizetype i = 0; i < packages.size(); ++i) {
        EXPECT_TRUE(log.entries[i].startsWith(QStringLiteral("Fonts|") + packages[i] + QStringLiteral(" 未安装，")))
            << log.entries[i].toStdString();
        EXPECT_TRUE(log.entries[i].endsWith(QStringLiteral("，程序改用本机已有的字体"))) << log.entries[i].toStdString();
    }
}

}  // namespace
}  // namespace corvane::report
