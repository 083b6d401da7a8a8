#include "Platform/InMemoryKeychain.h"
#include "Platform/KeychainBackend.h"
#include "Platform/SecretServiceKeychain.h"
#include "Platform/SystemLog.h"
#include "Services/AppLog.h"
#include "Services/KeychainStore.h"
#include "Services/Persistence.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A keychain that counts what it is asked and can be made to refuse.
class RecordingKeychain final : public KeychainBackend {
public:
    // Open to the tests, which fill or clear it directly to play changes the store does not know
    // about.
    QHash<QString, QString> items;
    // When false, readAll gives nullopt, meaning no answer, which is different from an empty
    // keychain.
    bool readable = true;
    // Governs removals as well as writes; a refused call leaves items as they were.
    bool writable = true;
    // The counters go up before the outcome is decided, so refused calls count too.
    int reads = 0;
    int writes = 0;
    int removals = 0;

    std::optional<QHash<QString, QString>> readAll() override
    {
        ++reads;
        return readable ? std::optional(items) : std::nullopt;
    }
    bool write(const QString& account, const QString& key) override
    {
        ++writes;
        if (writable)
            items.insert(account, key);
        return writable;
    }
    bool remove(const QString& account) override
    {
        ++removals;
        if (writable)
            items.remove(account);
        return writable;
    }
};

class KeychainStoreTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this hands over an empty keychain with
    // counters at zero and drops the keys of the test before.
    void SetUp() override { KeychainStore::setBackend(keychain); }

    // A later run of the program over the same keychain.
    void relaunch(std::shared_ptr<RecordingKeychain> next = {})
    {
        // Without an argument the same keychain goes on, with its items and counters; with one,
        // the run starts over a different keychain.
        if (next)
            keychain = std::move(next);
        // Setting even the same backend again clears the store's memory, so a key that was refused
        // earlier is gone afterwards.
        KeychainStore::setBackend(keychain);
    }

    QString legacyFile() const { return Persistence::directory() + QStringLiteral("/keys.json"); }
    // QFile creates no folders, so the directory must exist already. WriteOnly empties an existing
    // file first, so repeated calls replace the content.
    void writeLegacyFile(const QByteArray& content) const
    {
        QFile file(legacyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    TempHome home;
    // Shared with the store, so both see the same object and a test can look at it or change it at
    // any moment.
    std::shared_ptr<RecordingKeychain> keychain = std::make_shared<RecordingKeychain>();
};

// The account names are also the names of the entries in keys.json.
const QString kOpenAI = QStringLiteral("apiKey.openai");
const QString kGroq = QStringLiteral("apiKey.groq");

}  // namespace

TEST_F(KeychainStoreTest, AnEmptyKeyIsStoredButDoesNotCountAsSet)
{
    KeychainStore::set(QString(), kOpenAI);
    // An empty key and no key differ here: this gives an optional holding an empty string, while
    // the account never set gives nullopt.
    EXPECT_EQ(KeychainStore::get(kOpenAI), QString());
    EXPECT_FALSE(KeychainStore::has(kOpenAI));
    EXPECT_EQ(KeychainStore::get(kGroq), std::nullopt);
    // The fallback "missing" would show up if the empty key had not been written to the keychain.
    EXPECT_EQ(keychain->items.value(kOpenAI, QStringLiteral("missing")), QString());
}

TEST_F(KeychainStoreTest, ASecondSetReplacesTheFirst)
{
    KeychainStore::set(QStringLiteral("sk-one"), kOpenAI);
    KeychainStore::set(QStringLiteral("sk-two"), kOpenAI);
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-two"));
    // Comparing the whole table also shows that no second entry was left beside the replaced one.
    EXPECT_EQ(keychain->items, (QHash<QString, QString>{{kOpenAI, QStringLiteral("sk-two")}}));
}

TEST_F(KeychainStoreTest, RemovingAnAccountWithoutAKeyTouchesNothing)
{
    KeychainStore::remove(kOpenAI);
    // The store sees from its own copy that there is nothing to remove and does not bother the
    // keychain.
    EXPECT_EQ(keychain->removals, 0);

    KeychainStore::set(QStringLiteral("sk"), kOpenAI);
    KeychainStore::remove(kOpenAI);
    EXPECT_EQ(keychain->removals, 1);
    EXPECT_FALSE(KeychainStore::get(kOpenAI));
    EXPECT_TRUE(keychain->items.isEmpty());
}

TEST_F(KeychainStoreTest, TheKeychainIsReadOnceAndThenServedFromMemory)
{
    // SetUp has already handed this keychain over, so finding the key proves that reading waits
    // for the first use.
    keychain->items = {{kOpenAI, QStringLiteral("sk-stored")}};
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-stored"));
    keychain->items.clear();  // changed behind the store's back
    EXPECT_TRUE(KeychainStore::has(kOpenAI));
    KeychainStore::set(QStringLiteral("sk-groq"), kGroq);
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("sk-groq"));
    // The set in between did not cause a second read either.
    EXPECT_EQ(keychain->reads, 1);
    EXPECT_TRUE(KeychainStore::keysPersist());
}

TEST_F(KeychainStoreTest, ARefusedWriteStillServesTheKeyThisRun)
{
    keychain->writable = false;
    // The return value tells whether the keychain took the key, not whether the key can be used
    // now.
    EXPECT_FALSE(KeychainStore::set(QStringLiteral("sk-new"), kOpenAI));
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-new"));
    relaunch();
    // The refused key lived in memory alone, so the next run finds nothing.
    EXPECT_FALSE(KeychainStore::get(kOpenAI));
}

// keysPersist() tells whether the keys of this run reach the next one: not while one of them
// was refused, again once it is stored or removed. The log names the account, never the key.
TEST_F(KeychainStoreTest, ARefusedWriteIsLoggedAndKeysNoLongerPersist)
{
    QStringList logged;
    SystemLog::setHandler([&](SystemLog::Type, const QString& text) { logged << text; });
    EXPECT_TRUE(KeychainStore::keysPersist());
    keychain->writable = false;
    EXPECT_FALSE(KeychainStore::set(QStringLiteral("sk-secret-1"), kOpenAI));
    EXPECT_FALSE(KeychainStore::keysPersist());
    // Taken out before the ASSERT below, which could leave the test while the handler still refers
    // to the local list.
    SystemLog::setHandler({});
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().contains(kOpenAI));
    EXPECT_FALSE(logged.front().contains(QStringLiteral("sk-secret-1")));
    keychain->writable = true;
    // A different key for the same account: storing it makes up for the refused one, so nothing is
    // left that would be lost.
    EXPECT_TRUE(KeychainStore::set(QStringLiteral("sk-secret-2"), kOpenAI));
    EXPECT_TRUE(KeychainStore::keysPersist());
}

TEST_F(KeychainStoreTest, LegacyKeysMoveIntoTheKeychainAndTheFileGoes)
{
    // One account is in both places, one in the file alone and one in the keychain alone, so the
    // merge is seen from each side.
    keychain->items = {{kOpenAI, QStringLiteral("sk-keychain")}, {QStringLiteral("other"), QStringLiteral("kept")}};
    writeLegacyFile(R"({"apiKey.openai": "sk-from-file", "apiKey.groq": "gsk-file"})");

    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-from-file")) << "the file's key wins";
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("gsk-file"));
    EXPECT_EQ(KeychainStore::get(QStringLiteral("other")), QStringLiteral("kept"));
    EXPECT_FALSE(QFileInfo::exists(legacyFile()));

    // The file is gone by now, so these keys can come from nowhere but the keychain.
    relaunch();
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-from-file"));
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("gsk-file"));
}

TEST_F(KeychainStoreTest, ALegacyFileStaysUntilEveryKeyIsStored)
{
    const QByteArray content = R"({"apiKey.openai": "sk-file"})";
    writeLegacyFile(content);
    keychain->writable = false;
    // The file's key can be used in this run although the keychain refused it.
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-file"));
    QFile file(legacyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The unchanged file is the one lasting copy of the key, so it must survive until a later run
    // can store it.
    EXPECT_EQ(file.readAll(), content) << "never rewritten";

    keychain->writable = true;
    // The new run reads the file again, and this time the write succeeds, so the file may go.
    relaunch();
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-file"));
    EXPECT_FALSE(QFileInfo::exists(legacyFile()));
}

TEST_F(KeychainStoreTest, AnUnusableLegacyFileIsLeftAndAddsNothing)
{
    // Broken text, an array, an object with a number among its values, and a bare string. In the
    // third the first entry is well formed, yet it is not taken either: the file counts as a whole
    // or not at all.
    const QByteArray cases[] = {"not json", R"(["apiKey.openai", "sk"])", R"({"apiKey.openai": "sk", "apiKey.groq": 7})",
                                R"("sk")"};
    for (const QByteArray& content : cases) {
        // A new keychain brings the write counter back to zero and makes the store read again. The
        // file can be written afterwards because reading waits for the get.
        relaunch(std::make_shared<RecordingKeychain>());
        writeLegacyFile(content);
        EXPECT_FALSE(KeychainStore::get(kOpenAI)) << content.constData();
        EXPECT_TRUE(QFileInfo::exists(legacyFile())) << content.constData();
        EXPECT_EQ(keychain->writes, 0) << content.constData();
    }
    // One that cannot be read at all.
    QFile::remove(legacyFile());
    // A folder in the file's place cannot be opened as a file even by root, which removing
    // permissions would not ensure. The file has to be removed first, or the folder could not be
    // made.
    QDir().mkpath(legacyFile());
    relaunch(std::make_shared<RecordingKeychain>());
    EXPECT_FALSE(KeychainStore::get(kOpenAI));
    EXPECT_TRUE(QFileInfo(legacyFile()).isDir());
}

TEST_F(KeychainStoreTest, WithoutASecretServiceKeysLiveForTheRunOnly)
{
    // Writing stays allowed, so it is the failed read alone that keeps the store from calling the
    // keychain.
    keychain->readable = false;
    writeLegacyFile(R"({"apiKey.openai": "sk-file"})");

    // Asked before any key is used: the answer already takes the failed read into account.
    EXPECT_FALSE(KeychainStore::keysPersist());
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-file"));
    KeychainStore::set(QStringLiteral("gsk"), kGroq);
    // Both changes happen in memory alone; the removed key remains in the file.
    KeychainStore::remove(kOpenAI);
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("gsk"));
    EXPECT_EQ(keychain->writes + keychain->removals, 0) << "nothing more is asked of a keychain that did not answer";
    EXPECT_TRUE(QFileInfo::exists(legacyFile())) << "its keys were stored nowhere lasting";
}

TEST_F(KeychainStoreTest, KeysNeverReachTheLog)
{
    keychain->readable = false;
    // One key comes in through the file and the other through set, so both ways in are covered;
    // the shared beginning "sk-secret" lets one search find either.
    writeLegacyFile(R"({"apiKey.openai": "sk-secret-one"})");
    KeychainStore::set(QStringLiteral("sk-secret-two"), kGroq);
    // Brings pending log lines into the file before it is read.
    AppLog::flush();
    QFile log(AppLog::filePath());
    const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    EXPECT_FALSE(text.contains("sk-secret"));
}

TEST_F(KeychainStoreTest, ConcurrentCallersSeeWholeSteps)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The thread number is copied, since the loop variable moves on while the threads run. It
        // goes into the account name, so no two threads share an account.
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                const QString account = QStringLiteral("apiKey.%1-%2").arg(t).arg(i);
                KeychainStore::set(QStringLiteral("key %1").arg(i), account);
                // A thread must see its own key at once, whatever the others are storing
                // meanwhile.
                if (KeychainStore::get(account) != QStringLiteral("key %1").arg(i))
                    ADD_FAILURE() << account.toStdString();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 8 threads times 50 keys make 400 accounts. The recording keychain has no lock of its own, so
    // the store has to let its callers in one at a time or entries could be lost.
    EXPECT_EQ(keychain->items.size(), 400);
    // All threads may arrive at the first read together, yet it must happen once.
    EXPECT_EQ(keychain->reads, 1);
}

// No session bus at all: nothing answers, so keys live for this run only, and the store says so
// instead of claiming they were kept. Nothing goes to a file in their place.
TEST(KeychainStoreWithoutABus, KeysLiveForTheRunOnlyAndTheStoreSaysSo)
{
    TempHome home;
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // An address that leads nowhere, rather than no address, because D-Bus libraries may look for
    // a bus themselves when the variable is unset.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brimlet-no-bus");
    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(QStringLiteral("com.brimlet.test.nobus")));
    EXPECT_FALSE(KeychainStore::set(QStringLiteral("sk-no-bus-4711"), kOpenAI));
    EXPECT_FALSE(KeychainStore::keysPersist());
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-no-bus-4711"));
    // Goes through the whole temporary home, hidden files and subfolders included, because the key
    // could turn up in the log or in a keys file.
    QDirIterator files(home.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_FALSE(file.open(QIODevice::ReadOnly) && file.readAll().contains("sk-no-bus-4711")) << file.fileName().toStdString();
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    // The backend outlives this test, so one that needs no bus is put in its place for whatever
    // runs next.
    KeychainStore::setBackend(std::make_shared<InMemoryKeychain>());
}
