/*
 * Checks the keychain against a real Secret Service on a private keyring, first directly and then
 * as the backend of KeychainStore. One keyring serves the whole run, so the tests are kept apart
 * by service name. itemCount asks libsecret itself, past the class under test, and so shows
 * duplicates or leftovers that a lookup by name would hide.
 */
#include "Platform/SecretServiceKeychain.h"
#include "Services/KeychainStore.h"
#include "Services/Persistence.h"
#include "Support/PrivateKeyring.h"
#include "Support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <memory>

namespace {

// GoogleTest sets the environment up before the first test and deletes it at the end, so nothing
// here frees it. The variable exists only to have the registration run before main.
[[maybe_unused]] testing::Environment* const keyring = testing::AddGlobalTestEnvironment(new PrivateKeyring);

// How many items of the keyring carry these attributes, whatever their schema.
int itemCount(const QString& service, const QString& account)
{
    // The table frees its keys and values with g_free, so each string goes in as a g_strdup copy.
    // The toUtf8() temporaries would be gone after their own statement.
    GHashTable* attributes = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(attributes, g_strdup("service"), g_strdup(service.toUtf8().constData()));
    g_hash_table_insert(attributes, g_strdup("account"), g_strdup(account.toUtf8().constData()));
    GError* error = nullptr;
    // Without SECRET_SEARCH_ALL only the first match would come back and a duplicate would go
    // unseen. The null schema lets items of any schema match.
    GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        // No real count is -1, so a failed search cannot pass a check for 0 or 1 items.
        return -1;
    }
    const int count = int(g_list_length(items));
    // The list owns a reference to each item, so both the items and the list are released.
    g_list_free_full(items, g_object_unref);
    return count;
}

// Skipping in SetUp keeps the test body from running, so a machine without a private keyring
// reports a skip and not a failure. The test is already the current one when the fixture is
// constructed, which lets the service name end in the test's name.
class SecretServiceKeychainTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateKeyring::unavailable.isEmpty())
            GTEST_SKIP() << "no private keyring for this test: " << PrivateKeyring::unavailable.toStdString();
    }

    // Each test keeps to a service of its own, so they stay apart in one keyring.
    const QString service = QStringLiteral("com.brimlet.test.") +
                            QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
};

const QString kOpenAI = QStringLiteral("apiKey.openai");
const QString kGroq = QStringLiteral("apiKey.groq");

}  // namespace

TEST_F(SecretServiceKeychainTest, ItemsAreWrittenReplacedListedAndDeleted)
{
    SecretServiceKeychain keychain(service);
    // This service name begins with the other one, so matching by prefix would mix up their items.
    SecretServiceKeychain neighbour(service + QStringLiteral(".other"));
    // A keyring that can be read but holds nothing gives an empty hash, not nullopt.
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{}));

    EXPECT_TRUE(keychain.write(kOpenAI, QStringLiteral("sk-one")));
    EXPECT_TRUE(keychain.write(kOpenAI, QStringLiteral("sk-two · ключ")));
    // An empty secret is still an item, and readAll must list it with its empty value.
    EXPECT_TRUE(keychain.write(kGroq, QString()));
    EXPECT_TRUE(neighbour.write(kOpenAI, QStringLiteral("not ours")));
    EXPECT_EQ(itemCount(service, kOpenAI), 1) << "a second write replaces the item";
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{{kOpenAI, QStringLiteral("sk-two · ключ")}, {kGroq, QString()}}));

    EXPECT_TRUE(keychain.remove(kOpenAI));
    // Removing an account that was never written counts as success, since nothing is left of it.
    EXPECT_TRUE(keychain.remove(QStringLiteral("apiKey.none")));
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{{kGroq, QString()}}));
    EXPECT_EQ(neighbour.readAll(), (QHash<QString, QString>{{kOpenAI, QStringLiteral("not ours")}}));
}

TEST_F(SecretServiceKeychainTest, TheStoreMovesLegacyKeysIntoTheKeyringForTheNextRun)
{
    TempHome home;
    // The keyring already holds a value for this account, so the move meets a conflict: "sk-file"
    // from the legacy file must replace "sk-old".
    ASSERT_TRUE(SecretServiceKeychain(service).write(kOpenAI, QStringLiteral("sk-old")));
    const QString legacy = Persistence::directory() + QStringLiteral("/keys.json");
    {
        QFile file(legacy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"apiKey.openai": "sk-file", "apiKey.groq": "gsk-file"})");
    }

    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service));
    EXPECT_TRUE(KeychainStore::keysPersist());
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-file"));
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("gsk-file"));
    EXPECT_FALSE(QFileInfo::exists(legacy));
    // The store takes the value first and the account second, the reverse of
    // SecretServiceKeychain::write.
    KeychainStore::set(QStringLiteral("sk-new"), kOpenAI);
    KeychainStore::set(QString(), QStringLiteral("apiKey.mistral"));

    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service));  // the next run
    // The legacy file is gone by now, so the new backend object can have these values only from
    // the keyring.
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-new"));
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("gsk-file"));
    // A stored empty value reads back as an empty string and not as nothing, yet has() does not
    // count it as a key.
    EXPECT_EQ(KeychainStore::get(QStringLiteral("apiKey.mistral")), QString());
    EXPECT_FALSE(KeychainStore::has(QStringLiteral("apiKey.mistral")));
    // "sk-old", "sk-file" and "sk-new" all went into the same item, one after the other.
    EXPECT_EQ(itemCount(service, kOpenAI), 1);
    KeychainStore::remove(kGroq);

    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service));
    EXPECT_FALSE(KeychainStore::get(kGroq));
    EXPECT_EQ(itemCount(service, kGroq), 0);
}

// A locked keyring's items are not an empty keyring, and a removal that leaves them is no removal.
TEST_F(SecretServiceKeychainTest, ALockedKeyringIsNotReadAsEmptyNorItsItemsTakenForRemoved)
{
    SecretServiceKeychain keychain(service, std::chrono::milliseconds(1500));
    ASSERT_TRUE(keychain.write(kOpenAI, QStringLiteral("sk-locked")));
    ASSERT_TRUE(PrivateKeyring::lock());
    // lastFailure is read straight after each call, before the next call can change it.
    const auto read = keychain.readAll();
    const QString readFailure = keychain.lastFailure();
    const bool removed = keychain.remove(kOpenAI);
    const QString removalFailure = keychain.lastFailure();
    const bool written = keychain.write(kGroq, QStringLiteral("sk-new"));
    const QString writeFailure = keychain.lastFailure();
    // The keyring is opened again before the checks, because the last of them read and remove the
    // item.
    ASSERT_TRUE(PrivateKeyring::unlock());

    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(readFailure, QStringLiteral("the keyring is locked"));
    EXPECT_FALSE(removed);
    EXPECT_EQ(removalFailure, QStringLiteral("the keyring is locked"));
    EXPECT_FALSE(written);
    // For a write only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(writeFailure.isEmpty());
    // The refused removal left the item in place, and the refused write left no second one.
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{{kOpenAI, QStringLiteral("sk-locked")}}));
    EXPECT_TRUE(keychain.remove(kOpenAI));
    EXPECT_EQ(itemCount(service, kOpenAI), 0);
}
