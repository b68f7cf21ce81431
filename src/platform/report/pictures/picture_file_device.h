#pragma once

#include "platform/report/pictures/picture_file_read.h"

#include <QIODevice>

namespace corvane::report {

// The open picture file as the toolkit's image reader reads it: in steps,
// through the file's buffer, from where the reader seeks; never the whole
// file. A read that finds the file changed, or that the system refuses,
// fails, and the file says why.
class PictureFileDevice : public QIODevice {
public:
    explicit PictureFileDevice(PictureFile& file);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 at) override;

protected:
    qint64 readData(char* into, qint64 count) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PictureFile& m_file;
};

}  // namespace corvane::report
