#pragma once

#include <QString>

namespace corvane {

// The program's own version (the project version of the build).
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramVersion programVersion();

// "major.minor", with ".revision" only when the revision is not 0 (2.3.0 reads 2.3).
QString versionNumberText(const ProgramVersion& version);
QString versionNumberText();

}  // namespace corvane
