#include "platform/base/system_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace corvane {
namespace {

// What an agent reads for each error a file's open or read can give.
TEST(SystemErrorTest, EachErrorOfOpeningOrReadingAFileIsSaidInChinese)
{
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOENT, "文件或文件夹不存在"},
        {EACCES, "没有访问权限"},
        {EPERM, "没有访问权限"},
        {EISDIR, "这是一个文件夹"},
        {ENOTDIR, "路径中有一项不是文件夹"},
        {ENOSPC, "磁盘已满"},
        {EDQUOT, "本账户的磁盘空间配额已用完"},
        {EROFS, "磁盘是只读的"},
        {EFBIG, "文件过大"},
        {EIO, "读写磁盘出错，文件可能已损坏"},
        {ELOOP, "路径中的符号链接过多，或互相指向成环"},
        {ENAMETOOLONG, "文件名或路径过长"},
        {EMFILE, "本程序打开的文件过多"},
        {ENFILE, "系统中打开的文件过多"},
        {ENOMEM, "内存不足"},
        {EBUSY, "文件或设备正被占用"},
        {ETXTBSY, "文件正作为程序运行，不能改动"},
        {EWOULDBLOCK, "文件暂时不可用（可能正被其他程序锁定），请稍后再试"},
        {EINTR, "操作被中断"},
        {EOVERFLOW, "文件的大小或位置超出了能处理的范围"},
        {ESTALE, "网络磁盘上的文件已失效（可能已在别处被删除或移动）"},
        {ENXIO, "设备不存在或没有连接"},
        {ENODEV, "文件对应的设备不存在"},
        {EINVAL, "操作无效（磁盘的文件系统可能不支持它，或名称中有不允许的字符）"},
        {EBADF, "文件没有打开或已经关闭"},
        {EEXIST, "文件或文件夹已存在"},
        {EOPNOTSUPP, "磁盘的文件系统不支持此操作"},
        {ETIMEDOUT, "操作超时（网络磁盘可能没有响应）"},
        {ENOTCONN, "网络磁盘或挂载的磁盘已断开连接"},
        {EFAULT, "程序内部错误（内存地址无效）"},
        // None of its own: the general wording names the number.
        {ECHILD, "系统错误（错误号 10）"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemReason(c.error).toStdString(), c.reason) << "error " << c.error;
    }
}

// Whatever the number, the agent gets no English from the system.
TEST(SystemErrorTest, NoErrorNumberIsSaidInTheSystemsEnglish)
{
    for (int error = 0; error <= 200; ++error) {
        const QString reason = systemReason(error);
        const bool latin = std::any_of(reason.begin(), reason.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x80; });
        EXPECT_FALSE(latin) << "error " << error << ": " << reason.toStdString();
    }
}

}  // namespace
}  // namespace corvane
