#pragma once

#include "Support/PrivateBus.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// A session bus and an unlocked keyring of our own, for one test program only: the desktop's
// keyring is never reached. The bus activates nothing, so no other service can start on it.
// Register it once per program (libsecret keeps its first bus connection for the process):
//     testing::AddGlobalTestEnvironment(new PrivateKeyring);
class PrivateKeyring : public testing::Environment {
public:
    static inline QString unavailable;  // why the keyring could not start; empty when it did
    static inline qint64 daemon = 0;     // the keyring daemon's process, for fault tests to signal

    // Locks the login keyring, as a screen lock does; true when the daemon did.
    static bool lock();
    // Unlocks it with its password: with no prompter on the private bus, through the daemon's
    // own call for that. True when the daemon did.
    static bool unlock();

    void SetUp() override;
    void TearDown() override;

private:
    QString path(const QString& relative) const;
    QStringList environment(const QString& address) const;
    static void prepare(QProcess& process, const QStringList& environment);
    bool startKeyring(const QString& address);

    static inline QString s_address;

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/brimlet-keyring-XXXXXX")};
    std::optional<PrivateBus> m_bus;
    QProcess m_keyring;
};
