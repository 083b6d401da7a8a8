#pragma once

#include "Platform/KeychainBackend.h"

// Keys as items of the desktop's Secret Service (the session keyring) through libsecret, under
// a schema of our own with two attributes: the service, the same for every item of the store,
// and the account name. Every call blocks until the service answers; a locked keyring may ask
// the user to unlock it.
class SecretServiceKeychain final : public KeychainBackend {
public:
    inline static const QString standardService = QStringLiteral("com.brimlet.app");

    explicit SecretServiceKeychain(QString service = standardService);

    std::optional<QHash<QString, QString>> readAll() override;
    bool write(const QString& account, const QString& key) override;
    bool remove(const QString& account) override;

private:
    QString m_service;
};
