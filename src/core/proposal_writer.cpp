#include "core/proposal_writer.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/db/database_errors.h"

namespace corvane {

QString saveFailedText(const std::exception& failure)
{
    const auto* error = dynamic_cast<const Error*>(&failure);
    if (error == nullptr) {
        return QStringLiteral("保存计划失败");
    }
    switch (error->number()) {
    case ErrorNumber::DiskFull:
        return QStringLiteral("保存计划失败：磁盘已满");
    case ErrorNumber::DatabaseDamaged:
    case ErrorNumber::DatabaseNoAccess:
    case ErrorNumber::DatabaseLocked:
        return QStringLiteral("保存计划失败：") + error->reason();
    default:
        return QStringLiteral("保存计划失败");
    }
}

const QString ProposalWriter::BusyMessage =
    QStringLiteral("本程序文件夹正在生成另一份计划书，请稍后再试！");

// Destroyed before a commit, the store failed and has been reported: the
// lock rolls back whatever the library left of it. A commit here would fail
// again on the same cause (a damaged file, a file taken away) and only add a
// second, misleading entry to the event log, or keep half a store.
ProposalWriter::~ProposalWriter() = default;

bool ProposalWriter::take()
{
    try {
        m_lock.emplace(investDb());
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::DatabaseLocked) {
            throw;
        }
        MsgBox(BusyMessage, QStringLiteral("错误"));
        return false;
    }
    return true;
}

void ProposalWriter::commit()
{
    if (m_lock && !m_lock->committed()) {
        m_lock->commit();
    }
}

bool ProposalWriter::finish()
{
    if (!m_lock) {
        return true;
    }
    bool committed = true;
    try {
        commit();
    } catch (const Error& error) {
        logFailure(QStringLiteral("ProposalWriter"), error);
        MsgBox(saveFailedText(error), QStringLiteral("错误"));
        committed = false;
    }
    m_lock.reset();
    return committed;
}

}  // namespace corvane
