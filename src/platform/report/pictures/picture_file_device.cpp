#include "platform/report/pictures/picture_file_device.h"

namespace corvane::report {

PictureFileDevice::PictureFileDevice(PictureFile& file) : m_file(file)
{
    m_file.seek(0);
    // The file's own buffer is the only one: the device's position is the file's.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool PictureFileDevice::seek(qint64 at)
{
    return QIODevice::seek(at) && m_file.seek(at);
}

qint64 PictureFileDevice::readData(char* into, qint64 count)
{
    return m_file.read(into, count);
}

}  // namespace corvane::report
