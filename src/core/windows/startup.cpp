#include "core/windows/startup.h"

#include "core/page_choices.h"
#include "core/windows/frm_login.h"
#include "illustration/chart_series.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/single_instance.h"

#include <QDir>

#include <memory>

namespace corvane {

namespace {
// Held for the whole run: the lock that keeps a second copy out.
std::unique_ptr<SingleInstance> g_instance;
QString g_lockFile;
}  // namespace

void setSingleInstanceLockFile(const QString& lockFile)
{
    g_lockFile = lockFile;
}

bool EnsureSettingsRead()
{
    if (currentSettings().loadError.isEmpty()) {
        return true;
    }
    const QString file = settingsFile();
    const Settings again = Settings::load(file);
    if (again.loadError.isEmpty()) {
        setCurrentSettings(again);
        return true;
    }
    // One message, its cause once: what the agent reads is what support finds in the log.
    // The cause follows a colon, not brackets: it may carry brackets of its
    // own (a file's size and its limit, the system's explanation).
    const QString shown = QDir::toNativeSeparators(file);
    const QString message = again.fileMissing
                                ? QStringLiteral("设置文件 %1 不存在，无法登录。").arg(shown)
                                : QStringLiteral("设置文件 %1 无法读取：%2，无法登录。").arg(shown, again.loadError);
    eventLog().write(QStringLiteral("Settings"), message);
    MsgBox(message, QStringLiteral("错误"));
    return false;
}

void InitBizGlobals()
{
    ChartSeries1.bEveryOther = true;
}

bool Main()
{
    try {
        auto instance =
            std::make_unique<SingleInstance>(g_lockFile.isEmpty() ? SingleInstance::defaultLockFile() : g_lockFile);
        switch (instance->tryAcquire()) {
        case SingleInstance::Outcome::HeldByAnother:
            return false;
        case SingleInstance::Outcome::Unsafe:
            MsgBox(QStringLiteral("锁文件 %1 是符号链接或不属于当前用户，程序无法启动。")
                       .arg(QDir::toNativeSeparators(instance->lockFile())),
                   QStringLiteral("错误"));
            return false;
        case SingleInstance::Outcome::Acquired:
            break;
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
        // Without its settings the program has no account and no database
        // password: say so now rather than with a misleading database message.
        EnsureSettingsRead();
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
