#include "Support/QtPrinters.h"
#include "Models/L10n.h"
#include "Models/SupportedLanguage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SupportedLanguage, Normalize)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"pt-BR", "pt-BR"}, {"zh-Hans", "zh-Hans"}, {"ja", "ja"}, {"zh", "zh-Hans"}, {"pt", "en"},
        {"zh-Hant", "en"}, {"EN", "en"}, {"", "en"}, {"fr-FR", "en"}, {"de", "de"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SupportedLanguage::normalize(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_EQ(SupportedLanguage::all().size(), 8);
}

TEST(L10n, FillPlaceholders)
{
    using L10n::fill;
    EXPECT_EQ(fill(QStringLiteral("%@ of %lld"), {"Caches", 3}), QStringLiteral("Caches of 3"));
    EXPECT_EQ(fill(QStringLiteral("%2$lld × %1$@"), {"x", 7}), QStringLiteral("7 × x"));
    EXPECT_EQ(fill(QStringLiteral("100%% %d"), {5}), QStringLiteral("100% 5"));
    EXPECT_EQ(fill(QStringLiteral("%.1f GB"), {2.25}), QStringLiteral("2.2 GB"));
    EXPECT_EQ(fill(QStringLiteral("missing %@"), {}), QStringLiteral("missing "));
    EXPECT_EQ(fill(QStringLiteral("odd %k end %"), {}), QStringLiteral("odd %k end %"));
}

TEST(L10n, LookupFollowsLanguageAndFallsBackToEnglish)
{
    QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("i18n"));
    QFile fr(resources.path() + QStringLiteral("/i18n/fr.json"));
    ASSERT_TRUE(fr.open(QIODevice::WriteOnly));
    fr.write(R"({"Light": "Clair", "%lld items": "%lld éléments"})");
    fr.close();
    const QByteArray saved = qgetenv("BRIMLET_RESOURCES");
    qputenv("BRIMLET_RESOURCES", resources.path().toLocal8Bit());
    L10n::reloadCatalogues();

    L10n::setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(L10n::language(), QStringLiteral("fr"));
    EXPECT_EQ(L10n::tr("Light"), QStringLiteral("Clair"));
    EXPECT_EQ(L10n::tr("Dark"), QStringLiteral("Dark"));
    EXPECT_EQ(L10n::format("%lld items", 4), QStringLiteral("4 éléments"));

    L10n::setLanguage(QStringLiteral("fr-FR"));  // normalised to English
    EXPECT_EQ(L10n::language(), QStringLiteral("en"));
    EXPECT_EQ(L10n::tr("Light"), QStringLiteral("Light"));

    qputenv("BRIMLET_RESOURCES", saved);
    L10n::reloadCatalogues();
}

TEST(L10n, PluralFormsFollowEachLanguagesRule)
{
    QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("i18n"));
    const auto write = [&](const char* code, const QByteArray& text) {
        QFile file(resources.path() + QStringLiteral("/i18n/") + QLatin1String(code) + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("en", R"({"%lld items": {"one": "%lld item", "other": "%lld items"}})");
    write("fr", R"({"%lld items": {"one": "%lld élément", "other": "%lld éléments"}})");
    write("de", R"({"%lld items": "%lld Objekte"})");
    write("ja", R"({"%lld items": {"other": "%lld 項目"}})");
    const QByteArray saved = qgetenv("BRIMLET_RESOURCES");
    qputenv("BRIMLET_RESOURCES", resources.path().toLocal8Bit());
    L10n::reloadCatalogues();

    const struct {
        const char* language;
        qint64 count;
        const char* expected;
    } cases[] = {
        {"en", 1, "1 item"},         {"en", 0, "0 items"},         {"en", 2, "2 items"},
        {"fr", 0, "0 élément"},      {"fr", 1, "1 élément"},       {"fr", 2, "2 éléments"},
        {"de", 1, "1 Objekte"},      {"ja", 1, "1 項目"},           {"es", 1, "1 item"},
        {"es", 3, "3 items"},
    };
    for (const auto& c : cases) {
        L10n::setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(L10n::formatPlural("%lld items", c.count, c.count), QString::fromUtf8(c.expected))
            << c.language << " " << c.count;
    }
    L10n::setLanguage(QStringLiteral("it"));
    EXPECT_EQ(L10n::formatPlural("%lld files", 1, 1), QStringLiteral("1 files"));  // no entry anywhere: the key

    L10n::setLanguage(QStringLiteral("en"));
    qputenv("BRIMLET_RESOURCES", saved);
    L10n::reloadCatalogues();
}
