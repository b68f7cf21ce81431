// A file replaced whole or not at all: writes cut short by a full disk at
// any point, also inside the last buffered bytes, keep the old file.
#include "platform/base/checked_save_file.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(CheckedSaveFile, AWriteCutShortAnywhereKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.bin");
    QByteArray payload;
    for (int i = 0; payload.size() < 100000; ++i) {
        payload += QByteArray::number(i) + ' ';
    }
    const qint64 size = payload.size();
    for (const bool inPieces : {false, true}) {  // pieces: as a writer streams into device()
        for (const qint64 room : {qint64(0), qint64(1), qint64(4096), size / 2, size - 1}) {
            SCOPED_TRACE(testing::Message() << "pieces " << inPieces << ", room " << room);
            {
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            {
                const test::FileSizeLimit limit{rlim_t(room)};
                ASSERT_TRUE(limit.active());
                CheckedSaveFile out(file);
                ASSERT_TRUE(out.open());
                if (inPieces) {
                    for (qint64 at = 0; at < size; at += 1000) {
                        out.device().write(payload.mid(at, 1000));
                    }
                } else if (!out.write(payload)) {
                    // A caller that stops at the failed write still learns why.
                    EXPECT_FALSE(out.errorString().isEmpty());
                }
                EXPECT_FALSE(out.commit());
                EXPECT_FALSE(out.errorString().isEmpty());
            }
            EXPECT_EQ(readFile(file), QByteArray("old"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
        }
    }
    CheckedSaveFile out(file);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(payload));
    ASSERT_TRUE(out.commit()) << out.errorString().toStdString();
    EXPECT_EQ(readFile(file), payload);
}

}  // namespace
