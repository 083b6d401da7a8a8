/*
 * Checks the JSON form of the stored records by building one sample of each and running it through
 * shared helpers. expectRoundTrip codes a value, compares its keys and decodes it again, once
 * directly and once through text. expectStrictDecoding takes a coded sample and damages one member
 * at a time, expecting decoding to fail unless that member is optional. The remaining tests cover
 * values of the right JSON type whose content is wrong, and the equality the helpers depend on.
 */
#include "Models/AppEntry.h"
#include "Models/AppUpdateInfo.h"
#include "Models/DevProject.h"
#include "Models/Json.h"
#include "Models/LargeFile.h"
#include "Support/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <set>

namespace {

// The time is in UTC and has no milliseconds because coded dates keep whole seconds only; with a
// fraction the round trips would not compare equal.
const QDateTime kMarch(QDate(2025, 3, 4), QTime(9, 5, 7), QTimeZone::utc());

AppEntry sampleApp()
{
    // The values go in by position, so two neighbouring members of the same type could be swapped
    // without a compile error. 600 is the sum of the three sizes after it.
    return {QStringLiteral("/opt/apps/Editor.app"), QStringLiteral("Editor"), QStringLiteral("Example"), 600, 100, 200, 300,
            kMarch, QStringLiteral("2.1"), Tone::rose, QStringLiteral("com.example.editor"),
            QUrl::fromLocalFile(QStringLiteral("/opt/apps/Editor.app"))};
}

DevCleanable sampleCleanable()
{
    return {QStringLiteral("/home/ann/web/node_modules"), QUrl::fromLocalFile(QStringLiteral("/home/ann/web/node_modules")),
            QStringLiteral("node_modules"), 4096, 12};
}

DevProject sampleProject()
{
    // The total of 4096 repeats the size of the single cleanable; change both together to keep the
    // sample consistent.
    return {QStringLiteral("/home/ann/web"), QUrl::fromLocalFile(QStringLiteral("/home/ann/web")), QStringLiteral("web"),
            DevStack::node, {sampleCleanable()}, 4096, kMarch};
}

LargeFile sampleLargeFile()
{
    return {QStringLiteral("/home/ann/Movies/trip.mkv"), QStringLiteral("trip.mkv"), LargeFileKind::movie, 600000000, kMarch,
            QUrl::fromLocalFile(QStringLiteral("/home/ann/Movies/trip.mkv")), QStringLiteral("Movies")};
}

// A set makes the comparison independent of order, and comparing whole sets reports an extra key
// as well as a lost one.
std::set<std::string> keysOf(const nlohmann::json& object)
{
    std::set<std::string> keys;
    for (const auto& item : object.items())
        keys.insert(item.key());
    return keys;
}

// Values of another JSON type than `value`, and out-of-range or fractional numbers.
std::vector<nlohmann::json> wrongTypes(const nlohmann::json& value)
{
    // Numbers in these records are taken to be signed 64-bit integers, so the list has a fraction
    // and the largest unsigned value, which does not fit, beside the other types.
    if (value.is_number())
        return {"7", 1.5, true, nullptr, std::numeric_limits<std::uint64_t>::max(), nlohmann::json::array()};
    if (value.is_array())
        return {"x", 7, nullptr, nlohmann::json::object()};
    // What is left is coded as text: names, dates, URLs and enumeration cases. No string is
    // listed, since a wrong text has the right type and needs a test of its own.
    return {7, true, nullptr, nlohmann::json::array(), nlohmann::json::object()};
}

// Every member is required and typed, except the optional ones; unlisted members are ignored.
template <typename T>
void expectStrictDecoding(const nlohmann::json& sample, const std::set<std::string>& optional = {})
{
    // The untouched sample has to decode first; otherwise each failure expected below would come
    // about for the wrong reason.
    ASSERT_TRUE(Json::decode<T>(sample));
    for (const auto& item : sample.items()) {
        const std::string& key = item.key();
        nlohmann::json missing = sample;
        missing.erase(key);
        // Decoding must succeed exactly when the erased member is optional, so one comparison
        // covers both kinds.
        EXPECT_EQ(Json::decode<T>(missing).has_value(), optional.count(key) == 1) << "without " << key;
        for (const nlohmann::json& wrong : wrongTypes(item.value())) {
            // For an optional member null means the same as absent, so it is not a wrong value
            // there.
            if (wrong.is_null() && optional.count(key))
                continue;
            nlohmann::json bad = sample;
            bad[key] = wrong;
            EXPECT_FALSE(Json::decode<T>(bad)) << key << " = " << wrong.dump();
        }
    }
    nlohmann::json extra = sample;
    extra["unlisted"] = "ignored";
    // The first check showed that the sample decodes, so this cannot pass by comparing two empty
    // results.
    EXPECT_EQ(Json::decode<T>(extra), Json::decode<T>(sample));
}

// The second decoding goes through dumped text, so it also catches a value that survives as a JSON
// object in memory but not as written bytes. Equality is the type's own operator, which makes this
// check only as thorough as that operator.
template <typename T>
void expectRoundTrip(const T& value, const std::set<std::string>& keys)
{
    const nlohmann::json coded = value;
    EXPECT_EQ(keysOf(coded), keys);
    EXPECT_EQ(Json::decode<T>(coded), value);
    const auto text = Json::dump(coded);
    ASSERT_TRUE(text);
    EXPECT_EQ(Json::decode<T>(*Json::parse(QByteArray::fromStdString(*text))), value);
}

}  // namespace

TEST(RecordJson, RoundTripsWithTheDocumentedKeys)
{
    expectRoundTrip(sampleApp(), {"id", "name", "developer", "sizeBytes", "appBytes", "supportBytes", "cacheBytes", "lastUsed",
                                  "version", "tone", "bundleID", "url"});
    expectRoundTrip(AppUpdateInfo{QStringLiteral("3.0"), 409183694}, {"latestVersion", "trackID"});
    expectRoundTrip(sampleCleanable(), {"id", "path", "name", "sizeBytes", "itemCount"});
    expectRoundTrip(sampleProject(), {"id", "path", "name", "stack", "cleanables", "totalCleanableBytes", "lastModified"});
    expectRoundTrip(sampleLargeFile(), {"id", "name", "kind", "sizeBytes", "modified", "path", "folder"});

    // A round trip would still pass if coding and decoding changed in the same way, so the written
    // forms themselves are fixed here.
    const nlohmann::json app = sampleApp();
    EXPECT_EQ(app["tone"], "rose");
    EXPECT_EQ(app["lastUsed"], "2025-03-04T09:05:07Z");
    EXPECT_EQ(app["url"], "file:///opt/apps/Editor.app");
    EXPECT_EQ(nlohmann::json(sampleProject())["cleanables"][0]["name"], "node_modules");
    EXPECT_EQ(nlohmann::json(sampleLargeFile())["kind"], "movie");
}

TEST(RecordJson, EmptyLastUsedIsLeftOutAndReadsBackEmpty)
{
    AppEntry entry = sampleApp();
    entry.lastUsed.reset();
    nlohmann::json coded = entry;
    EXPECT_FALSE(coded.contains("lastUsed"));
    EXPECT_EQ(Json::decode<AppEntry>(coded), entry);
    // An explicit null reads like a missing member, although coding never writes one for an empty
    // date.
    coded["lastUsed"] = nullptr;
    EXPECT_EQ(Json::decode<AppEntry>(coded), entry);
    // Optional does not mean lenient: a text that is no date fails the whole entry instead of
    // reading as empty.
    coded["lastUsed"] = "yesterday";
    EXPECT_FALSE(Json::decode<AppEntry>(coded));
}

TEST(RecordJson, RejectsMissingAndMistypedMembers)
{
    expectStrictDecoding<AppEntry>(sampleApp(), {"lastUsed"});
    expectStrictDecoding<AppUpdateInfo>(AppUpdateInfo{QStringLiteral("3.0"), 1});
    expectStrictDecoding<DevCleanable>(sampleCleanable());
    expectStrictDecoding<DevProject>(sampleProject());
    expectStrictDecoding<LargeFile>(sampleLargeFile());
}

TEST(RecordJson, RejectsUnknownCasesBadUrlsAndBadDates)
{
    // The object is taken by value, so each case alters its own copy and leaves exactly one member
    // wrong.
    const auto with = [](nlohmann::json object, const char* key, nlohmann::json value) {
        object[key] = std::move(value);
        return object;
    };
    // The damage sits one level down: a cleanable that does not decode fails the whole project
    // rather than being dropped from its list.
    nlohmann::json project = sampleProject();
    project["cleanables"][0].erase("itemCount");
    // Each case has the right JSON type except the last two, where a nested member is missing and
    // the whole value is an array. Enumeration texts must match in case too, so "Rose" fails where
    // "rose" decodes.
    const std::vector<std::pair<const char*, bool>> results{
        {"tone purple", Json::decode<AppEntry>(with(sampleApp(), "tone", "purple")).has_value()},
        {"tone Rose", Json::decode<AppEntry>(with(sampleApp(), "tone", "Rose")).has_value()},
        {"stack Node", Json::decode<DevProject>(with(sampleProject(), "stack", "Node")).has_value()},
        {"kind video", Json::decode<LargeFile>(with(sampleLargeFile(), "kind", "video")).has_value()},
        {"relative url", Json::decode<AppEntry>(with(sampleApp(), "url", "Editor.app")).has_value()},
        {"relative path", Json::decode<LargeFile>(with(sampleLargeFile(), "path", "Movies/trip.mkv")).has_value()},
        {"local date", Json::decode<DevProject>(with(sampleProject(), "lastModified", "2025-03-04T09:05:07")).has_value()},
        {"fractional date", Json::decode<LargeFile>(with(sampleLargeFile(), "modified", "2025-03-04T09:05:07.5Z")).has_value()},
        {"cleanable without itemCount", Json::decode<DevProject>(project).has_value()},
        {"not an object", Json::decode<LargeFile>(nlohmann::json::array()).has_value()},
    };
    for (const auto& [what, decoded] : results)
        EXPECT_FALSE(decoded) << what;
}

TEST(RecordJson, EqualityIsMemberwise)
{
    DevProject other = sampleProject();
    EXPECT_EQ(other, sampleProject());
    // Changing a member inside the list shows that equality looks into the cleanables and not just
    // at their number.
    other.cleanables[0].itemCount = 13;
    EXPECT_NE(other, sampleProject());
    AppEntry app = sampleApp();
    app.lastUsed.reset();
    EXPECT_NE(app, sampleApp());
}
