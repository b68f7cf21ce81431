#pragma once

// A form whose field has just been typed into (or whose list has just been
// changed) so that leaving it meets a refusal asking for a field again; the
// control the agent leaves still holds the focus. Each form builds its scene
// on its own fixture (its databases, its message recorder), so that one table
// can drive the refusals of every form the same way.
#include "platform/base/messages.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <memory>

namespace corvane::test::refusal {

class RefusalScene {
public:
    virtual ~RefusalScene() = default;
    virtual QWidget* window() = 0;
    // The field the refusal asks for again.
    virtual QLineEdit* refused() = 0;
    // The control the agent leaves: the refused field, or a list whose change re-rates it.
    virtual QWidget* leftFrom() { return refused(); }
    // A filled box elsewhere on the form, where a click leads the agent.
    virtual QLineEdit* elsewhere() = 0;
    // What the refused field holds after the refusal, selected for retyping.
    virtual QString keptAfterRefusal() const = 0;
    // The message, or the part of it that asks again.
    virtual QString asksAgain() const { return QStringLiteral("请重新输入"); }
    // The recorder the fixture installed.
    virtual RecordingMessages& recorded() = 0;
};

// The kinds of refusal that ask for a field again.
enum class Refusal {
    Minimum,               // the main product's minimum premium
    DateRule,              // a date of birth no insured can have
    MinorsCap,             // a minor's cap on the main amount
    AccidentMinorsCap,     // a minor's cap on the accident cover's amount
    AccidentDeathBenefit,  // the accident cover over what the minors' death benefit leaves
    DateFormat,            // a date that is no date
    ListReRates,           // a paying-term change that re-rates into the minimum
};

// frmGeneral. Minimum: product 3, insured 30, yearly over 20 years; 1000 costs
// less than the minimum premium of 800. DateRule: the insured born tomorrow.
// The others: agent 100005, Quorra人生保障计划 for an insured of 10, yearly over 20 years.
std::unique_ptr<RefusalScene> generalFormScene(Refusal kind);
// frmMerge: 李四, 1994-01-01, union 200, yearly over 20 years, agent 100005.
// Minimum: the endowment row at 100000, then 5000 typed into it.
std::unique_ptr<RefusalScene> mergeFormScene(Refusal kind);
// frmDuoProposal: 张三, 30, Pellawin, 10 years; 1 (ten thousand yuan) is
// below the minimum premium of 1200.
std::unique_ptr<RefusalScene> duoFormScene();

}  // namespace corvane::test::refusal
