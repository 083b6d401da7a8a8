/*
 * Covers the disk access pane: its probe, the explainer in front of the system settings, the list
 * of scanned areas and the privacy note about the assistant. A probe works in two steps, a
 * background job that reads access and an answer delivered on the main thread. `runPage()` carries
 * a probe through both, while `runBackground()` and `runMain()` take them one at a time to set up
 * a late answer. The privacy note follows the assistant's preferences, which the about pane
 * shares.
 */
#include "Pages/Settings/SettingsFixture.h"

#include "Models/L10n.h"
#include "Pages/Settings/SettingsTexts.h"
#include "Services/AI/AIService.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

TEST_F(SettingsFixture, TheProbeRunsOffTheMainThreadWhenThePageIsMadeAndEachTimeTheTabShows)
{
    auto store = makeStore();
    auto page = makePage(*store);
    DiskAccessSettingsModel& access = *page->diskAccess();
    EXPECT_EQ(probes, 0);
    // Making the page has queued the probe without running it, so the main thread has read nothing
    // yet.
    EXPECT_EQ(executor->pendingBackground(), 1);
    runPage();
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(access.fullDiskAccess());

    readable = false;  // taken back while the page stays: nothing asks again by itself
    page->selectTab(4);
    runPage();
    EXPECT_TRUE(access.fullDiskAccess());
    page->setTab(SettingsTab::diskAccess);
    runPage();
    // Two in all, one from making the page and one from showing the tab; a probe on `selectTab(4)`
    // would have made it three.
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(access.fullDiskAccess());
}

TEST_F(SettingsFixture, OnlyTheNewestProbeAnswerIsShown)
{
    auto store = makeStore();
    auto page = makePage(*store);
    DiskAccessSettingsModel& access = *page->diskAccess();
    readable = false;
    executor->runBackground();  // the first probe answers "missing"; its answer waits
    readable = true;
    // Asked while the first answer is still waiting for the main thread, so two answers with
    // opposite results are now under way.
    access.probe();
    executor->runBackground();
    QSignalSpy changed(&access, &DiskAccessSettingsModel::fullDiskAccessChanged);
    // Delivers both answers together. The older "missing" one must not win, and the two answers
    // give a single change signal.
    executor->runMain();
    EXPECT_TRUE(access.fullDiskAccess());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SettingsFixture, TheExplainerClosesBeforeTheSettingsOpen)
{
    auto store = makeStore();
    auto page = makePage(*store);
    DiskAccessSettingsModel& access = *page->diskAccess();
    access.openExplainer();
    EXPECT_TRUE(access.showExplainer());
    access.cancelExplainer();
    EXPECT_FALSE(access.showExplainer());
    EXPECT_EQ(settingsOpened, 0);

    access.openExplainer();
    // Attached once the explainer is open, so the one signal counted is its closing.
    QSignalSpy closed(&access, &DiskAccessSettingsModel::showExplainerChanged);
    access.continueExplainer();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(access.showExplainer());
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(SettingsFixture, TheScannedAreasAreFourFixedRows)
{
    auto store = makeStore();
    auto page = makePage(*store);
    const ChoiceListModel& areas = *page->diskAccess()->scannedAreas();
    // Checks the model against Qt's item model rules and, in Fatal mode, aborts the run on a
    // breach.
    QAbstractItemModelTester tester(page->diskAccess()->scannedAreas(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList rows;
    for (int row = 0; row < areas.rowCount(); ++row) {
        const QModelIndex at = areas.index(row);
        rows << areas.data(at, ChoiceListModel::SymbolRole).toString() + " " + areas.data(at, ChoiceListModel::LabelRole).toString();
    }
    EXPECT_EQ(rows, (QStringList{"homekit Home folder", "shippingbox Developer caches", "macwindow Applications",
                                 "photo Media & documents"}));
}

TEST_F(SettingsFixture, PrivacyTextsAreQualifiedWhileTheAssistantsProviderIsRemote)
{
    // One set of preferences and the expected answer. An empty `provider` means none was chosen,
    // and an empty `baseURL` means no address was entered.
    struct Case {
        std::optional<AIProviderID> provider;
        QString baseURL;
        bool enabled;
        bool remote;
    };
    const std::vector<Case> cases{
        {std::nullopt, {}, true, true},  // no choice yet: the default provider is remote
        {std::nullopt, {}, false, false},
        {AIProviderID::anthropic, {}, true, true},
        {AIProviderID::ollama, {}, true, false},
        {AIProviderID::lmstudio, QStringLiteral("http://127.0.0.1:4321/v1"), true, false},
        {AIProviderID::ollama, QStringLiteral("https://ollama.example.net/v1"), true, true},
        {AIProviderID::custom, QStringLiteral("http://localhost:8080/v1"), true, false},
        {AIProviderID::custom, QStringLiteral("https://llm.example.net/v1"), true, true},
        {AIProviderID::azure, QStringLiteral("my-resource"), true, true},
    };
    for (const Case& c : cases) {
        AIPreferences prefs;
        prefs.providerID = c.provider;
        prefs.enabled = c.enabled;
        // Without an address the map gets no entry at all, so those rows test a missing entry and
        // not an empty string.
        if (c.provider && !c.baseURL.isEmpty())
            prefs.baseURLs[*c.provider] = c.baseURL;
        EXPECT_EQ(SettingsTexts::assistantIsRemote(prefs), c.remote) << c.baseURL.toStdString();
    }

    auto store = makeStore();
    auto page = makePage(*store);
    // A new store has no provider chosen, which counts as remote, so the note starts out shown.
    EXPECT_FALSE(page->diskAccess()->assistantNote().isEmpty());
    QSignalSpy disk(page->diskAccess(), &SettingsStoreModel::changed);
    QSignalSpy about(page->about(), &SettingsStoreModel::changed);
    AIPreferences local;
    local.providerID = AIProviderID::ollama;
    // One change of preferences must reach both panes, with one signal each, and empty both notes
    // because Ollama without an address is local.
    store->aiService()->setPrefs(local);
    EXPECT_EQ(disk.count(), 1);
    EXPECT_EQ(about.count(), 1);
    EXPECT_TRUE(page->diskAccess()->assistantNote().isEmpty());
    EXPECT_TRUE(page->about()->assistantNote().isEmpty());
}

// The media area names the folders this desktop makes, in each language.
TEST_F(SettingsFixture, TheMediaAreaNamesThisDesktopsFolders)
{
    auto store = makeStore();
    auto page = makePage(*store);
    ChoiceListModel& areas = *page->diskAccess()->scannedAreas();
    // Looks the role up by the name QML would use, so the test also depends on that name staying
    // `detail`.
    const int detail = areas.roleNames().key("detail");
    const auto media = [&] { return areas.data(areas.index(3), detail).toString(); };
    EXPECT_EQ(media(), "Videos, Pictures, Documents and large files.");
    L10n::setLanguage(QStringLiteral("de"));
    // The language is changed directly in `L10n` and not through the store, so the rows are asked
    // to take their new texts here.
    areas.relabel();
    EXPECT_EQ(media(), "Videos, Bilder, Dokumente und große Dateien.");
    // The language is set by a static call and would carry over into later tests, so English is
    // put back.
    L10n::setLanguage(QStringLiteral("en"));
}
