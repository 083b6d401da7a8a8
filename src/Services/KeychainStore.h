#pragma once

#include "Platform/KeychainBackend.h"

#include <QString>
#include <memory>
#include <optional>

// The API keys of the language-model providers, one keychain item per account name. Every call
// is synchronous, safe from any thread and takes the store's one lock for its whole duration.
// The first call loads every item of the store (and moves the keys of a legacy "keys.json" in
// the data folder into the keychain); from then on reads are served from memory. Keys are never
// logged and never written to a file.
namespace KeychainStore {

inline const QString legacyFileName = QStringLiteral("keys.json");

// The stored key, or none when the account has no entry. An empty key comes back as itself.
std::optional<QString> get(const QString& account);
// True when the account has a key that is not empty.
bool has(const QString& account);
// Stores the key exactly as given, replacing the account's earlier one. The key is served for
// the rest of the run even when the keychain refuses it.
void set(const QString& key, const QString& account);
// Drops the account's key and its item; nothing happens for an account without one.
void remove(const QString& account);

// False when no Secret Service answered at the first call: keys then live for this run only.
bool keysPersist();

// Replaces where keys are kept and forgets what was loaded, so the next call loads afresh (the
// program keeps the Secret Service; tests use an in-memory backend).
void setBackend(std::shared_ptr<KeychainBackend> backend);

}  // namespace KeychainStore
