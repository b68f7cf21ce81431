#include "platform/ui/single_instance.h"

#include <QTemporaryDir>

#include <utility>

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

TEST(SingleInstance, OneDefaultLockPerUserWhateverTheEnvironment)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir elsewhere;
    const QString plain = SingleInstance::defaultLockFile();
    qputenv("XDG_RUNTIME_DIR", elsewhere.path().toUtf8());
    qputenv("HOME", elsewhere.path().toUtf8());
    const QString withVariables = SingleInstance::defaultLockFile();
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("HOME");
    const QString withoutVariables = SingleInstance::defaultLockFile();
    for (const auto& [name, saved] : {std::pair{"XDG_RUNTIME_DIR", savedRuntime}, std::pair{"HOME", savedHome}}) {
        if (saved.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, saved);
        }
    }
    EXPECT_EQ(withVariables, plain);
    EXPECT_EQ(withoutVariables, plain);
    EXPECT_FALSE(plain.startsWith(elsewhere.path()));
    EXPECT_TRUE(plain.endsWith(".lock"));
}
