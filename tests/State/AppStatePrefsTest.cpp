/*
 * Checks how the store reads settings at launch, writes them on change and clears them on reset.
 * Tests plant values in the defaults before building a store, since the store takes them in at
 * launch, then compare what it holds with what is stored. The setters differ: some skip an
 * unchanged value, some write it without a signal, and a preferences write does both each time.
 * Cases that need a clean start create their own temporary home, and the defaults follow it.
 */
#include "State/StoreFixture.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Services/AI/AIService.h"
#include "Services/AppLog.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// One preferences write stores these keys together. Theme, onboarding and last page are missing
// because they have setters of their own.
const QStringList kPrefKeys{
    QStringLiteral("tk:language"), QStringLiteral("tk:openAtLogin"), QStringLiteral("tk:includeDownloadsInLargeFiles"),
    QStringLiteral("tk:autoCleanTrash"), QStringLiteral("tk:emptyTrashAgeDays"), QStringLiteral("tk:scanReminders"),
    QStringLiteral("tk:weeklyDigest"), QStringLiteral("tk:notifySound"), QStringLiteral("tk:lowDiskAlert"),
    QStringLiteral("tk:lowDiskThresholdGB"), QStringLiteral("tk:crashReporting"), QStringLiteral("tk:debugMode"),
};

// What the store holds, by the key that stores it.
std::map<QString, json> held(const AppState& s)
{
    const AppPreferences& p = s.prefs();
    // Enums go in as their raw values and strings as UTF-8, so every entry can be compared
    // directly with the JSON in the defaults.
    return {
        {QStringLiteral("fern:theme"), rawValue(s.theme()).toStdString()},
        {QStringLiteral("tk:onboardingDone"), s.onboardingComplete()},
        {QStringLiteral("tk:lastPage"), rawValue(s.page()).toStdString()},
        {QStringLiteral("tk:language"), p.language.toStdString()},
        {QStringLiteral("tk:openAtLogin"), p.openAtLogin},
        {QStringLiteral("tk:includeDownloadsInLargeFiles"), p.includeDownloadsInLargeFiles},
        {QStringLiteral("tk:autoCleanTrash"), p.autoCleanTrash},
        {QStringLiteral("tk:emptyTrashAgeDays"), p.emptyTrashAgeDays},
        {QStringLiteral("tk:scanReminders"), p.scanReminders},
        {QStringLiteral("tk:weeklyDigest"), p.weeklyDigest},
        {QStringLiteral("tk:notifySound"), p.notifySound},
        {QStringLiteral("tk:lowDiskAlert"), p.lowDiskAlert},
        {QStringLiteral("tk:lowDiskThresholdGB"), p.lowDiskThresholdGB},
        {QStringLiteral("tk:crashReporting"), p.crashReportingEnabled},
        {QStringLiteral("tk:debugMode"), p.debugMode},
    };
}

// An unreadable file gives an empty array, so a search for a log line in it simply fails the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A key without a value gets no entry, so the size of the map is the number of keys really stored.
std::map<QString, json> stored(const QStringList& keys)
{
    std::map<QString, json> values;
    for (const QString& key : keys)
        if (const auto value = Defaults::standard()->value(key))
            values[key] = *value;
    return values;
}

}  // namespace

TEST_F(StoreFixture, LaunchReadsEachPreferenceByItsRule)
{
    struct Case {
        const char* key;
        json stored;  // null: the key is missing
        json expected;
    };
    // Switches that start on go off just for a real false: "no", "false", "off" and 0 all leave
    // them on. Switches that start off also accept truthy forms such as "yes", "true" and 1.
    // Numbers must be numbers, so "7" gives the default 30, while a stored 0 is kept. Pages match
    // by exact case, and "settings" is not reopened at launch. Language codes are mapped to a
    // supported one, "zh" to "zh-Hans", with "en" for the rest.
    const std::vector<Case> cases{
        {"fern:theme", "dark", "dark"}, {"fern:theme", "purple", "system"}, {"fern:theme", 1, "system"},
        {"tk:onboardingDone", true, true}, {"tk:onboardingDone", "yes", true}, {"tk:onboardingDone", nullptr, false},
        {"tk:lastPage", "activity", "activity"}, {"tk:lastPage", "settings", "dashboard"},
        {"tk:lastPage", "aiChat", "dashboard"}, {"tk:lastPage", "Cleanup", "dashboard"},
        {"tk:language", "zh", "zh-Hans"}, {"tk:language", "pt-BR", "pt-BR"}, {"tk:language", "xx", "en"},
        {"tk:language", 5, "en"},
        {"tk:openAtLogin", "no", true}, {"tk:openAtLogin", false, false},
        {"tk:includeDownloadsInLargeFiles", 0, true}, {"tk:includeDownloadsInLargeFiles", false, false},
        {"tk:autoCleanTrash", nullptr, false}, {"tk:autoCleanTrash", "true", true}, {"tk:autoCleanTrash", 1, true},
        {"tk:emptyTrashAgeDays", 7, 7}, {"tk:emptyTrashAgeDays", "7", 30}, {"tk:emptyTrashAgeDays", true, 30},
        {"tk:scanReminders", "false", true}, {"tk:scanReminders", false, false},
        {"tk:weeklyDigest", 1, true}, {"tk:weeklyDigest", nullptr, false},
        {"tk:notifySound", false, false}, {"tk:notifySound", 0, true},
        {"tk:lowDiskAlert", true, true}, {"tk:lowDiskAlert", "no", false},
        {"tk:lowDiskThresholdGB", 50, 50}, {"tk:lowDiskThresholdGB", "50", 20}, {"tk:lowDiskThresholdGB", 0, 0},
        {"tk:lowDiskThresholdGB", 1'000'000'000'000'000, 1'000'000'000'000'000},
        {"tk:crashReporting", false, false}, {"tk:crashReporting", "off", true},
        {"tk:debugMode", "YES", true}, {"tk:debugMode", nullptr, false},
    };
    for (const auto& c : cases) {
        TempHome caseHome;
        const QString key = QString::fromUtf8(c.key);
        // A null stands for a missing key, so nothing is written and the store has to supply its
        // default.
        if (!c.stored.is_null())
            Defaults::standard()->set(key, c.stored);
        auto store = makeStore();
        EXPECT_EQ(held(*store).at(key), c.expected) << c.key << " = " << c.stored.dump();
        if (!c.stored.is_null()) {
            // Even a rejected value stays as it was: after "purple" the store holds system, but
            // the defaults still say "purple".
            EXPECT_EQ(Defaults::standard()->value(key), c.stored) << "the launch writes nothing back";
        }
    }
}

TEST_F(StoreFixture, PageChangeSetsTheDirectionAndWritesOnlyOnChange)
{
    struct Case {
        Page from, to;
        bool slideFromBottom;
    };
    // The flag depends on the direction of the move and not on the target alone: cleanup to
    // activity sets it, and the way back clears it.
    const std::vector<Case> cases{
        {Page::activity, Page::cleanup, false},
        {Page::cleanup, Page::activity, true},
        {Page::dashboard, Page::settings, true},
    };
    for (const auto& c : cases) {
        TempHome caseHome;
        // The starting page is planted as a stored value for the launch to read. Settings can only
        // be a target here, because a launch would turn it into the dashboard.
        Defaults::standard()->set(QStringLiteral("tk:lastPage"), rawValue(c.from));
        auto store = makeStore();
        store->setPage(c.to);
        EXPECT_EQ(store->slideFromBottom(), c.slideFromBottom) << rawValue(c.to).toStdString();
        EXPECT_EQ(Defaults::standard()->string(QStringLiteral("tk:lastPage")), rawValue(c.to));
    }

    // The case homes are gone by now, so this store starts from the fixture's own defaults, with
    // no page stored and the dashboard open.
    auto store = makeStore();
    QSignalSpy pageChanged(store.get(), &AppState::pageChanged);
    store->setPage(Page::dashboard);
    EXPECT_EQ(pageChanged.count(), 0);
    EXPECT_FALSE(Defaults::standard()->value(QStringLiteral("tk:lastPage")));
}

TEST_F(StoreFixture, ThemeAndOnboardingWriteEvenWhenUnchanged)
{
    auto store = makeStore();
    QSignalSpy themeChanged(store.get(), &AppState::themeChanged);
    QSignalSpy onboardingChanged(store.get(), &AppState::onboardingCompleteChanged);
    // Both values are the ones already held. No signal may fire, yet both keys must appear in the
    // defaults, unlike with setPage.
    store->setTheme(AppTheme::system);
    store->setOnboardingComplete(false);
    EXPECT_EQ(themeChanged.count(), 0);
    EXPECT_EQ(onboardingChanged.count(), 0);
    EXPECT_EQ(Defaults::standard()->string(QStringLiteral("fern:theme")), QStringLiteral("system"));
    EXPECT_EQ(Defaults::standard()->boolean(QStringLiteral("tk:onboardingDone")), false);

    store->setTheme(AppTheme::dark);
    EXPECT_EQ(themeChanged.count(), 1);
    EXPECT_EQ(Defaults::standard()->string(QStringLiteral("fern:theme")), QStringLiteral("dark"));
}

TEST_F(StoreFixture, EveryPreferenceWriteStoresAllTwelveKeysAndAppliesTheLanguage)
{
    Defaults::standard()->set(QStringLiteral("tk:language"), QStringLiteral("de"));
    auto store = makeStore();
    QSignalSpy prefsChanged(store.get(), &AppState::prefsChanged);
    // The launch may already have applied the stored "de". Moving the process to English
    // afterwards means that only the preferences write can bring German back.
    L10n::setLanguage(QStringLiteral("en"));

    AppPreferences prefs = store->prefs();
    prefs.weeklyDigest = true;
    store->setPrefs(prefs);
    EXPECT_EQ(prefsChanged.count(), 1);
    // held() has fifteen entries, but the loop compares just the twelve that this write covers.
    auto expected = held(*store);
    for (const QString& key : kPrefKeys)
        EXPECT_EQ(Defaults::standard()->value(key), expected.at(key)) << key.toStdString();
    EXPECT_EQ(Defaults::standard()->integer(QStringLiteral("tk:emptyTrashAgeDays")), 30);  // as an integer
    EXPECT_EQ(L10n::language(), QStringLiteral("de"));

    store->setPrefs(store->prefs());  // no equality: notifies again
    EXPECT_EQ(prefsChanged.count(), 2);
}

TEST_F(StoreFixture, LanguageChoiceIsNormalisedAppliedAndSkippedWhenCurrent)
{
    struct Case {
        const char* chosen;
        const char* applied;
    };
    // Every case starts from French, so each choice is a real change, including the unknown "tlh"
    // that falls back to English.
    const std::vector<Case> cases{{"zh", "zh-Hans"}, {"ja", "ja"}, {"tlh", "en"}};
    for (const auto& c : cases) {
        TempHome caseHome;
        Defaults::standard()->set(QStringLiteral("tk:language"), QStringLiteral("fr"));
        auto store = makeStore();
        store->setLanguage(QString::fromUtf8(c.chosen));
        const QString applied = QString::fromUtf8(c.applied);
        EXPECT_EQ(store->language(), applied);
        EXPECT_EQ(L10n::language(), applied);
        EXPECT_EQ(Defaults::standard()->string(QStringLiteral("tk:language")), applied);
        // The platform's own list is replaced by one with the applied code alone, so "zh" is
        // stored there as "zh-Hans" too.
        EXPECT_EQ(Defaults::standard()->stringList(QStringLiteral("AppleLanguages")), QStringList{applied});
        // Only the language key was stored before, so twelve keys here show that a language choice
        // goes through the full preferences write.
        EXPECT_EQ(stored(kPrefKeys).size(), size_t(kPrefKeys.size())) << c.chosen;
    }

    auto store = makeStore();
    QSignalSpy prefsChanged(store.get(), &AppState::prefsChanged);
    store->setLanguage(QStringLiteral("en"));
    // A fresh store already runs in English, so the call stops before the signal and before any
    // key is written.
    EXPECT_EQ(prefsChanged.count(), 0);
    EXPECT_TRUE(stored(kPrefKeys).empty());
}

TEST_F(StoreFixture, PlatformLanguageListIsRewrittenOnlyWhenItsFirstEntryDiffers)
{
    // The first entry matches the launch language, so the launch must leave the second entry alone
    // as well.
    Defaults::standard()->set(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en"), QStringLiteral("fr")});
    auto store = makeStore();
    EXPECT_EQ(Defaults::standard()->stringList(QStringLiteral("AppleLanguages")),
              (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
    // French is already in the list, but not first, so the whole list is replaced by French alone.
    store->setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(Defaults::standard()->stringList(QStringLiteral("AppleLanguages")), QStringList{QStringLiteral("fr")});
}

TEST_F(StoreFixture, ResetIsRefusedWhileAScanOrCleanRuns)
{
    // The first pass marks a scan as running and the second a clean; both must be refused with the
    // same toast.
    for (bool scanning : {true, false}) {
        TempHome caseHome;
        Defaults::standard()->set(QStringLiteral("fern:theme"), QStringLiteral("dark"));
        writeCache("activity", json::array(), 60);
        auto store = makeStore();
        AppStateTestAccess::setBusy(*store, scanning, !scanning);
        store->resetAllSettings();
        ASSERT_TRUE(store->toast());
        EXPECT_EQ(store->toast()->text, QStringLiteral("Can't reset while scanning — try again once the scan finishes"));
        EXPECT_EQ(store->toast()->icon, QStringLiteral("exclamationmark.triangle.fill"));
        EXPECT_EQ(store->toast()->duration, 2.4);
        // The refusal must come before the first change, so the theme in memory, its stored value
        // and the cache file are all checked.
        EXPECT_EQ(store->theme(), AppTheme::dark);
        EXPECT_EQ(Defaults::standard()->string(QStringLiteral("fern:theme")), QStringLiteral("dark"));
        EXPECT_TRUE(QFileInfo::exists(cacheFile("activity")));
        // The log has to be flushed before the file is read, or the line might not be on disk yet.
        AppLog::flush();
        EXPECT_TRUE(readFile(AppLog::filePath()).contains("[settings] reset blocked: scan/clean in progress"));
    }
}

TEST_F(StoreFixture, ResetRemovesStoredSettingsAndCachesAndKeepsMemoryInStep)
{
    Defaults& d = *Defaults::standard();
    d.set(QStringLiteral("fern:theme"), QStringLiteral("dark"));
    d.set(QStringLiteral("tk:lastPage"), QStringLiteral("files"));
    d.set(QStringLiteral("tk:onboardingDone"), true);
    d.set(QStringLiteral("tk:language"), QStringLiteral("ja"));
    d.set(QStringLiteral("tk:weeklyDigest"), true);
    d.set(QStringLiteral("tk:excludedPaths"), QStringList{QStringLiteral("/keep/me")});
    d.set(QStringLiteral("tk:aiPrefs"), QStringLiteral(R"({"providerID": "groq", "models": [], "baseURLs": [], "enabled": false})"));
    // No setting uses this key, but its prefix belongs to the app, so the reset must remove it.
    // The next key has a foreign prefix and must survive.
    d.set(QStringLiteral("fern:anything"), 1);
    d.set(QStringLiteral("other:key"), 1);
    const QStringList caches{QStringLiteral("storage"), QStringLiteral("scanResults"), QStringLiteral("largeFiles"),
                             QStringLiteral("apps"), QStringLiteral("activity"), QStringLiteral("lastScanDate"),
                             QStringLiteral("devProjects"), QStringLiteral("analyze")};
    // Every cache is given content the store can be built from, so that a missing file after the
    // reset means it was removed and not that it never existed.
    writeCache("storage", {{"totalBytes", 1000}, {"usedBytes", 600}, {"cleanableBytes", 5}, {"systemBytes", 100},
                           {"appsBytes", 200}, {"mediaBytes", 200}, {"documentsBytes", 100}}, 60);
    writeCache("lastScanDate", "2024-05-01T10:00:00Z", 60);
    for (const char* key : {"largeFiles", "apps", "activity", "devProjects", "scanResults"})
        writeCache(key, json::array(), 60);
    writeCache("analyze", {{"locations", json::array()}, {"sizes", json::object()}}, 60);

    auto store = makeStore();
    // These two make sure the planted values were really loaded; otherwise the checks for
    // emptiness after the reset would prove nothing.
    ASSERT_EQ(store->excludedPaths(), QStringList{QStringLiteral("/keep/me")});
    ASSERT_TRUE(store->aiService()->prefs().providerID);
    store->resetAllSettings();

    for (const QString& key : caches)
        EXPECT_FALSE(QFileInfo::exists(cacheFile(key.toUtf8().constData()))) << key.toStdString();
    // The reset ends with defaults written back, so the preference keys and the three separate
    // ones exist again. The excluded paths, the AI preferences and the unused "fern:" key stay
    // gone.
    QStringList expectedKeys = kPrefKeys;
    expectedKeys << QStringLiteral("fern:theme") << QStringLiteral("tk:onboardingDone") << QStringLiteral("tk:lastPage")
                 << QStringLiteral("other:key") << QStringLiteral("AppleLanguages");
    QStringList keys = d.keys();
    // Both lists are sorted because the order of the stored keys is not part of the check.
    keys.sort();
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);
    const auto values = held(*store);
    for (const auto& [key, value] : values)
        EXPECT_EQ(d.value(key), value) << key.toStdString();  // memory and defaults agree

    EXPECT_EQ(store->theme(), AppTheme::system);
    EXPECT_FALSE(store->onboardingComplete());
    EXPECT_EQ(store->page(), Page::dashboard);
    EXPECT_FALSE(store->slideFromBottom());
    EXPECT_EQ(store->language(), QStringLiteral("en"));
    EXPECT_EQ(L10n::language(), QStringLiteral("en"));
    EXPECT_FALSE(store->prefs().weeklyDigest);
    EXPECT_FALSE(store->lastScanDate());
    EXPECT_FALSE(store->hasScanned());
    // These lists must be absent rather than empty, as in a store that has loaded nothing.
    EXPECT_FALSE(store->activity());
    EXPECT_FALSE(store->largeFiles());
    EXPECT_FALSE(store->appEntries());
    EXPECT_FALSE(store->devProjects());
    EXPECT_EQ(store->storage().totalBytes, 1000);  // the figures stay until the next refresh

    EXPECT_TRUE(store->excludedPaths().isEmpty());
    // The whitelist sync waits in the fixture's queue, so it has to be run before its result can
    // be seen. The last list sent must be empty, or old exclusions would stay in force there.
    services.runPending();
    ASSERT_FALSE(services.whitelistSyncs.empty());
    EXPECT_EQ(services.whitelistSyncs.back(), QStringList{});
    EXPECT_EQ(store->aiService()->prefs(), AIPreferences::empty());
    AppLog::flush();
    EXPECT_TRUE(readFile(AppLog::filePath()).contains("[settings] reset all settings"));
}

TEST_F(StoreFixture, AppearanceChoicesAreWrittenButEachLaunchStartsFromTheBuiltInLook)
{
    Defaults& d = *Defaults::standard();
    {
        // The inner scope destroys this store, so the next one counts as a new launch over the
        // same defaults.
        auto store = makeStore();
        store->setBackground(AppBackground::grid);
        store->setAccent(AccentPalette::custom);
        store->setCustomAccentHex(0x123456);
        EXPECT_EQ(d.string(QStringLiteral("tk:background")), QStringLiteral("grid"));
        EXPECT_EQ(d.string(QStringLiteral("tk:accent")), QStringLiteral("custom"));
        EXPECT_EQ(d.integer(QStringLiteral("tk:customAccentHex")), 0x123456);
    }
    // The defaults still hold grid, custom and 0x123456 at this point, yet none of them may show
    // in the new store.
    auto store = makeStore();
    EXPECT_EQ(store->background(), AppBackground::spotlight);
    EXPECT_EQ(store->accent(), AccentPalette::zest);
    EXPECT_EQ(store->customAccentHex(), 0xFF66AAu);
}
