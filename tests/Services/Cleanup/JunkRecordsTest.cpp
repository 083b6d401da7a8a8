/*
 * Checks how junk records are read, summed up and shown. JSON goes through Json::decode, which
 * must reject a record with a missing or mistyped key. Lists of categories then go through
 * allItems and totalBytes for counting, and through ordered and JunkPresentation::forSection for
 * display. The helpers build records in memory from made-up paths, so nothing here needs a file on
 * disk. The UI language is the one piece of state that outlives a test, so the test that changes
 * it sets English again.
 */
#include "Models/JunkCategory.h"
#include "Models/L10n.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The name comes from the last part of the path, so "/b1" gives an item named "b1". Each item
// counts as one file of known size, which leaves path, size and category as the things a test
// varies.
JunkItem item(const QString& path, qint64 size, const QString& category = QStringLiteral("System"))
{
    const QUrl url = QUrl::fromLocalFile(path);
    return {url, url.fileName(), category, size, 1, true};
}

JunkCategory category(const QString& id, QList<JunkItem> items = {})
{
    return {id, std::move(items)};
}

QStringList ids(const QList<JunkCategory>& categories)
{
    QStringList result;
    for (const auto& c : categories)
        result << c.id;
    return result;
}

// Returns a fresh object on each call, so a test can erase or replace a key without touching the
// next case. The path holds %20 where the name holds a space, which shows whether decoding goes
// through a URL.
nlohmann::json sampleJson()
{
    return nlohmann::json::parse(R"({"path":"file:///home/a/.cache/x%20y","name":"x y","category":"System",
        "sizeBytes":1500,"fileCount":3,"sizeKnown":true})");
}

}  // namespace

TEST(JunkItem, RoundTripsThroughJson)
{
    // The '#' matters: taken as the start of a URL fragment it would cut the path short, so it has
    // to be written as %23 and come back as part of the file name.
    const JunkItem original{QUrl::fromLocalFile(QStringLiteral("/home/a/.cache/x y#1")), QStringLiteral("x y#1"),
                            QStringLiteral("App caches"), 1'500'000'000, 12, true};
    const nlohmann::json j = original;
    EXPECT_EQ(j.at("path"), "file:///home/a/.cache/x%20y%231");
    // An exact count makes this fail when a field is added to the JSON, a reminder to add it to
    // the list of required keys in the next test as well.
    EXPECT_EQ(j.size(), 6u);
    EXPECT_EQ(Json::decode<JunkItem>(j), original);

    const auto decoded = Json::decode<JunkItem>(sampleJson());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->path.toLocalFile(), QStringLiteral("/home/a/.cache/x y"));
    EXPECT_EQ(decoded->fileCount, 3);
}

TEST(JunkItem, EveryKeyIsRequiredWithItsType)
{
    for (const char* key : {"path", "name", "category", "sizeBytes", "fileCount", "sizeKnown"}) {
        auto j = sampleJson();
        j.erase(key);
        EXPECT_FALSE(Json::decode<JunkItem>(j)) << "without " << key;
    }
    // Near misses that a lenient conversion would let through: true read as 1, 1.5 cut to 1, or
    // the largest unsigned 64-bit number wrapping to -1 in a qint64. A path must be a file URL, so
    // a relative path and a web address both fail.
    const std::vector<std::pair<const char*, nlohmann::json>> wrong{
        {"path", "relative/x"},        {"path", "https://example.com/x"}, {"path", 3},
        {"name", nullptr},             {"sizeBytes", "1500"},             {"sizeBytes", true},
        {"sizeBytes", 1.5},            {"sizeBytes", std::numeric_limits<std::uint64_t>::max()},
        {"fileCount", false},          {"sizeKnown", 1},                  {"sizeKnown", "true"},
    };
    for (const auto& [key, value] : wrong) {
        auto j = sampleJson();
        // One key is replaced in an otherwise valid record, so a rejection can come only from that
        // value.
        j[key] = value;
        EXPECT_FALSE(Json::decode<JunkItem>(j)) << key << " = " << value.dump();
    }
}

TEST(JunkCategory, DecodeFailsWholeWhenOneItemLacksAKey)
{
    // A braced list becomes a JSON object only if each element is a pair starting with a string.
    // The two samples are objects themselves, so they form the items array; the outer list is made
    // an array explicitly.
    auto j = nlohmann::json::array({{{"id", "System"}, {"items", {sampleJson(), sampleJson()}}}});
    EXPECT_TRUE(Json::decode<QList<JunkCategory>>(j));
    // The first item stays valid. A decoder that dropped just the bad item would still return a
    // list here, and the caller would show an incomplete result as if it were whole.
    j[0]["items"][1].erase("sizeKnown");
    EXPECT_FALSE(Json::decode<QList<JunkCategory>>(j));
    EXPECT_FALSE(Json::decode<JunkCategory>(nlohmann::json{{"id", "System"}, {"items", "none"}}));
    EXPECT_FALSE(Json::decode<JunkCategory>(nlohmann::json{{"items", nlohmann::json::array()}}));
}

TEST(JunkCategory, AllItemsAndTotalBytes)
{
    EXPECT_TRUE(allItems({}).isEmpty());
    EXPECT_EQ(totalBytes({}), 0);

    const QList<JunkCategory> list{
        category(QStringLiteral("B"), {item(QStringLiteral("/b1"), 5), item(QStringLiteral("/b2"), 0)}),
        category(QStringLiteral("A"), {item(QStringLiteral("/a1"), 7)}),
    };
    QStringList paths;
    for (const auto& i : allItems(list))
        paths << i.path.path();
    // Items follow the order of the categories as given, B before A; allItems does not sort. The
    // sizes add up to 5 + 0 + 7 = 12.
    EXPECT_EQ(paths, (QStringList{"/b1", "/b2", "/a1"}));
    EXPECT_EQ(totalBytes(list), 12);
}

TEST(JunkCategory, TotalBytesStopsAtTheLargestValue)
{
    // The first two sizes are most - 1 and 5, so a plain sum would overflow, which is undefined
    // for signed integers. The total must stop at most and stay there when the second category
    // adds 1 more.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const QList<JunkCategory> list{
        category(QStringLiteral("A"), {item(QStringLiteral("/a"), most - 1), item(QStringLiteral("/b"), 5)}),
        category(QStringLiteral("B"), {item(QStringLiteral("/c"), 1)}),
    };
    EXPECT_EQ(totalBytes(list), most);
}

TEST(JunkPresentation, TableOfKnownTitlesAndFallback)
{
    struct Case {
        const char* title;
        const char* label;
        TkIcon icon;
        qint64 order;
        bool unticked;
    };
    // Titles with order 0 to 8 start ticked. From 9 on they start unticked, and so does an unknown
    // title, so nothing in a section the table does not know is selected for removal by default.
    // Order 90 leaves unknown titles behind the last known one, 15.
    const Case cases[] = {
        {"User essentials", "User caches & logs", TkIcon::layers, 0, false},
        {"App caches", "Application caches", TkIcon::appWindow, 1, false},
        {"System", "System caches", TkIcon::settings, 2, false},
        {"Application Support", "Application support", TkIcon::folder, 3, false},
        {"Browsers", "Browsers", TkIcon::globe, 4, false},
        {"Cloud & Office", "Cloud & Office", TkIcon::cloud, 5, false},
        {"Apps & utilities", "Apps & utilities", TkIcon::packageX, 6, false},
        {"App leftovers", "App leftovers", TkIcon::archive, 7, false},
        {"Apple Silicon updates", "Apple silicon updates", TkIcon::zap, 8, false},
        {"Developer tools", "Developer tools", TkIcon::code, 9, true},
        {"Project artifacts", "Project artifacts", TkIcon::packageX, 10, true},
        {"Virtualization", "Virtualization", TkIcon::hardDrive, 11, true},
        {"Device backups & firmware", "Device backups & firmware", TkIcon::archive, 12, true},
        {"Time Machine", "Time Machine", TkIcon::rotate, 13, true},
        {"Large files", "Large files", TkIcon::fileText, 14, true},
        {"External volume", "External volume", TkIcon::hardDrive, 15, true},
        // Near misses and the reader's own title fall back to the title itself.
        {"system", "system", TkIcon::folder, 90, true},
        {"System ", "System ", TkIcon::folder, 90, true},
        {"Uncategorized", "Uncategorized", TkIcon::folder, 90, true},
        {"", "", TkIcon::folder, 90, true},
    };
    for (const auto& c : cases) {
        const auto p = JunkPresentation::forSection(QString::fromUtf8(c.title));
        EXPECT_EQ(p.label, QString::fromUtf8(c.label)) << c.title;
        EXPECT_EQ(p.icon, c.icon) << c.title;
        EXPECT_EQ(p.sortOrder, c.order) << c.title;
        EXPECT_EQ(p.startsUnticked, c.unticked) << c.title;
    }
    EXPECT_EQ(JunkPresentation::forSection(QStringLiteral("Virtualization")).blurb,
              QString::fromUtf8("Container images and virtual-machine scratch data. Check these before removing them "
                                "\u2014 one file can be a whole second computer."));
    EXPECT_EQ(JunkPresentation::forSection(QStringLiteral("Zeta")).blurb,
              QStringLiteral("Found by the cleanup engine. Review the paths below before removing them."));
}

TEST(JunkPresentation, TextsFollowTheUiLanguageButTheFallbackLabelStaysRaw)
{
    L10n::setLanguage(QStringLiteral("fr"));
    const auto known = JunkPresentation::forSection(QStringLiteral("System"));
    const auto other = JunkPresentation::forSection(QStringLiteral("Uncategorized"));
    // Both results were made while French was set, and they keep their texts after the switch. The
    // comparisons below can therefore set them against lookups made in English.
    L10n::setLanguage(QStringLiteral("en"));
    EXPECT_NE(known.label, QStringLiteral("System caches"));
    EXPECT_NE(known.blurb, JunkPresentation::forSection(QStringLiteral("System")).blurb);
    // An unknown title has no translation to look up, so its label is the title in either
    // language, while its blurb is a general text that is translated.
    EXPECT_EQ(other.label, QStringLiteral("Uncategorized"));
    EXPECT_NE(other.blurb, JunkPresentation::forSection(QStringLiteral("Uncategorized")).blurb);
}

TEST(JunkPresentation, OrderedDropsEmptyCategoriesAndSortsUnknownTitlesLast)
{
    const auto one = [](const char* path) { return QList<JunkItem>{item(QString::fromUtf8(path), 1)}; };
    struct Case {
        QList<JunkCategory> input;
        QStringList expected;
    };
    // In the third case the known titles sort by their table order, 0, 2 and 15. Alpha and Zeta
    // share 90, so the title decides between them, and "Empty" goes because it has no items.
    const Case cases[] = {
        {{}, {}},
        {{category("System"), category("Zeta")}, {}},
        {{category("Zeta", one("/z")), category("External volume", one("/e")), category("Alpha", one("/a")),
          category("System", one("/s")), category("Empty"), category("User essentials", one("/u"))},
         {"User essentials", "System", "External volume", "Alpha", "Zeta"}},
        // Upper case sorts before lower case; the same title twice keeps its order.
        {{category("beta", one("/1")), category("Beta", one("/2")), category("Beta", one("/3"))},
         {"Beta", "Beta", "beta"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(ordered(c.input)), c.expected);

    // The ids alone cannot tell the two "Beta" categories apart. The path of the first item shows
    // that the sort is stable and "/2" stays in front.
    const auto result = ordered({category("Beta", one("/2")), category("Beta", one("/3"))});
    EXPECT_EQ(result[0].items[0].path.path(), QStringLiteral("/2"));
}
