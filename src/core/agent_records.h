#pragma once

#include <QString>

namespace corvane {

class Error;

// Agents (persons, tbAgent) and agencies (tbBroker) of the agent database,
// keyed by a six-digit number that is held in at most one of the two tables.
// Every statement takes the number as a bound parameter. A read answers
// false when the number has no row and raises Error when the database cannot
// be read (a damaged file, a missing table): an unreadable database is not
// an unregistered agent. A write never raises; it answers false.

// The number handed to the agent editor and back: a proposal form sets it to
// its valid agent number (else empty) before it opens the editor; the editor
// sets it to the number it saved, or empties it when left without saving.
extern QString CurrentAgentNo;

// How a window shows a lookup that raised: its reason, titled "错误";
// the whole error (with the statement) goes to the event log under `source`.
void ShowAgentLookupFailure(const QString& source, const Error& error);

// Exactly six characters, all decimal digits, the first not "0"; no blanks are removed.
bool IsValidAgentNo(const QString& text);

bool AgentExists(const QString& number);
bool BrokerExists(const QString& number);
// The number belongs to an agency.
bool IsBroker(const QString& number);

// True when the row was found and read into the outputs (Null columns read as empty texts).
bool GetAgent(const QString& number, QString& name, QString& phone, QString& mobile, QString& address,
              QString& email);
bool GetBroker(const QString& number, QString& name, QString& phone, QString& fax, QString& address,
               QString& postalCode);

// Adds or updates the number's row; every text is stored trimmed.
bool SaveAgent(const QString& number, const QString& name, const QString& phone, const QString& mobile,
               const QString& address, const QString& email);
bool SaveBroker(const QString& number, const QString& name, const QString& phone, const QString& fax,
                const QString& address, const QString& postalCode);

// True when the delete statement ran.
bool DeleteAgent(const QString& number);
bool DeleteBroker(const QString& number);

// Moves a number from one table to the other: the old row is deleted and the
// new one saved in one transaction, so a failed save leaves the old record in
// place and the number is never in both tables.
bool MoveAgentToBroker(const QString& number, const QString& name, const QString& phone, const QString& fax,
                       const QString& address, const QString& postalCode);
bool MoveBrokerToAgent(const QString& number, const QString& name, const QString& phone, const QString& mobile,
                       const QString& address, const QString& email);

}  // namespace corvane
