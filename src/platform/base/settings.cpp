#include "platform/base/settings.h"

#include "platform/base/app_paths.h"
#include "platform/base/ini_file.h"

namespace corvane {

namespace {
Settings g_settings;

// A few keys of a line each: a file of more than 1 MB is no settings file,
// and an empty one holds no account to sign in with.
constexpr FileSizes kSettingsFileSizes{1, IniFile::kFileSizes.most};

struct Key {
    const char* section;
    const char* name;
    QString Settings::*member;
};

const Key kKeys[] = {
    {"Login", "UserName", &Settings::userName},
    {"Login", "PasswordHash", &Settings::passwordHash},
    {"Database", "Password", &Settings::databasePassword},
    {"Insurer", "InsurerAddress", &Settings::insurerAddress},
    {"Insurer", "InsurerSwitchboard", &Settings::insurerSwitchboard},
    {"Insurer", "InsurerHotline", &Settings::insurerHotline},
    {"Insurer", "InsurerFax", &Settings::insurerFax},
    {"Insurer", "InsurerPostalCode", &Settings::insurerPostalCode},
};
}  // namespace

Settings Settings::load(const QString& iniFile)
{
    Settings s;
    IniFile ini;
    QString why;
    JudgedFile::Verdict verdict = JudgedFile::Verdict::Open;
    if (!ini.load(iniFile, &why, kSettingsFileSizes, &verdict)) {
        s.loadError = why.isEmpty() ? QStringLiteral("无法读取") : why;
        s.fileMissing = verdict == JudgedFile::Verdict::Missing;
        return s;
    }
    for (const Key& k : kKeys) {
        s.*(k.member) = ini.value(QLatin1String(k.section), QLatin1String(k.name)).value_or(QString());
    }
    return s;
}

bool Settings::save(const QString& iniFile, QString* why) const
{
    IniFile ini;
    ini.load(iniFile);  // a missing file is made anew
    for (const Key& k : kKeys) {
        ini.setValue(QLatin1String(k.section), QLatin1String(k.name), this->*(k.member));
    }
    return ini.save(iniFile, why);
}

QString settingsFile()
{
    return GetAppPath() + QStringLiteral("settings.ini");
}

const Settings& currentSettings()
{
    return g_settings;
}

void setCurrentSettings(const Settings& settings)
{
    g_settings = settings;
}

}  // namespace corvane
