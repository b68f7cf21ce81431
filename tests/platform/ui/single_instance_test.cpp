#include "platform/ui/single_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("corvane.lock");
    {
        SingleInstance first(lock);
        ASSERT_TRUE(first.tryAcquire());
        SingleInstance second(lock);
        EXPECT_FALSE(second.tryAcquire());
    }
    SingleInstance third(lock);
    EXPECT_TRUE(third.tryAcquire());
}

TEST(SingleInstance, ALockThatCannotBeMadeLetsTheProgramRun)
{
    SingleInstance nowhere("/nonexistent-folder/corvane.lock");
    EXPECT_TRUE(nowhere.tryAcquire());
}

TEST(SingleInstance, DefaultLockLivesInTheRuntimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_EQ(SingleInstance::defaultLockFile(), runtime.path() + "/corvane.lock");
    qputenv("XDG_RUNTIME_DIR", saved);
}
