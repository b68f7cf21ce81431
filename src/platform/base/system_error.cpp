#include "platform/base/system_error.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace corvane {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString systemReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有访问权限");
    case EISDIR:
        return QStringLiteral("这是一个文件夹");
    case ENOTDIR:
        return QStringLiteral("路径中有一项不是文件夹");
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EDQUOT:
        return QStringLiteral("本账户的磁盘空间配额已用完");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case EFBIG:
        return QStringLiteral("文件过大");
    case EIO:
        return QStringLiteral("读写磁盘出错，文件可能已损坏");
    default:
        return systemText(error);
    }
}

int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t taken = ::write(fd, data, std::size_t(size));
        if (taken < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (taken == 0) {
            return ENOSPC;
        }
        data += taken;
        size -= taken;
    }
    return 0;
}

int readAll(int fd, QByteArray* bytes)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        bytes->append(buffer, got);
    }
}

}  // namespace corvane
