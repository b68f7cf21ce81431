#pragma once

#include <QString>

namespace corvane {

// Values that must not be built into the program, read once at start from
// settings.ini in the program folder.
struct Settings {
    QString userName;            // [Login] UserName
    QString passwordHash;        // [Login] PasswordHash (libsodium string, never the password)
    QString databasePassword;    // [Database] Password (keys the databases)
    QString insurerAddress;      // [Insurer] InsurerAddress
    QString insurerSwitchboard;  // [Insurer] InsurerSwitchboard
    QString insurerHotline;      // [Insurer] InsurerHotline
    QString insurerFax;          // [Insurer] InsurerFax
    QString insurerPostalCode;   // [Insurer] InsurerPostalCode

    // Reads the file; a missing file or key leaves the value empty.
    static Settings load(const QString& iniFile);
    void save(const QString& iniFile) const;
};

// The settings the program read at start.
const Settings& currentSettings();
void setCurrentSettings(const Settings& settings);

}  // namespace corvane
