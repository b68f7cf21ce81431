#include "document/document_layouts.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace, the anonymous one included.
static void registerDocumentLayouts()
{
    Q_INIT_RESOURCE(benefit_layouts);
}

namespace corvane {

QString builtInLayout(const char* fileName)
{
    static const bool registered = (registerDocumentLayouts(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/layouts/") + QLatin1String(fileName);
}

}  // namespace corvane
