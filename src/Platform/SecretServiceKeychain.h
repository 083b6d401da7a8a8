#pragma once

#include "Platform/KeychainBackend.h"

#include <chrono>

using GError = struct _GError;

// Keys as items of the desktop's Secret Service (the session keyring) through libsecret, under
// a schema of our own with two attributes: the service, the same for every item of the store,
// and the account name. Every call blocks until the service answers, a locked keyring's unlock
// prompt included, but never longer than the time-out: a stopped keyring daemon would otherwise
// hold the caller for the bus's own 25 s. A keyring that stays locked counts as one that cannot
// be read, and a removal it refuses as failed.
class SecretServiceKeychain final : public KeychainBackend {
public:
    inline static const QString standardService = QStringLiteral("com.brimlet.app");
    static constexpr std::chrono::milliseconds standardTimeout{8000};

    explicit SecretServiceKeychain(QString service = standardService, std::chrono::milliseconds timeout = standardTimeout);

    std::optional<QHash<QString, QString>> readAll() override;
    bool write(const QString& account, const QString& key) override;
    bool remove(const QString& account) override;
    QString lastFailure() const override { return m_lastFailure; }

private:
    struct Deadline;
    // Notes why a call failed (nothing when it did not) and frees the error.
    bool succeeded(bool result, GError* error, const Deadline& deadline);

    QString m_service;
    std::chrono::milliseconds m_timeout;
    QString m_lastFailure;
};
