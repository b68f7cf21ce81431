// A save that starts while another save of the same file, by the same
// account, has written its new file and is about to rename it in: the new
// file is still its writer's, never a leftover of a killed one. The moment
// is caught by running the second save from inside the first one's rename.
#include "platform/base/checked_save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <dlfcn.h>
#include <stdio.h>

namespace {

std::function<void()> beforeRename;

}  // namespace

// Every rename of this test program passes here; the first one after
// `beforeRename` is set runs it first.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    using Rename = int (*)(int, const char*, int, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat"));
    if (beforeRename) {
        const std::function<void()> hook = std::move(beforeRename);
        beforeRename = nullptr;
        hook();
    }
    return real(fromFolder, from, toFolder, to);
}

namespace {

using corvane::CheckedSaveFile;

TEST(CheckedSaveFileRename, ASaveAboutToRenameIsNoLeftoverForTheNextSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("VESTRAPIS.pdf");
    bool secondOpened = false;
    beforeRename = [&] {
        // Its open removes what killed writers left beside the file.
        CheckedSaveFile second(file);
        secondOpened = second.open(QFile::ReadOwner | QFile::WriteOwner);
    };
    CheckedSaveFile first(file);
    ASSERT_TRUE(first.open(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(first.write("first proposal"));
    EXPECT_TRUE(first.commit()) << first.errorString().toStdString();
    EXPECT_FALSE(beforeRename) << "the save did not rename";
    beforeRename = nullptr;
    EXPECT_TRUE(secondOpened);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("first proposal"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"VESTRAPIS.pdf"});
}

}  // namespace
