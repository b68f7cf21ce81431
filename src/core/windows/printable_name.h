#pragma once

#include <QString>

class QLineEdit;

namespace corvane {

// A name (of an owner, an insured person, an agent, a salesman) prints on
// the proposal in the packaged faces only: a character none of them draws
// would print as a hollow box in the name's place. Such a name is refused
// when the agent leaves its box, and by the propose tool before it prints,
// with the same message.

// The refusal of a name holding characters no packaged face draws, naming
// each such character once, in the order typed, by its code (the message
// box cannot draw it either); empty when the whole name
// prints. `noun` is what the box holds ("姓名", an agency's "名称").
QString unprintableNameMessage(const QString& name, const QString& noun = QStringLiteral("姓名"));

// The title of that refusal.
QString unprintableNameTitle();

// Checks the name in the box when the agent leaves it: a name that cannot
// print is refused as every refusal that asks for a field again is
// (refuseAndAskAgain: the focus goes back to the box with the name selected,
// kept as typed). True when the name prints.
bool checkNamePrints(QLineEdit* box, const QString& noun = QStringLiteral("姓名"));

}  // namespace corvane
