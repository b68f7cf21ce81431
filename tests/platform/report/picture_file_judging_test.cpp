// A picture file is judged before it is read: what is no regular file, or is
// larger than any picture, is refused by name without its bytes.
#include "platform/base/error.h"
#include "platform/report/picture_file.h"
#include "support/pipe_wait_watch.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::report {
namespace {

// What loading the picture gave: "read W x H", or the message of its refusal.
QString outcome(const QString& path, const PictureBox& box = {})
{
    try {
        const QImage picture = loadPictureFile(path, box);
        return QStringLiteral("read %1 x %2").arg(picture.width()).arg(picture.height());
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        return error.description();
    } catch (const std::exception& error) {
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(error.what());
    }
}

bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

// A sparse file: its size taken, none of its blocks written.
bool makeSparse(const QString& path, qint64 size)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.resize(size);
}

// Each is refused at once, by its name and the real reason, before a byte
// is read: a pipe would never end (a print waiting for it hangs for good),
// a device neither (reading /dev/zero fills the memory), a file larger than
// any picture costs its size in memory before its reader says it is none,
// and a file holding more than its size said (as the system's own files do)
// is not read beyond it.
TEST(PictureFileJudgingTest, AFileThatCannotHoldAPictureIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* message;  // %1: the file
    } cases[] = {
        {"a named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "无法读取图片文件：%1（不是普通文件，而是一个管道）"},
        {"a link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         "无法读取图片文件：%1（不是普通文件，而是一个设备）"},
        {"a socket", makeSocket, "无法读取图片文件：%1（不是普通文件，而是一个套接字）"},
        {"a sparse file of 1.5 GB", [](const QString& p) { return makeSparse(p, qint64(1536) << 20); },
         "图片过大：%1（文件有1536 MB，超出了图片文件能有的大小1152 MB）"},
        {"a link to a file holding more than its size says",
         [](const QString& p) { return QFile::link(QStringLiteral("/proc/self/status"), p); },
         "无法读取图片文件：%1（文件在读取过程中被改动了）"},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(++made));
        ASSERT_TRUE(c.make(path));
        test::PipeWaitWatch watch(path);
        const QString result = outcome(path);
        EXPECT_FALSE(watch.stop()) << "the load waited for the pipe";
        EXPECT_EQ(result.toStdString(), QString::fromUtf8(c.message).arg(path).toStdString());
    }
}

}  // namespace
}  // namespace corvane::report
