#include "platform/base/settings.h"

#include <QSettings>

namespace corvane {

namespace {
Settings g_settings;

struct Key {
    const char* name;
    QString Settings::*member;
};

const Key kKeys[] = {
    {"Login/UserName", &Settings::userName},
    {"Login/PasswordHash", &Settings::passwordHash},
    {"Database/Password", &Settings::databasePassword},
    {"Insurer/InsurerAddress", &Settings::insurerAddress},
    {"Insurer/InsurerSwitchboard", &Settings::insurerSwitchboard},
    {"Insurer/InsurerHotline", &Settings::insurerHotline},
    {"Insurer/InsurerFax", &Settings::insurerFax},
    {"Insurer/InsurerPostalCode", &Settings::insurerPostalCode},
};
}  // namespace

Settings Settings::load(const QString& iniFile)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    Settings s;
    for (const Key& k : kKeys) {
        s.*(k.member) = ini.value(QLatin1String(k.name)).toString();
    }
    return s;
}

void Settings::save(const QString& iniFile) const
{
    QSettings ini(iniFile, QSettings::IniFormat);
    for (const Key& k : kKeys) {
        ini.setValue(QLatin1String(k.name), this->*(k.member));
    }
    ini.sync();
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
