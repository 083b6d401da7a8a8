/*
 * Drives the about pane through copying diagnostics, revealing the data folder and opening the
 * privacy policy, and reads the results from the fixture's lists `copies`, `revealed` and
 * `opened`. Copying and revealing only queue work, so nothing arrives until `runPage()`, while the
 * policy opens within the call. The moments at which the copied mark clears are reached with
 * `advance()`.
 */
#include "Pages/Settings/SettingsFixture.h"

#include "Platform/BuildInfo.h"
#include "Services/AppLog.h"
#include "Services/Persistence.h"

#include <QFile>
#include <QSignalSpy>

using namespace std::chrono_literals;

TEST_F(SettingsFixture, CopyingDiagnosticsPutsTheReportOnTheClipboardAndSaysSo)
{
    auto store = makeStore();
    auto page = makePage(*store);
    AboutSettingsModel& about = *page->about();
    EXPECT_EQ(about.versionText(), QStringLiteral("Version ") + BuildInfo::appVersion());
    // With this toast already showing, the checks below pass only if copying replaces its text and
    // icon.
    store->toast(QStringLiteral("Earlier"), QStringLiteral("trash"));

    about.copyDiagnostics();
    EXPECT_FALSE(about.diagnosticsCopied());  // the report is built in the background
    runPage();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().startsWith(QStringLiteral("Brimlet diagnostics\nGenerated: ")));
    EXPECT_TRUE(about.diagnosticsCopied());
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Diagnostics copied"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(store->toast()->duration, 2.4);

    // The mark lasts 1600 ms: still set after 1599 ms, cleared by the next one.
    advance(1599ms);
    EXPECT_TRUE(about.diagnosticsCopied());
    advance(1ms);
    EXPECT_FALSE(about.diagnosticsCopied());
}

// Two presses a second apart: the label comes back 1.6 s after the first copy.
TEST_F(SettingsFixture, EachCopyClearsItsMarkOnItsOwnTime)
{
    auto store = makeStore();
    auto page = makePage(*store);
    AboutSettingsModel& about = *page->about();
    about.copyDiagnostics();
    runPage();
    advance(1000ms);
    about.copyDiagnostics();
    runPage();
    EXPECT_EQ(copies.size(), 2);
    // Attached after the second copy, at 1000 ms. The first copy's timer clears the mark at 1600
    // ms, which is the one signal counted. At 2600 ms the second copy's time is up too, but the
    // mark is already off and nothing more is signalled.
    QSignalSpy copied(&about, &AboutSettingsModel::diagnosticsCopiedChanged);
    advance(600ms);
    EXPECT_FALSE(about.diagnosticsCopied());
    advance(1000ms);
    EXPECT_EQ(copied.count(), 1);
}

TEST_F(SettingsFixture, ACopyStartedBeforeLeavingThePageStillArrives)
{
    auto store = makeStore();
    auto page = makePage(*store);
    page->about()->copyDiagnostics();
    // The page and its models go while the report is still queued, so the copy and the toast have
    // to work without them.
    page.reset();
    runPage();
    EXPECT_EQ(copies.size(), 1);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Diagnostics copied"));
    // Goes past the 1.6 s mark, so a timer still reaching for the destroyed model would fire here.
    advance(2s);
}

TEST_F(SettingsFixture, RevealShowsTheDataFolderAndThePolicyOpensOnlyAValidAddress)
{
    auto store = makeStore();
    auto page = makePage(*store);
    page->about()->revealLogFolder();
    EXPECT_TRUE(revealed.isEmpty());  // finding the folder is file work
    runPage();
    EXPECT_EQ(revealed, QStringList{Persistence::directory()});

    page->about()->openPrivacyPolicy();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.org/privacy")));

    // Only http and https addresses with a host open. The others are empty, relative, malformed,
    // without a host or of another scheme.
    const std::pair<const char*, bool> addresses[] = {
        {"http://example.org/privacy", true}, {"", false}, {"privacy.html", false},
        {"https://exa mple.org", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"ftp://example.org/privacy", false}, {"https:///privacy", false}, {"brimlet://privacy", false},
    };
    for (const auto& [address, opens] : addresses) {
        // Strict parsing rejects the space in the host instead of correcting it, so that row gives
        // an invalid QUrl.
        privacyPolicy = QUrl(QString::fromLatin1(address), QUrl::StrictMode);
        opened.clear();
        auto other = makePage(*store);
        other->about()->openPrivacyPolicy();
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << address;
    }
    // Flushed first so that the refusals are in the file before it is read.
    AppLog::flush();
    QFile log(AppLog::filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("[settings] privacy policy not opened: not a web address (scheme \"file\")"));
}
