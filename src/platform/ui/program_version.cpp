/*
 * Builds the version from the build's version macros and writes it as text, leaving out a zero
 * revision: 4.10.0 reads "4.10" and 4.10.2 reads "4.10.2".
 */
#include "platform/ui/program_version.h"

namespace corvane {

ProgramVersion programVersion()
{
    return {CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR, CORVANE_VERSION_PATCH};
}

QString versionNumberText(const ProgramVersion& version)
{
    QString text = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    if (version.revision != 0) {
        text += QStringLiteral(".%1").arg(version.revision);
    }
    return text;
}

QString versionNumberText()
{
    return versionNumberText(programVersion());
}

}  // namespace corvane
