#include "platform/base/error.h"

namespace corvane {

Error::Error(int number, QString source, QString description)
    : m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_what(QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString())
{
}

Error Error::withPrefix(const QString& prefix) const
{
    return Error(m_number, m_source, prefix + m_description);
}

}  // namespace corvane
