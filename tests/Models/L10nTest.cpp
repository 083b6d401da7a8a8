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

TEST(L10n, HugePlaceholderNumbersStayText)
{
    using L10n::fill;
    // A catalogue entry is outside input: a number past the bound must not overflow or allocate.
    const char* patterns[] = {"%9999999999$@", "%.9999999999f", "%100$@", "%.100f", "%99999999999999999999$lld"};
    for (const char* pattern : patterns)
        EXPECT_EQ(fill(QString::fromLatin1(pattern) + QStringLiteral(" %@"), {1.5, "x"}), QString::fromLatin1(pattern) + QStringLiteral(" 1.5"))
            << pattern;
    EXPECT_EQ(fill(QStringLiteral("%99$@ %.99f"), {0.5}), QStringLiteral(" 0.5") + QString(98, QLatin1Char('0')));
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
