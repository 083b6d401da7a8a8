/*
 * Checks Localizer's text lookup, its fallback to English, and its plural forms, each with the
 * language passed in or set by the test. One test goes through QML instead: it changes the
 * language on the singleton named L10n and expects a loaded button's tooltip to follow.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"
#include "Kit/Localizer.h"

#include <gmock/gmock.h>

TEST(Localizer, LooksUpTheCatalogueOfTheGivenLanguage)
{
    EXPECT_EQ(Localizer::tr(QStringLiteral("Cancel scan"), QStringLiteral("en")), QStringLiteral("Cancel scan"));
    EXPECT_EQ(Localizer::tr(QStringLiteral("Cancel scan"), QStringLiteral("de")), QStringLiteral("Scan abbrechen"));
    EXPECT_EQ(Localizer::tr(QStringLiteral("Cancel scan"), QStringLiteral("zh")), QStringLiteral("取消扫描"));
}

TEST(Localizer, UnknownLanguagesFallBackToEnglish)
{
    Localizer text;
    // For each of these codes the language property must read "en" afterwards, and a direct lookup
    // with the code must give the English text.
    for (const QString& code : {QStringLiteral("../../etc/passwd"), QStringLiteral("xx"), QString()}) {
        text.setLanguage(code);
        EXPECT_EQ(text.language(), QStringLiteral("en")) << qPrintable(code);
        EXPECT_EQ(Localizer::tr(QStringLiteral("Cancel scan"), code), QStringLiteral("Cancel scan"));
    }
}

TEST(Localizer, CancelChipTooltipFollowsTheLanguage)
{
    KitHarness kit;
    QQuickItem* button = kit.load(QStringLiteral("ZestButton { label: 'Sweep'; progress: 0.2; cancelAction: function() {} }"));
    ASSERT_TRUE(button) << kit.warningText();
    QObject* tip = button->findChild<QObject*>(QStringLiteral("cancelTip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("Cancel scan"));
    QObject* strings = kit.singleton("L10n");
    ASSERT_TRUE(strings);
    // The change is made on the instance this harness's engine holds, the one the button's
    // bindings read.
    strings->setProperty("language", QStringLiteral("fr"));
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("Annuler l’analyse"));
    EXPECT_EQ(kit.warningText(), "");
}

TEST(Localizer, CountsTakeTheirLanguagesPluralForm)
{
    // The form depends on the language as well as the count: 0 takes the plural in English but the
    // singular in French, and Japanese has one form for every count.
    const struct {
        const char* language;
        qint64 count;
        QString shown;
    } cases[] = {
        {"en", 1, "1 category"}, {"en", 2, "2 categories"}, {"en", 0, "0 categories"},
        {"de", 1, "1 Kategorie"}, {"de", 3, "3 Kategorien"},
        {"fr", 0, "0 catégorie"}, {"fr", 2, "2 catégories"},
        {"ja", 1, "1 カテゴリ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localizer::plural(QStringLiteral("%1$lld categories"), c.count, QString::fromUtf8(c.language)), c.shown)
            << c.language << " " << c.count;
}
