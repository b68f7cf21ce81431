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

    // Why the file could not be read, in Chinese; empty when it was read.
    QString loadError;
    // Whether it could not be read because nothing is there by its name.
    bool fileMissing = false;

    // Reads the file (format: IniFile); a missing file or key leaves the value
    // empty. An empty file holds no account and is not read.
    static Settings load(const QString& iniFile);
    // Writes the values into the file, keeping its comments and other keys;
    // the file is then readable by its owner only. False when it cannot be written.
    bool save(const QString& iniFile, QString* why = nullptr) const;
};

// settings.ini in the program folder.
QString settingsFile();

// The settings the program read at start.
const Settings& currentSettings();
void setCurrentSettings(const Settings& settings);

}  // namespace corvane
