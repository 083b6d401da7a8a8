/*
 * Checks the list of excluded paths kept under one key of a Defaults store, and the lookup built
 * on such a list. Cases seed an in-memory store with raw JSON, call the store's functions and
 * compare the returned list, often with what is stored afterwards. Reading tidies the list in its
 * result alone, whereas adding and removing write the tidied list back. A Snapshot is built from a
 * plain list and answers without a store.
 */
#include "Platform/Defaults.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Has to match the key ExclusionStore reads, or the seeded lists would go unseen.
const QString key = QStringLiteral("tk:excludedPaths");

// Takes any JSON, so that cases can seed untidy lists and values of the wrong type. Each call
// makes a new store, which keeps the cases apart.
std::shared_ptr<Defaults> storeWith(const nlohmann::json& value)
{
    auto defaults = Defaults::inMemory();
    defaults->set(key, value);
    return defaults;
}

// Returns the raw JSON, which shows whether an untidy spelling such as "/b/" was left as it was;
// an absent key gives null.
nlohmann::json stored(const Defaults& defaults)
{
    return defaults.value(key).value_or(nlohmann::json());
}

QUrl file(const QString& path) { return QUrl::fromLocalFile(path); }

}  // namespace

TEST(ExclusionStore, ReadsTheCanonicalForm)
{
    struct Case {
        nlohmann::json stored;
        QStringList expected;
    };
    // Trailing slashes go before duplicates are merged, and "//" becomes the root. One entry that
    // is not text empties the whole result. The emoji case shows the order: its first UTF-16 unit
    // is D83D, below FF00, yet its code point is higher, so it comes last.
    const Case cases[] = {
        {{"/Users/a/Downloads/", "/Users/a/Downloads", "/B"}, {"/B", "/Users/a/Downloads"}},
        {{"/x//", "/", "//"}, {"/", "/x"}},
        {{"/b", "/a", "/B", "/Z", "/_"}, {"/B", "/Z", "/_", "/a", "/b"}},
        // Canonically equivalent texts are one entry; order is by code point, not UTF-16 unit.
        {{"/caf\u00e9", "/cafe\u0301"}, {"/caf\u00e9"}},
        {{"/\U0001F600", "/\uFF00"}, {"/\uFF00", "/\U0001F600"}},
        {nlohmann::json::array(), {}},
        {"/not/a/list", {}},
        {{"/a", 3}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExclusionStore::paths(*storeWith(c.stored)), c.expected) << c.stored.dump();
    EXPECT_EQ(ExclusionStore::paths(*Defaults::inMemory()), QStringList());
}

TEST(ExclusionStore, ReadingWritesNothing)
{
    const auto defaults = storeWith({"/b/", "/a"});
    ExclusionStore::paths(*defaults);
    // The seed is deliberately untidy: a write-back would have left "/a", "/b" here.
    EXPECT_EQ(stored(*defaults), nlohmann::json({"/b/", "/a"}));
}

TEST(ExclusionStore, AddCases)
{
    struct Case {
        const char* what;
        nlohmann::json before;
        QString added;
        QStringList expected;
    };
    // An addition removes the entries beneath it, compared by whole path components, which is why
    // Projects-old survives Projects. It does not look upwards, so a child may be listed beside
    // its parent.
    const Case cases[] = {
        {"covered entries go, a look-alike stays", {"/Users/a/Projects/app", "/Users/a/Projects-old"},
         "/Users/a/Projects", {"/Users/a/Projects", "/Users/a/Projects-old"}},
        {"an ancestor does not stop the addition", {"/Users/a/Projects"}, "/Users/a/Projects/app",
         {"/Users/a/Projects", "/Users/a/Projects/app"}},
        {"already listed: same list, written again", {"/b/", "/a", "/a"}, "/a", {"/a", "/b"}},
        {"dots are resolved", {}, "/Users/a/x/../Library/./Caches", {"/Users/a/Library/Caches"}},
        {"canonically equal entry is not added twice", {"/caf\u00e9"}, "/cafe\u0301", {"/caf\u00e9"}},
        {"stored value of the wrong type is replaced", "junk", "/a", {"/a"}},
    };
    for (const auto& c : cases) {
        const auto defaults = storeWith(c.before);
        EXPECT_EQ(ExclusionStore::add(file(c.added), *defaults), c.expected) << c.what;
        EXPECT_EQ(defaults->stringList(key), c.expected) << c.what;
    }
}

TEST(ExclusionStore, TheRootIsNeverAdded)
{
    // All three spellings resolve to the root; going up from the root stays there.
    for (const char* root : {"/", "/tmp/..", "/a/../../"}) {
        const auto defaults = storeWith({"/b/", "/a"});
        // The result is the tidied list although the store keeps the untidy one, so a refused
        // addition reads like a plain read.
        EXPECT_EQ(ExclusionStore::add(file(root), *defaults), (QStringList{"/a", "/b"})) << root;
        EXPECT_EQ(stored(*defaults), nlohmann::json({"/b/", "/a"})) << root;  // nothing written
    }
}

TEST(ExclusionStore, RemoveCases)
{
    struct Case {
        const char* what;
        nlohmann::json before;
        QString removed;
        QStringList expected;
    };
    // Removal takes out the one equal entry after trimming the trailing slash. Unlike add, it
    // leaves dots alone: "/a/x/../b" does not match "/a/b".
    const Case cases[] = {
        {"a trailing slash is ignored", {"/Users/a/Downloads", "/B"}, "/Users/a/Downloads/", {"/B"}},
        {"not listed: the unchanged list is written", {"/b/", "/a"}, "/c", {"/a", "/b"}},
        {"entries under it and its ancestor stay", {"/a", "/a/b", "/a/b/c"}, "/a/b", {"/a", "/a/b/c"}},
        {"no standardising of the given text", {"/a/b"}, "/a/x/../b", {"/a/b"}},
    };
    for (const auto& c : cases) {
        const auto defaults = storeWith(c.before);
        EXPECT_EQ(ExclusionStore::remove(c.removed, *defaults), c.expected) << c.what;
        EXPECT_EQ(defaults->stringList(key), c.expected) << c.what;
    }
}

TEST(ExclusionStore, SnapshotContains)
{
    const ExclusionStore::Snapshot snapshot({"/Users/a/Library/Caches", "/caf\u00e9"});
    struct Case {
        const char* path;
        bool contained;
    };
    // A path is contained if it is a listed folder or lies below one, after dots are resolved:
    // Caches/x/../y is Caches/y and inside, x/../CachesOld is outside. The match ends at a
    // component boundary and treats composed and decomposed accents alike.
    const Case cases[] = {
        {"/Users/a/Library/Caches", true},      {"/Users/a/Library/Caches/x/y", true},
        {"/Users/a/Library/Caches/", true},     {"/Users/a/Library/Caches/x/../y", true},
        {"/Users/a/Library/CachesOld", false},  {"/Users/a/Library", false},
        {"/Users/a/Library/x/../CachesOld", false}, {"/cafe\u0301/menu", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapshot.contains(file(QString::fromUtf8(c.path))), c.contained) << c.path;
    EXPECT_FALSE(ExclusionStore::Snapshot().contains(file("/anything")));
    // An empty list covers nothing, not even the root.
    EXPECT_FALSE(ExclusionStore::Snapshot(QStringList()).contains(file("/")));
}
