#pragma once

// Runs a piece of a test as another account: a forked child takes the
// account's user, group and supplementary groups (only root can), so the
// kernel judges its file operations exactly as for that account. Accounts
// need not exist in /etc/passwd for that; the numbers are enough.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

struct Account {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;  // supplementary groups
};

// Two accounts of one shared group, as two colleagues sharing a folder.
inline constexpr gid_t kSharedGroup = 61000;
inline const Account kFirstColleague{61001, 61001, {kSharedGroup}};
inline const Account kSecondColleague{61002, 61002, {kSharedGroup}};

inline bool canSwitchAccounts()
{
    return ::geteuid() == 0;
}

// The text `work` returns in the child, run as `account` with `mask` as its
// umask; nullopt when the child could not take the account or died.
inline std::optional<QString> runAs(const Account& account, mode_t mask, const std::function<QString()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(account.groups.size(), account.groups.data()) != 0 || ::setgid(account.gid) != 0 ||
            ::setuid(account.uid) != 0) {
            ::_exit(2);
        }
        ::umask(mask);
        const QByteArray result = work().toUtf8();
        qsizetype at = 0;
        while (at < result.size()) {
            const ssize_t written = ::write(channel[1], result.constData() + at, size_t(result.size() - at));
            if (written <= 0) {
                ::_exit(3);
            }
            at += written;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, got);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(result);
}

}  // namespace corvane::test
