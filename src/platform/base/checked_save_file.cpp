#include "platform/base/checked_save_file.h"

#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace corvane {

// Passes every write on to the save file and keeps the first that did not
// take all its bytes; from then on every write fails, so a writer that
// ignores the counts (QPdfWriter does) cannot hide a gap in the file.
class CheckedSaveFile::CheckedWriter : public QIODevice {
public:
    explicit CheckedWriter(QSaveFile& file) : m_file(file) {}

    qint64 written() const { return m_written; }
    const QString& failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (!m_failure.isEmpty()) {
            return -1;
        }
        const qint64 taken = m_file.write(data, length);
        if (taken != length) {
            m_failure = m_file.error() != QFileDevice::NoError
                            ? m_file.errorString()
                            : QStringLiteral("只写入了%1字节中的%2字节，磁盘可能已满").arg(length).arg(qMax<qint64>(taken, 0));
            return -1;
        }
        m_written += taken;
        return taken;
    }

private:
    QSaveFile& m_file;
    qint64 m_written = 0;
    QString m_failure;
};

CheckedSaveFile::CheckedSaveFile(const QString& path)
    : m_file(path), m_writer(std::make_unique<CheckedWriter>(m_file))
{
}

CheckedSaveFile::~CheckedSaveFile() = default;

bool CheckedSaveFile::open(std::optional<QFileDevice::Permissions> permissions)
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        return fail(m_file.errorString());
    }
    if (permissions && !m_file.setPermissions(*permissions)) {
        return fail(m_file.errorString());
    }
    m_writer->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

QIODevice& CheckedSaveFile::device()
{
    return *m_writer;
}

bool CheckedSaveFile::write(const QByteArray& bytes)
{
    if (m_writer->write(bytes) == bytes.size()) {
        return true;
    }
    // Said here too, since callers that stop at the failed write never commit.
    return fail(m_writer->failure().isEmpty() ? m_file.errorString() : m_writer->failure());
}

bool CheckedSaveFile::commit()
{
    if (!m_file.isOpen()) {
        return fail(m_error.isEmpty() ? QStringLiteral("文件没有打开") : m_error);
    }
    if (!m_writer->failure().isEmpty()) {
        return fail(m_writer->failure());
    }
    if (!m_file.flush()) {
        return fail(m_file.errorString());
    }
    if (m_file.size() != m_writer->written()) {
        return fail(QStringLiteral("文件只有%1字节，应为%2字节").arg(m_file.size()).arg(m_writer->written()));
    }
    // A disk that accepts the writes may still fail to store them; the
    // commit's own sync ignores that, so it is asked here. File systems
    // that cannot sync say EINVAL, which is no failure of the data.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL) {
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!m_file.commit()) {
        return fail(m_file.errorString());
    }
    return true;
}

QString CheckedSaveFile::errorString() const
{
    return m_error;
}

bool CheckedSaveFile::fail(const QString& why)
{
    m_error = why;
    if (m_file.isOpen()) {
        m_file.cancelWriting();
    }
    return false;
}

}  // namespace corvane
