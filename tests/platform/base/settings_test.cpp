#include "platform/base/settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

TEST(Settings, RoundTripWithChineseTextsAndMissingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    EXPECT_TRUE(Settings::load(file).userName.isEmpty());
    Settings s;
    s.userName = "agent";
    s.passwordHash = "$argon2id$v=19$m=65536,t=2,p=1$abc";
    s.databasePassword = "secret";
    s.insurerAddress = "上海市浦东新区世纪大道1号";
    s.insurerPostalCode = "200120";
    s.save(file);
    const Settings back = Settings::load(file);
    EXPECT_EQ(back.userName, "agent");
    EXPECT_EQ(back.passwordHash, s.passwordHash);
    EXPECT_EQ(back.databasePassword, "secret");
    EXPECT_EQ(back.insurerAddress, s.insurerAddress);
    EXPECT_EQ(back.insurerPostalCode, "200120");
}
