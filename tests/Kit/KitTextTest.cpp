/*
 * Checks KitText in two ways: directly, through the static lookup that takes a language code, and
 * through the QML singleton whose language property drives the tooltip of a loaded button. Unknown
 * codes end up as English on both the lookup and the language property.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"
#include "Kit/KitText.h"

#include <gmock/gmock.h>

TEST(KitText, LooksUpTheCatalogueOfTheGivenLanguage)
{
    EXPECT_EQ(KitText::tr(QStringLiteral("Cancel scan"), QStringLiteral("en")), QStringLiteral("Cancel scan"));
    EXPECT_EQ(KitText::tr(QStringLiteral("Cancel scan"), QStringLiteral("de")), QStringLiteral("Scan abbrechen"));
    EXPECT_EQ(KitText::tr(QStringLiteral("Cancel scan"), QStringLiteral("zh")), QStringLiteral("取消扫描"));
}

TEST(KitText, UnknownLanguagesFallBackToEnglish)
{
    KitText text;
    // A path, an unlisted code and an empty one are all treated alike: the setter stores "en"
    // rather than the code it was given.
    for (const QString& code : {QStringLiteral("../../etc/passwd"), QStringLiteral("xx"), QString()}) {
        text.setLanguage(code);
        EXPECT_EQ(text.language(), QStringLiteral("en")) << qPrintable(code);
        EXPECT_EQ(KitText::tr(QStringLiteral("Cancel scan"), code), QStringLiteral("Cancel scan"));
    }
}

TEST(KitText, CancelChipTooltipFollowsTheLanguage)
{
    KitHarness kit;
    QQuickItem* button = kit.load(QStringLiteral("ZestButton { label: 'Sweep'; progress: 0.2; cancelAction: function() {} }"));
    ASSERT_TRUE(button) << kit.warningText();
    QObject* tip = button->findChild<QObject*>(QStringLiteral("cancelTip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("Cancel scan"));
    QObject* strings = kit.singleton("KitText");
    ASSERT_TRUE(strings);
    strings->setProperty("language", QStringLiteral("fr"));
    // The same tooltip object is read again without a reload, so its binding must follow the
    // language.
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("Annuler l’analyse"));
    EXPECT_EQ(kit.warningText(), "");
}
