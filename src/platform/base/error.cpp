/*
 * Builds Error values, whose description and what() text are fixed at construction, and picks the
 * reason a message box shows, sending any statement to the event log.
 */
#include "platform/base/error.h"

#include "platform/base/event_log.h"

namespace corvane {

Error::Error(int number, QString source, QString description) : Error(number, std::move(source), std::move(description), QString())
{
}

// m_description and m_what are built from members set before them, so in the class those two must
// stay declared after m_reason and m_statement.
Error::Error(int number, QString source, QString reason, QString statement)
    : m_number(number),
      m_source(std::move(source)),
      m_reason(std::move(reason)),
      m_statement(std::move(statement)),
      m_description(m_statement.isEmpty() ? m_reason : m_reason + QStringLiteral(": ") + m_statement),
      m_what(QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString())
{
}

Error Error::withPrefix(const QString& prefix) const
{
    return Error(m_number, m_source, prefix + m_reason, m_statement);
}

QString ShownReason(const Error& error)
{
    if (!error.statement().isEmpty()) {
        eventLog().write(error.source(), error.description());
    }
    return error.reason();
}

}  // namespace corvane
