#include "core/windows/startup.h"

#include "core/page_choices.h"
#include "core/windows/frm_login.h"
#include "illustration/chart_series.h"
#include "platform/ui/single_instance.h"

#include <memory>

namespace corvane {

namespace {
// Held for the whole run: the lock that keeps a second copy out.
std::unique_ptr<SingleInstance> g_instance;
}  // namespace

void InitBizGlobals()
{
    ChartSeries1.bEveryOther = true;
}

bool Main()
{
    try {
        auto instance = std::make_unique<SingleInstance>();
        if (!instance->tryAcquire()) {
            return false;
        }
        if (!g_instance) {
            g_instance = std::move(instance);
        }
    } catch (...) {
        // A copy that cannot make its lock runs all the same.
    }
    try {
        InitBizGlobals();
        InitPageChoices();
    } catch (...) {
    }
    try {
        auto* login = new frmLogin();
        login->show();
    } catch (...) {
    }
    return true;
}

}  // namespace corvane
