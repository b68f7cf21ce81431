#pragma once

// A form whose field has just been typed into with an amount its check
// refuses and asks for again ("请重新输入…"); the field still holds the focus. Each form builds its scene on its
// own fixture (its databases, its message recorder), so that one table can
// drive the refusals of every form the same way.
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
    // The field whose check refuses what was typed into it.
    virtual QLineEdit* refused() = 0;
    // A filled box elsewhere on the form, where a click leads the agent.
    virtual QLineEdit* elsewhere() = 0;
    // What the refused field holds after the refusal, selected for retyping.
    virtual QString keptAfterRefusal() const = 0;
    // The recorder the fixture installed.
    virtual RecordingMessages& recorded() = 0;
};

// frmGeneral: product 3, insured 30, yearly over 20 years; 1000 costs less
// than the minimum premium of 800.
std::unique_ptr<RefusalScene> generalFormScene();
// frmGeneral: the insured's date of birth typed as a day after today.
std::unique_ptr<RefusalScene> generalFormDateScene();
// frmMerge: 李四, 1994-01-01, the union's endowment row at 100000, agent
// 100005; 5000 in that row costs less than the endowment's minimum premium.
std::unique_ptr<RefusalScene> mergeFormScene();
// frmDuoProposal: 张三, 30, Pellawin, 10 years; 1 (ten thousand yuan) is
// below the minimum premium of 1200.
std::unique_ptr<RefusalScene> duoFormScene();

}  // namespace corvane::test::refusal
