#include "Pages/Settings/SettingsFixture.h"
#include "Platform/Defaults.h"
#include "Platform/Paths.h"
#include "Platform/SecretServiceKeychain.h"
#include "Platform/SystemLog.h"
#include "Services/AI/AIService.h"
#include "Services/AppLog.h"
#include "Services/DiagnosticsReport.h"
#include "Services/KeychainStore.h"
#include "Support/PrivateKeyring.h"
#include "Support/ScriptedHttpServer.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

namespace {

[[maybe_unused]] testing::Environment* const keyring = testing::AddGlobalTestEnvironment(new PrivateKeyring);

const QString kSecret = QStringLiteral("sk-keyring-7f3a9c2e");
const QString kOtherSecret = QStringLiteral("sk-keyring-second-41d8");

// Every file under `folder` whose bytes hold `text`.
QStringList filesHolding(const QString& folder, const QString& text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            found << file.fileName();
    }
    return found;
}

class AISettingsKeyring : public SettingsFixture {
protected:
    void SetUp() override
    {
        if (!PrivateKeyring::unavailable.isEmpty())
            GTEST_SKIP() << "no private keyring for this test: " << PrivateKeyring::unavailable.toStdString();
        KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service));
        // The defaults in their file, as the program keeps them.
        Defaults::setStandard(std::make_shared<Defaults>(defaultsFile));
        SystemLog::setHandler([this](SystemLog::Type, const QString& text) { systemLog << text; });
        previousHandler = qInstallMessageHandler(&AISettingsKeyring::recordMessage);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        SystemLog::setHandler({});
        Defaults::setStandard(Defaults::inMemory());
    }

    // The AI pane over a store whose keys are `own`'s (apart from what the tests before left), the
    // keyring's first read done, with a short time-out of its own.
    AISettingsModel* readPane(const QString& own)
    {
        KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(own, std::chrono::milliseconds(1500)));
        store = makeStore();
        page = makePage(*store);
        page->ai()->loadDrafts();
        runPage();
        return page->ai();
    }

    static void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) { messages() << text; }
    static QStringList& messages()
    {
        static QStringList all;
        return all;
    }

    const QString service = QStringLiteral("com.brimlet.test.settings");
    const QString defaultsFile = Paths::configFolder() + QStringLiteral("/defaults.json");
    QStringList systemLog;
    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<AppState> store;
    std::unique_ptr<SettingsPageModel> page;
};

}  // namespace

TEST_F(AISettingsKeyring, ASavedKeyIsInTheKeyringAndNowhereElse)
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::Response::json(401, R"({"error":{"message":"Rejected key )" + kSecret.toUtf8() + R"("}})"));
    auto store = makeStore();
    auto page = makePage(*store);
    AISettingsModel* ai = page->ai();
    ai->loadDrafts();
    ai->chooseProvider(ai->providers()->indexOf(QStringLiteral("custom")));
    ai->setDraftBaseURL(server.url(QStringLiteral("/v1")).toString());
    ai->saveBaseURL();
    ai->setDraftModel(QStringLiteral("local-1"));
    ai->saveModel();
    ai->setDraftKey(QStringLiteral(" ") + kSecret + QStringLiteral("\n"));
    ai->saveKey();
    runPage();
    EXPECT_TRUE(ai->keySaved());
    EXPECT_EQ(ai->draftKey(), QString());

    // In the keyring, as the next run reads it.
    EXPECT_EQ(SecretServiceKeychain(service).readAll(), (QHash<QString, QString>{{QStringLiteral("apiKey.custom"), kSecret}}));

    // The test sends it to the provider and shows no trace of it.
    ai->runTest();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        runPage();
        return !ai->testing();
    }, 10000));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer " + kSecret.toUtf8());
    EXPECT_EQ(ai->testSubtitle(), QStringLiteral("Rejected key [key removed]"));

    std::optional<QString> diagnostics;
    DiagnosticsReport::build(executor, clock).then([&](const QString& report) { diagnostics = report; });
    ASSERT_TRUE(QTest::qWaitFor([&] {
        runPage();
        return diagnostics.has_value();
    }, 10000));
    EXPECT_FALSE(diagnostics->contains(kSecret));

    AppLog::info(QStringLiteral("test"), QStringLiteral("end of the run"));
    AppLog::flush();
    ASSERT_TRUE(QFile::exists(AppLog::filePath()));
    ASSERT_EQ(filesHolding(home.root(), QStringLiteral("tk:aiPrefs")), QStringList{defaultsFile});
    const QStringList holding = filesHolding(home.root(), kSecret);
    EXPECT_TRUE(holding.isEmpty()) << qPrintable(holding.join(QLatin1Char('\n')));
    EXPECT_FALSE(systemLog.join(QLatin1Char('\n')).contains(kSecret));
    EXPECT_FALSE(messages().join(QLatin1Char('\n')).contains(kSecret));
}

// The first read of the keyring is the pane's work on a worker: with the daemon stopped, the pane
// comes up at once and says it is reading the keyring, and shows the saved key once it answers.
TEST_F(AISettingsKeyring, TheFirstReadOfAStoppedKeyringNeverHoldsThePane)
{
    SecretServiceKeychain(service).write(QStringLiteral("apiKey.openai"), kSecret);
    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service, std::chrono::milliseconds(1500)));
    ASSERT_EQ(::kill(pid_t(PrivateKeyring::daemon), SIGSTOP), 0);
    auto store = makeStore();
    auto page = makePage(*store);
    AISettingsModel* ai = page->ai();
    ai->loadDrafts();
    const bool loadedOnTheGuiThread = KeychainStore::isLoaded();
    const QString waiting = ai->keyStatus();
    const bool savedWhileWaiting = ai->keySaved();
    ::kill(pid_t(PrivateKeyring::daemon), SIGCONT);
    EXPECT_FALSE(loadedOnTheGuiThread);
    EXPECT_EQ(waiting, QStringLiteral("Reading the keyring…"));
    EXPECT_FALSE(savedWhileWaiting);

    runPage();  // the worker's load, the daemon answering again
    EXPECT_TRUE(KeychainStore::isLoaded());
    EXPECT_TRUE(ai->keySaved());
    EXPECT_EQ(ai->keyStatus(), QString());
    SecretServiceKeychain(service).remove(QStringLiteral("apiKey.openai"));
}

// The assistant's lookups never read the keyring themselves: with the daemon stopped, asking
// whether the assistant is set up answers at once (not yet), and the launch's read on a worker
// tells the chat once the daemon answers, without a restart.
TEST_F(AISettingsKeyring, AStoppedKeyringNeverHoldsTheChatWhichLearnsOfTheKeyOnceItIsRead)
{
    SecretServiceKeychain(service).write(QStringLiteral("apiKey.openai"), kSecret);
    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service, std::chrono::milliseconds(1500)));
    auto store = makeStore();
    AIService* assistant = store->aiService();
    assistant->modifyPrefs([](AIPreferences& prefs) {
        prefs.enabled = true;
        prefs.providerID = AIProviderID::openai;
    });
    QSignalSpy notified(assistant, &AIService::prefsChanged);
    ASSERT_EQ(::kill(pid_t(PrivateKeyring::daemon), SIGSTOP), 0);
    const bool configuredWhileStopped = assistant->isConfigured();
    const bool readOnTheGuiThread = KeychainStore::isLoaded();
    assistant->loadKeys();
    const bool readAtOnce = KeychainStore::isLoaded();
    ::kill(pid_t(PrivateKeyring::daemon), SIGCONT);
    EXPECT_FALSE(configuredWhileStopped);
    EXPECT_FALSE(readOnTheGuiThread) << "the lookup waited for the keyring";
    EXPECT_FALSE(readAtOnce) << "the read is a worker's";
    EXPECT_EQ(notified.count(), 0);

    services.runPending();  // the worker's read, the daemon answering again
    EXPECT_TRUE(KeychainStore::isLoaded());
    EXPECT_EQ(notified.count(), 1);
    EXPECT_TRUE(assistant->isConfigured());
    SecretServiceKeychain(service).remove(QStringLiteral("apiKey.openai"));
}

// A stopped keyring daemon answers nothing: the save gives up after the keyring's own time-out,
// on the worker, says so in the pane and in the log, and the key is written nowhere else.
TEST_F(AISettingsKeyring, AStoppedKeyringIsSaidAndTheKeyGoesNowhereElse)
{
    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service, std::chrono::milliseconds(1500)));
    auto store = makeStore();
    auto page = makePage(*store);
    AISettingsModel* ai = page->ai();
    ai->loadDrafts();
    ASSERT_EQ(::kill(pid_t(PrivateKeyring::daemon), SIGSTOP), 0);
    ai->setDraftKey(kSecret);
    ai->saveKey();
    EXPECT_TRUE(ai->keySaving()) << "the window does not wait for the keyring";
    runPage();
    ::kill(pid_t(PrivateKeyring::daemon), SIGCONT);
    EXPECT_EQ(ai->keyStatus(), QStringLiteral("The key couldn't be stored in the keyring. It works until you quit Brimlet."));
    EXPECT_FALSE(KeychainStore::keysPersist());
    AppLog::flush();
    EXPECT_TRUE(systemLog.filter(QStringLiteral("did not answer")).size() == 1) << systemLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filesHolding(home.root(), kSecret), QStringList());
}

// A locked keyring (its unlock prompt dismissed: no prompter runs here) is neither read as empty
// nor waited for: the pane says no saved key is available, the assistant is not set up, a key
// saved then is said to last for this run only, and no key goes into a file.
TEST_F(AISettingsKeyring, ALockedKeyringIsSaidAndTheKeyGoesNowhereElse)
{
    const QString own = service + QStringLiteral(".locked");
    SecretServiceKeychain(own).write(QStringLiteral("apiKey.openai"), kSecret);
    ASSERT_TRUE(PrivateKeyring::lock());
    AISettingsModel* ai = readPane(own);
    store->aiService()->modifyPrefs([](AIPreferences& prefs) {
        prefs.enabled = true;
        prefs.providerID = AIProviderID::openai;
    });
    const QString readStatus = ai->keyStatus();
    const bool savedAfterTheRead = ai->keySaved();
    const bool configured = store->aiService()->isConfigured();
    ai->setDraftKey(kOtherSecret);
    ai->saveKey();
    const bool savingAtOnce = ai->keySaving();
    runPage();
    const bool savingAfter = ai->keySaving();
    const QString saveStatus = ai->keyStatus();
    ASSERT_TRUE(PrivateKeyring::unlock());

    EXPECT_EQ(readStatus, QStringLiteral("The keyring couldn't be read, so no saved key is available. A key you save works until you quit Brimlet."));
    EXPECT_FALSE(savedAfterTheRead);
    EXPECT_FALSE(configured);
    EXPECT_TRUE(savingAtOnce) << "the window does not wait for the keyring";
    EXPECT_FALSE(savingAfter) << "Save comes back";
    EXPECT_EQ(saveStatus, QStringLiteral("The key couldn't be stored in the keyring. It works until you quit Brimlet."));
    AppLog::flush();
    EXPECT_EQ(systemLog.filter(QStringLiteral("the keyring is locked")).size(), 1) << systemLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filesHolding(home.root(), kSecret), QStringList());
    EXPECT_EQ(filesHolding(home.root(), kOtherSecret), QStringList());
    EXPECT_EQ(SecretServiceKeychain(own).readAll(), (QHash<QString, QString>{{QStringLiteral("apiKey.openai"), kSecret}}))
        << "the stored key stays and nothing came in";
    SecretServiceKeychain(own).remove(QStringLiteral("apiKey.openai"));
}

// Locked while the app runs (a screen lock): the save is refused at once, said in the pane and
// logged, and the key goes nowhere else.
TEST_F(AISettingsKeyring, AKeyringLockedWhileRunningRefusesTheSaveWhichIsSaid)
{
    const QString own = service + QStringLiteral(".lockedLater");
    AISettingsModel* ai = readPane(own);
    ASSERT_TRUE(PrivateKeyring::lock());
    ai->setDraftKey(kSecret);
    ai->saveKey();
    runPage();
    const QString saveStatus = ai->keyStatus();
    const bool saving = ai->keySaving();
    ASSERT_TRUE(PrivateKeyring::unlock());

    EXPECT_FALSE(saving);
    EXPECT_EQ(saveStatus, QStringLiteral("The key couldn't be stored in the keyring. It works until you quit Brimlet."));
    EXPECT_FALSE(KeychainStore::keysPersist());
    AppLog::flush();
    EXPECT_EQ(systemLog.filter(QStringLiteral("apiKey.openai")).size(), 1) << systemLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filesHolding(home.root(), kSecret), QStringList());
    EXPECT_EQ(SecretServiceKeychain(own).readAll(), (QHash<QString, QString>{}));
}

// Removing a key from a locked keyring leaves its item there: the pane says the key comes back,
// and the log says why.
TEST_F(AISettingsKeyring, ARemovalALockedKeyringRefusesIsSaid)
{
    const QString own = service + QStringLiteral(".lockedRemoval");
    SecretServiceKeychain(own).write(QStringLiteral("apiKey.openai"), kSecret);
    AISettingsModel* ai = readPane(own);
    ASSERT_TRUE(ai->keySaved());
    ASSERT_TRUE(PrivateKeyring::lock());
    ai->removeKey();
    runPage();
    const QString removalStatus = ai->keyStatus();
    ASSERT_TRUE(PrivateKeyring::unlock());

    EXPECT_FALSE(ai->keySaved()) << "not used for the rest of the run";
    EXPECT_EQ(removalStatus, QStringLiteral("The key couldn't be removed from the keyring. It will be back the next time you open Brimlet."));
    AppLog::flush();
    EXPECT_EQ(systemLog.filter(QStringLiteral("could not be removed")).filter(QStringLiteral("the keyring is locked")).size(), 1)
        << systemLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SecretServiceKeychain(own).readAll(), (QHash<QString, QString>{{QStringLiteral("apiKey.openai"), kSecret}}));
    ai->loadDrafts();
    EXPECT_EQ(ai->keyStatus(), QString());
    SecretServiceKeychain(own).remove(QStringLiteral("apiKey.openai"));
}

// The daemon killed: the save fails at once with the reason logged, and the key stays in memory
// only. (Last in this file: the keyring does not come back for the tests after it.)
TEST_F(AISettingsKeyring, AKilledKeyringIsSaidAndTheKeyGoesNowhereElse)
{
    auto store = makeStore();
    auto page = makePage(*store);
    AISettingsModel* ai = page->ai();
    ai->loadDrafts();
    ASSERT_TRUE(KeychainStore::keysPersist()) << "the keyring answered before";
    ASSERT_EQ(::kill(pid_t(PrivateKeyring::daemon), SIGKILL), 0);
    QTest::qWait(200);  // the bus notices the daemon is gone
    ai->setDraftKey(kSecret);
    ai->saveKey();
    runPage();
    EXPECT_EQ(ai->keyStatus(), QStringLiteral("The key couldn't be stored in the keyring. It works until you quit Brimlet."));
    EXPECT_TRUE(ai->keySaved()) << "kept for this run";
    EXPECT_FALSE(KeychainStore::keysPersist());
    AppLog::flush();
    EXPECT_EQ(systemLog.filter(QStringLiteral("apiKey.openai")).size(), 1) << systemLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filesHolding(home.root(), kSecret), QStringList());
}
