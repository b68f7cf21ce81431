#pragma once

#include <QString>

#include <exception>
#include <string>

namespace corvane {

// Error numbers used across the system. They follow the numbers agents and
// support staff know from the earlier version of the program.
namespace ErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidNull = 94;
inline constexpr int InvalidArgument = 5;
inline constexpr int FileNotFound = 53;
// A path that cannot be reached or written: a folder that refuses to let a
// file be replaced (read-only, or sticky and the file another account's), or
// a folder that cannot be found or made. Closing a file would not help.
inline constexpr int FileAccess = 75;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int ItemNotFound = 3265;
inline constexpr int DatabaseOpen = 3044;
inline constexpr int DatabaseSql = 3000;
inline constexpr int FileWrite = 7001;
inline constexpr int Layout = 7002;
}  // namespace ErrorNumber

// The one error type of the system: a number, the procedure or object that
// raised it, and a description meant for people.
class Error : public std::exception {
public:
    Error(int number, QString source, QString description);
    // An error about a statement (SQL): the description is the reason
    // followed by ": " and the statement. The statement is for the event log
    // and for developers; windows show the reason only.
    Error(int number, QString source, QString reason, QString statement);

    int number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    // The description without the statement.
    const QString& reason() const { return m_reason; }
    const QString& statement() const { return m_statement; }

    // Same number and source, description with a prefix ("Proc:" + text).
    Error withPrefix(const QString& prefix) const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_source;
    QString m_reason;
    QString m_statement;
    QString m_description;
    std::string m_what;
};

// The text a message box shows for an error: its reason. A failed statement
// is for support, not for the agent, so it goes to the event log instead.
QString ShownReason(const Error& error);

}  // namespace corvane
