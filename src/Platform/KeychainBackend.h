#pragma once

#include <QHash>
#include <QString>
#include <optional>

// Where the key store keeps its items: one secret per account name, all under one service.
// Callers serialise the calls; an implementation needs no lock of its own.
class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;

    // Every item of the service, account name → key; nothing when the keychain cannot be read.
    virtual std::optional<QHash<QString, QString>> readAll() = 0;
    // Adds the account's item or replaces its key; false when the keychain refused.
    virtual bool write(const QString& account, const QString& key) = 0;
    // Deletes the account's item; false when the keychain refused.
    virtual bool remove(const QString& account) = 0;
    // Why the last call failed, in words for the log (never a key); empty when it did not.
    virtual QString lastFailure() const { return {}; }
};
