/*
 * Checks the keychain and the store above it when no Secret Service can be reached. The session
 * bus address is pointed at a socket that does not exist before any keychain is made, and is put
 * back at the end.
 */
#include "Platform/SecretServiceKeychain.h"
#include "Services/KeychainStore.h"
#include "Support/TempHome.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The keyring itself is tested in Platform/SecretService, on a private bus of its own.
TEST(SecretServiceKeychain, WithoutASecretServiceNothingIsReadOrStored)
{
    TempHome home;
    // The optional tells an unset variable from an empty one, so the end of the test can restore
    // either.
    const std::optional<QByteArray> before =
        qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ? std::optional(qgetenv("DBUS_SESSION_BUS_ADDRESS")) : std::nullopt;
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/brimlet-tests-bus"));
    SecretServiceKeychain keychain(QStringLiteral("com.brimlet.test.none"));
    // An unreachable service gives nullopt, which keeps it apart from an empty keyring.
    EXPECT_EQ(keychain.readAll(), std::nullopt);
    EXPECT_FALSE(keychain.write(QStringLiteral("apiKey.openai"), QStringLiteral("sk")));
    EXPECT_FALSE(keychain.remove(QStringLiteral("apiKey.openai")));

    KeychainStore::setBackend(std::make_shared<SecretServiceKeychain>(QStringLiteral("com.brimlet.test.none")));
    // The store admits that keys will not last, but still hands back the value set in this run.
    EXPECT_FALSE(KeychainStore::keysPersist());
    KeychainStore::set(QStringLiteral("sk"), QStringLiteral("apiKey.openai"));
    EXPECT_EQ(KeychainStore::get(QStringLiteral("apiKey.openai")), QStringLiteral("sk"));
    if (before)
        qputenv("DBUS_SESSION_BUS_ADDRESS", *before);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
