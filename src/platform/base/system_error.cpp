/*
 * Turns error numbers into text. The system's own words come from strerror in the local encoding,
 * and an agent's Chinese comes from a fixed table with a numbered fallback. It also loops raw read
 * and write calls until they finish, so callers get back 0 or a single error number. They never
 * handle interruptions or partial transfers themselves.
 */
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
    // What a file's open, stat, read, write, rename, mkdir, lock or unlink
    // can give on Linux, in words an agent can act on.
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
    case ELOOP:
        return QStringLiteral("路径中的符号链接过多，或互相指向成环");
    case ENAMETOOLONG:
        return QStringLiteral("文件名或路径过长");
    case EMFILE:
        return QStringLiteral("本程序打开的文件过多");
    case ENFILE:
        return QStringLiteral("系统中打开的文件过多");
    case ENOMEM:
        return QStringLiteral("内存不足");
    case EBUSY:
        return QStringLiteral("文件或设备正被占用");
    case ETXTBSY:
        return QStringLiteral("文件正作为程序运行，不能改动");
    case EXDEV:
        return QStringLiteral("不能在不同的磁盘之间直接移动文件");
    case EAGAIN:  // also EWOULDBLOCK
        return QStringLiteral("文件暂时不可用（可能正被其他程序锁定），请稍后再试");
    case EINTR:
        return QStringLiteral("操作被中断");
    case EOVERFLOW:
        return QStringLiteral("文件的大小或位置超出了能处理的范围");
    case ESTALE:
        return QStringLiteral("网络磁盘上的文件已失效（可能已在别处被删除或移动）");
    case ENXIO:
        return QStringLiteral("设备不存在或没有连接");
    case ENODEV:
        return QStringLiteral("文件对应的设备不存在");
    // One wording covers both common causes, as the number alone cannot tell them apart.
    case EINVAL:
        return QStringLiteral("操作无效（磁盘的文件系统可能不支持它，或名称中有不允许的字符）");
    case EBADF:
        return QStringLiteral("文件没有打开或已经关闭");
    case ENOTEMPTY:
        return QStringLiteral("文件夹不是空的");
    case EEXIST:
        return QStringLiteral("文件或文件夹已存在");
    case ENOLCK:
        return QStringLiteral("系统无法为文件加锁（锁已用完，或磁盘不支持加锁）");
    case EDEADLK:
        return QStringLiteral("为文件加锁会使程序互相等待");
    case ETIMEDOUT:
        return QStringLiteral("操作超时（网络磁盘可能没有响应）");
    case ENOTCONN:
        return QStringLiteral("网络磁盘或挂载的磁盘已断开连接");
    case EMLINK:
        return QStringLiteral("文件的链接或文件夹中的子文件夹过多");
    case ENOTSUP:  // also EOPNOTSUPP
        return QStringLiteral("磁盘的文件系统不支持此操作");
    case ENOSYS:
        return QStringLiteral("系统不支持此操作");
    case ESPIPE:
        return QStringLiteral("这不是普通文件，不能在其中定位");
    case EPIPE:
        return QStringLiteral("管道的另一端已经关闭");
    case EUCLEAN:
        return QStringLiteral("磁盘的文件系统已损坏，需要检查修复");
    case ENOKEY:
        return QStringLiteral("加密文件夹没有解锁");
    case EREMOTEIO:
        return QStringLiteral("读写网络磁盘出错");
    case EFAULT:
        return QStringLiteral("程序内部错误（内存地址无效）");
    default:
        // No words of its own: the number lets support look it up.
        return QStringLiteral("系统错误（错误号 %1）").arg(error);
    }
}

int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // Each call passes only what is left: a write of 10 bytes that takes 4 goes on with the
        // last 6.
        const ssize_t taken = ::write(fd, data, std::size_t(size));
        if (taken < 0) {
            // An interrupted write took nothing, so the same bytes are written again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A write that takes nothing without an error would loop for ever, so it ends the loop as
        // ENOSPC.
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
    // Reads in 64 KB pieces on the stack. bytes must not be null, and it grows with the file
    // without any limit of its own.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Whatever earlier reads appended stays in bytes.
            return errno;
        }
        if (got == 0) {
            // A read of nothing is the end of the file; for a pipe this comes only once the writer
            // closes it.
            return 0;
        }
        bytes->append(buffer, got);
    }
}

}  // namespace corvane
