/*
 * Checks the helpers that list an enum's cases, convert them to and from their raw strings and
 * JSON, and give them labels. The labels depend on the language held by L10n, which is shared by
 * the whole process, so the last test saves it and puts it back.
 */
#include "Models/Enums.h"
#include "Models/L10n.h"
#include "Platform/Paths.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Enums, CasesInDeclaredOrder)
{
    // The counts and end cases catch a case that was added, dropped or moved without its list
    // being updated.
    EXPECT_EQ(allCases<AppBackground>().size(), 13u);
    EXPECT_EQ(allCases<AppBackground>().front(), AppBackground::plain);
    EXPECT_EQ(allCases<AppBackground>().back(), AppBackground::ascii);
    EXPECT_EQ(allCases<Tone>().size(), 5u);
    EXPECT_EQ(allCases<DevStack>().size(), 9u);
    EXPECT_EQ(allCases<DevStack>().back(), DevStack::mixed);
    EXPECT_EQ(allCases<Page>().size(), 9u);
    EXPECT_EQ(allCases<LargeFileKind>().size(), 10u);
}

TEST(Enums, RawValuesAreExactAndCaseSensitive)
{
    // Only the exact spelling matches; a difference in case gives no value instead of a near
    // match.
    EXPECT_EQ(enumFromRaw<Page>(QStringLiteral("aiChat")), Page::aiChat);
    EXPECT_FALSE(enumFromRaw<Page>(QStringLiteral("aichat")));
    EXPECT_FALSE(enumFromRaw<Page>(QStringLiteral("AIChat")));
    EXPECT_EQ(rawValue(LargeFileKind::diskImage), QStringLiteral("diskImage"));
    EXPECT_EQ(nlohmann::json(DevStack::go), "go");
    // An unknown raw value fails to decode and does not fall back to a default case.
    EXPECT_FALSE(Json::decode<Tone>(nlohmann::json("purple")));
}

TEST(Enums, Labels)
{
    EXPECT_EQ(label(AppTheme::system), QStringLiteral("Auto"));
    EXPECT_EQ(label(AppTheme::light), QStringLiteral("Light"));
    EXPECT_EQ(label(LargeFileKind::aiModel), QStringLiteral("AI model"));
}

// Every label is the entry of the language's catalogue (the built resources), none missing.
TEST(Enums, LabelsFollowTheUiLanguage)
{
    const QString saved = L10n::language();
    // The labels read before any switch serve as the catalogue keys, so this test relies on
    // English being the language at its start.
    QStringList english;
    for (AppTheme theme : allCases<AppTheme>())
        english << label(theme);
    for (LargeFileKind kind : allCases<LargeFileKind>())
        english << label(kind);

    for (const char* code : {"fr", "de", "es", "it", "pt-BR", "zh-Hans", "ja"}) {
        QFile file(Paths::resources() + QStringLiteral("/i18n/%1.json").arg(QLatin1String(code)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << code;
        const auto catalogue = Json::parse(file.readAll());
        ASSERT_TRUE(catalogue && catalogue->is_object()) << code;
        L10n::setLanguage(QString::fromLatin1(code));
        // Gathered in the same order as the English list, themes first and then kinds, because the
        // two are compared by index.
        QStringList shown;
        for (AppTheme theme : allCases<AppTheme>())
            shown << label(theme);
        for (LargeFileKind kind : allCases<LargeFileKind>())
            shown << label(kind);
        for (qsizetype i = 0; i < english.size(); ++i) {
            const std::string key = english[i].toStdString();
            // Must come before the lookup below, as reading an absent key from a const JSON object
            // is undefined.
            ASSERT_TRUE(catalogue->contains(key)) << code << ": " << key;
            EXPECT_EQ(shown[i], QString::fromStdString((*catalogue)[key].get<std::string>())) << code << ": " << key;
        }
    }
    // Two fixed French words check the result independently of the catalogue files that the loop
    // compares against.
    L10n::setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(label(AppTheme::light), QStringLiteral("Clair"));
    EXPECT_EQ(label(LargeFileKind::diskImage), QStringLiteral("Image disque"));
    L10n::setLanguage(saved);
}
