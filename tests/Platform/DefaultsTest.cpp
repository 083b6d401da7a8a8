/*
 * Checks the store of settings, which keeps JSON values by key in memory or in a file. There are
 * two ways to read: the typed calls give a value only if its stored type matches, while boolValue
 * turns whatever is there into a yes or no. The file tests open the store anew, so they see what
 * really reached the disk.
 */
#include "Platform/Defaults.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Defaults, TypedReadsKeepTheStoredType)
{
    auto d = Defaults::inMemory();
    d->set(QStringLiteral("b"), true);
    d->set(QStringLiteral("i"), 42);
    d->set(QStringLiteral("s"), QStringLiteral("text"));
    d->set(QStringLiteral("l"), QStringList{QStringLiteral("en")});

    EXPECT_EQ(d->boolean(QStringLiteral("b")), true);
    EXPECT_EQ(d->integer(QStringLiteral("i")), 42);
    EXPECT_EQ(d->string(QStringLiteral("s")), QStringLiteral("text"));
    EXPECT_EQ(d->stringList(QStringLiteral("l")), QStringList{QStringLiteral("en")});

    // A value of another type reads as missing.
    EXPECT_FALSE(d->boolean(QStringLiteral("i")));
    EXPECT_FALSE(d->integer(QStringLiteral("b")));
    EXPECT_FALSE(d->integer(QStringLiteral("s")));
    EXPECT_FALSE(d->string(QStringLiteral("i")));
    EXPECT_FALSE(d->stringList(QStringLiteral("s")));
    EXPECT_FALSE(d->boolean(QStringLiteral("missing")));
}

TEST(Defaults, OrdinaryBooleanReading)
{
    auto d = Defaults::inMemory();
    // Numbers count as true unless they are 0, so 2.5 does. Of the texts, "YES", "true" and "1"
    // are true, while "no", an empty text, an array and a missing key are false.
    const std::vector<std::pair<nlohmann::json, bool>> cases{
        {true, true}, {false, false}, {1, true}, {0, false}, {2.5, true},
        {"YES", true}, {"true", true}, {"1", true}, {"no", false}, {"", false},
        {nlohmann::json::array(), false},
    };
    for (const auto& [value, expected] : cases) {
        d->set(QStringLiteral("k"), value);
        EXPECT_EQ(d->boolValue(QStringLiteral("k")), expected) << value.dump();
    }
    EXPECT_FALSE(d->boolValue(QStringLiteral("missing")));
}

TEST(Defaults, FileStoreSurvivesReopenAndRemove)
{
    TempHome home;
    const QString file = home.path(QStringLiteral(".config/brimlet/defaults.json"));
    {
        // The inner block destroys this store before the file is opened again, so the second one
        // can't share its state.
        Defaults d(file);
        d.set(QStringLiteral("tk:a"), 7);
        d.set(QStringLiteral("tk:b"), false);
        d.remove(QStringLiteral("tk:a"));
    }
    Defaults reopened(file);
    EXPECT_FALSE(reopened.value(QStringLiteral("tk:a")));
    EXPECT_EQ(reopened.boolean(QStringLiteral("tk:b")), false);
    EXPECT_EQ(reopened.keys(), QStringList{QStringLiteral("tk:b")});
    // The mask keeps just the read bits of group and others, and both must be off.
    EXPECT_EQ(QFile(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{});
}

TEST(Defaults, DamagedFileIsSetAsideNotOverwritten)
{
    // About 10 KB nested thousands of levels deep: it must not bring the start down.
    const QByteArray deep = "{\"a\": " + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    // The deep text is well-formed JSON; its nesting alone makes it count as damaged.
    for (const QByteArray& damaged : {QByteArray("{not json"), deep}) {
        TempHome home;
        const QString file = home.write(QStringLiteral(".config/brimlet/defaults.json"), damaged);
        Defaults d(file);
        EXPECT_TRUE(d.keys().isEmpty());
        // Setting a value makes the store write its file again, which would destroy the only copy
        // of the old bytes if they hadn't been moved to the .damaged file.
        d.set(QStringLiteral("tk:x"), 1);
        QFile aside(file + QStringLiteral(".damaged"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), damaged);
    }
}
