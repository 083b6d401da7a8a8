#include "Platform/SecretServiceKeychain.h"
#include "Services/KeychainStore.h"
#include "Services/Persistence.h"
#include "Support/TempHome.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>

namespace {

// A session bus and an unlocked keyring of our own, for this test program only: the desktop's
// keyring is never reached. The bus activates nothing, so no other service can start on it.
class PrivateKeyring : public testing::Environment {
public:
    static inline QString unavailable;  // why the keyring could not start; empty when it did

    void SetUp() override
    {
        // Whatever happens below, nothing may fall through to the desktop's bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/brimlet-tests-bus"));
        if (!m_dir.isValid()) {
            unavailable = QStringLiteral("no temporary folder");
            return;
        }
        const QString address = startBus();
        if (!address.isEmpty() && startKeyring(address))
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }

    void TearDown() override
    {
        for (QProcess* process : {&m_keyring, &m_bus}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished();
        }
    }

private:
    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    QStringList environment(const QString& address) const
    {
        return {QStringLiteral("PATH=") + qEnvironmentVariable("PATH"), QStringLiteral("HOME=") + m_dir.path(),
                QStringLiteral("XDG_DATA_HOME=") + path(QStringLiteral("data")),
                QStringLiteral("XDG_CONFIG_HOME=") + path(QStringLiteral("config")),
                QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.path(), QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + address};
    }

    static void prepare(QProcess& process, const QStringList& environment)
    {
        process.setEnvironment(environment);
        // Ends with this program even when it crashes.
        process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }

    QString startBus()
    {
        QFile config(path(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly)) {
            unavailable = QStringLiteral("cannot write the bus configuration");
            return {};
        }
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                     "<listen>unix:dir=" + m_dir.path().toUtf8() + "</listen><auth>EXTERNAL</auth>"
                     "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                     "</busconfig>\n");
        config.close();
        prepare(m_bus, environment({}));
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(10000)) {
            unavailable = QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
            return {};
        }
        return QString::fromUtf8(m_bus.readLine().trimmed());
    }

    bool startKeyring(const QString& address)
    {
        prepare(m_keyring, environment(address));
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                         QStringLiteral("--control-directory=") + path(QStringLiteral("keyring"))});
        if (!m_keyring.waitForStarted()) {
            unavailable = QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
            return false;
        }
        m_keyring.write("test password");  // creates and unlocks the login keyring
        m_keyring.waitForBytesWritten();   // nothing else runs the event loop here
        m_keyring.closeWriteChannel();
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("keyring-probe"));
        const QDeadlineTimer deadline(15000);
        bool ready = false;
        while (!ready && !deadline.hasExpired() && m_keyring.state() == QProcess::Running) {
            ready = bus.interface() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
            if (!ready)
                QThread::msleep(50);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("keyring-probe"));
        if (!ready)
            unavailable = QStringLiteral("gnome-keyring-daemon did not offer the Secret Service: ") +
                          QString::fromLocal8Bit(m_keyring.readAllStandardError());
        return ready;
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/brimlet-keyring-XXXXXX")};
    QProcess m_bus;
    QProcess m_keyring;
};

[[maybe_unused]] testing::Environment* const keyring = testing::AddGlobalTestEnvironment(new PrivateKeyring);

// How many items of the keyring carry these attributes, whatever their schema.
int itemCount(const QString& service, const QString& account)
{
    GHashTable* attributes = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(attributes, g_strdup("service"), g_strdup(service.toUtf8().constData()));
    g_hash_table_insert(attributes, g_strdup("account"), g_strdup(account.toUtf8().constData()));
    GError* error = nullptr;
    GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        return -1;
    }
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return count;
}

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
    SecretServiceKeychain neighbour(service + QStringLiteral(".other"));
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{}));

    EXPECT_TRUE(keychain.write(kOpenAI, QStringLiteral("sk-one")));
    EXPECT_TRUE(keychain.write(kOpenAI, QStringLiteral("sk-two · ключ")));
    EXPECT_TRUE(keychain.write(kGroq, QString()));
    EXPECT_TRUE(neighbour.write(kOpenAI, QStringLiteral("not ours")));
    EXPECT_EQ(itemCount(service, kOpenAI), 1) << "a second write replaces the item";
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{{kOpenAI, QStringLiteral("sk-two · ключ")}, {kGroq, QString()}}));

    EXPECT_TRUE(keychain.remove(kOpenAI));
    EXPECT_TRUE(keychain.remove(QStringLiteral("apiKey.none")));
    EXPECT_EQ(keychain.readAll(), (QHash<QString, QString>{{kGroq, QString()}}));
    EXPECT_EQ(neighbour.readAll(), (QHash<QString, QString>{{kOpenAI, QStringLiteral("not ours")}}));
}

TEST_F(SecretServiceKeychainTest, TheStoreMovesLegacyKeysIntoTheKeyringForTheNextRun)
{
    TempHome home;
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
    KeychainStore::set(QStringLiteral("sk-new"), kOpenAI);
    KeychainStore::set(QString(), QStringLiteral("apiKey.mistral"));

    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service));  // the next run
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-new"));
    EXPECT_EQ(KeychainStore::get(kGroq), QStringLiteral("gsk-file"));
    EXPECT_EQ(KeychainStore::get(QStringLiteral("apiKey.mistral")), QString());
    EXPECT_FALSE(KeychainStore::has(QStringLiteral("apiKey.mistral")));
    EXPECT_EQ(itemCount(service, kOpenAI), 1);
    KeychainStore::remove(kGroq);

    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(service));
    EXPECT_FALSE(KeychainStore::get(kGroq));
    EXPECT_EQ(itemCount(service, kGroq), 0);
}
