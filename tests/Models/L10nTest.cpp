/*
 * Follows a text from its key to what is shown: the language picks a catalogue, the count picks a
 * plural form, and fill puts the arguments into the placeholders. The current language, the
 * BRIMLET_RESOURCES variable and the loaded catalogues are shared by the whole process. Tests that
 * swap the resources folder must therefore set the variable, reload, and put everything back
 * before they end, or later tests would read the wrong texts.
 */
#include "Support/QtPrinters.h"
#include "Models/Json.h"
#include "Models/L10n.h"
#include "Models/SupportedLanguage.h"
#include "Platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A resources folder with one catalogue, in place of the built one while it lives.
class TempCatalogue {
public:
    // The old value is saved in the initialiser, before the body overwrites the variable. The
    // reload comes last, once both the file and the variable are in place.
    TempCatalogue(const char* language, const QByteArray& content) : m_saved(qgetenv("BRIMLET_RESOURCES"))
    {
        QDir(m_resources.path()).mkpath(QStringLiteral("i18n"));
        QFile file(m_resources.path() + QStringLiteral("/i18n/%1.json").arg(QLatin1String(language)));
        // The && keeps write from running on a file that did not open; the size comparison catches
        // a short write.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        qputenv("BRIMLET_RESOURCES", m_resources.path().toLocal8Bit());
        L10n::reloadCatalogues();
    }
    // This body runs before the members are destroyed, so the variable no longer names the
    // temporary folder by the time QTemporaryDir deletes it.
    ~TempCatalogue()
    {
        qputenv("BRIMLET_RESOURCES", m_saved);
        L10n::reloadCatalogues();
    }

private:
    QTemporaryDir m_resources;
    QByteArray m_saved;
};

}  // namespace

TEST(SupportedLanguage, Normalize)
{
    // Only a bare "zh" is widened to a regional code: "pt" gives English, not "pt-BR". "EN" shows
    // that matching minds the case, and "fr-FR" that a region is not stripped to find "fr".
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
    // Numbered placeholders pick their argument by position, so a translation may reorder them:
    // %2$lld takes 7 and %1$@ takes "x".
    EXPECT_EQ(fill(QStringLiteral("%2$lld × %1$@"), {"x", 7}), QStringLiteral("7 × x"));
    // The doubled percent sign gives one sign and uses up no argument, which leaves 5 for %d.
    EXPECT_EQ(fill(QStringLiteral("100%% %d"), {5}), QStringLiteral("100% 5"));
    // 2.25 is exact in binary, a true tie, and the tie goes to the even digit: 2.2, not 2.3.
    EXPECT_EQ(fill(QStringLiteral("%.1f GB"), {2.25}), QStringLiteral("2.2 GB"));
    EXPECT_EQ(fill(QStringLiteral("missing %@"), {}), QStringLiteral("missing "));
    EXPECT_EQ(fill(QStringLiteral("odd %k end %"), {}), QStringLiteral("odd %k end %"));
}

TEST(L10n, HugePlaceholderNumbersStayText)
{
    using L10n::fill;
    // A catalogue entry is outside input: a number past the bound must not overflow or allocate.
    const char* patterns[] = {"%9999999999$@", "%.9999999999f", "%100$@", "%.100f", "%99999999999999999999$lld"};
    // A refused placeholder stays as written and uses up no argument, so the %@ added after it
    // still receives the first one, 1.5.
    for (const char* pattern : patterns)
        EXPECT_EQ(fill(QString::fromLatin1(pattern) + QStringLiteral(" %@"), {1.5, "x"}), QString::fromLatin1(pattern) + QStringLiteral(" 1.5"))
            << pattern;
    // 99 is the largest position and precision accepted, as 100 is refused above. Position 99 has
    // no argument and gives nothing; it also leaves the unnumbered sequence alone, so %.99f takes
    // 0.5 and prints the 5 followed by 98 zeros.
    EXPECT_EQ(fill(QStringLiteral("%99$@ %.99f"), {0.5}), QStringLiteral(" 0.5") + QString(98, QLatin1Char('0')));
}

TEST(L10n, LookupFollowsLanguageAndFallsBackToEnglish)
{
    // The folder holds fr.json alone, so there is no English catalogue either, and "Dark" below
    // comes back as its own key.
    const TempCatalogue catalogue("fr", R"({"Light": "Clair", "%lld items": "%lld éléments"})");

    L10n::setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(L10n::language(), QStringLiteral("fr"));
    EXPECT_EQ(L10n::tr("Light"), QStringLiteral("Clair"));
    EXPECT_EQ(L10n::tr("Dark"), QStringLiteral("Dark"));
    EXPECT_EQ(L10n::format("%lld items", 4), QStringLiteral("4 éléments"));

    // This also leaves the language at English for the tests that run afterwards.
    L10n::setLanguage(QStringLiteral("fr-FR"));  // normalised to English
    EXPECT_EQ(L10n::language(), QStringLiteral("en"));
    EXPECT_EQ(L10n::tr("Light"), QStringLiteral("Light"));
}

TEST(L10n, PluralEntriesGiveTheFormOfTheCount)
{
    const TempCatalogue catalogue("de", R"({"%lld items": {"one": "%lld Objekt", "other": "%lld Objekte"},
                                            "%lld apps": "%lld Apps", "%lld odd": {"one": 7}})");

    const struct {
        const char* key;
        qint64 count;
        QString shown;
    } cases[] = {
        {"%lld items", 1, "1 Objekt"},
        {"%lld items", 0, "0 Objekte"},
        {"%lld items", 12, "12 Objekte"},
        {"%lld apps", 1, "1 Apps"},   // a plain entry serves every count
        {"%lld odd", 1, "1 odd"},     // a form that is no text is no form
        {"%lld files", 1, "1 files"}, // no entry: the English text
    };
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        // plural only chooses the form and leaves its placeholder in, so fill must follow. For
        // "%lld odd" the "one" form is a number and there is no "other", which leaves the key
        // itself: "1 odd".
        EXPECT_EQ(L10n::fill(L10n::plural(key, c.count, QStringLiteral("de")), {c.count}), c.shown) << c.key << " " << c.count;
    }
    // Without a count the lookup gives the "other" form.
    EXPECT_EQ(L10n::tr(QStringLiteral("%lld items"), QStringLiteral("de")), QStringLiteral("%lld Objekte"));
}

// Every catalogue gives a count its own form: "1 item", "2 items" in English and German alike.
TEST(L10n, ShippedCataloguesHavePluralForms)
{
    L10n::reloadCatalogues();
    const struct {
        const char* language;
        qint64 count;
        QString shown;
    } cases[] = {
        {"en", 1, "1 item selected"}, {"en", 2, "2 items selected"},
        {"de", 1, "1 Objekt ausgewählt"}, {"de", 2, "2 Objekte ausgewählt"},
        {"pt-BR", 1, "1 item selecionado"}, {"pt-BR", 2, "2 itens selecionados"},
        {"zh-Hans", 1, "已选择 1 个项目"},
    };
    // The placeholder here is %1$@, so the count is filled in as text, while plural gets it as a
    // number to choose the form by.
    for (const auto& c : cases)
        EXPECT_EQ(L10n::fill(L10n::plural(QStringLiteral("%1$@ items selected"), c.count, QString::fromUtf8(c.language)),
                             {QString::number(c.count)}),
                  c.shown)
            << c.language << " " << c.count;
    // Each count text is a plural entry in all eight catalogues.
    for (const char* code : {"en", "de", "es", "fr", "it", "ja", "pt-BR", "zh-Hans"}) {
        // The files are read directly because a lookup would hide a gap by falling back to English
        // or to the key.
        QFile file(Paths::resources() + QStringLiteral("/i18n/%1.json").arg(QLatin1String(code)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << code;
        const auto catalogue = Json::parse(file.readAll());
        ASSERT_TRUE(catalogue && catalogue->is_object()) << code;
        for (const char* key : {"%1$@ items", "%1$@ items selected", "%1$lld items kept for safety", "%1$lld categories",
                                "%1$lld items moved to Trash · %2$@", "Clean %1$@ from %2$lld locations?",
                                "%1$lld files moved to Trash · %2$@", "Couldn't remove %1$lld files"}) {
            // This must stop the test when the key is absent: the catalogue is const, and indexing
            // a const JSON object with an unknown key is undefined.
            ASSERT_TRUE(catalogue->contains(key)) << code << ": " << key;
            // Only "other" is demanded, since a language without a singular, such as Japanese, has
            // no use for "one".
            EXPECT_TRUE((*catalogue)[key].is_object() && (*catalogue)[key].contains("other")) << code << ": " << key;
        }
    }
}

TEST(L10n, PluralFormsFollowEachLanguagesRule)
{
    QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("i18n"));
    // The ASSERT inside leaves only this lambda, not the test, so the lines that restore the
    // shared state are still reached.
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

    // French takes "one" for 0 as well as for 1. German has a plain entry that serves every count,
    // Japanese has only "other", and Spanish has no file here, so it uses the English entry with
    // its forms.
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
        // The count goes in twice: first to choose the form, then as the argument for %lld.
        EXPECT_EQ(L10n::formatPlural("%lld items", c.count, c.count), QString::fromUtf8(c.expected))
            << c.language << " " << c.count;
    }
    L10n::setLanguage(QStringLiteral("it"));
    EXPECT_EQ(L10n::formatPlural("%lld files", 1, 1), QStringLiteral("1 files"));  // no entry anywhere: the key

    // The variable has to be back before the reload, or the catalogues would be read from the
    // temporary folder again.
    L10n::setLanguage(QStringLiteral("en"));
    qputenv("BRIMLET_RESOURCES", saved);
    L10n::reloadCatalogues();
}
