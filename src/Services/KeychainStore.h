#pragma once

#include "Platform/KeychainBackend.h"

#include <QString>
#include <memory>
#include <optional>

// The API keys of the language-model providers, one keychain item per account name. Every call
// is synchronous and safe from any thread; reads are served from memory and never wait for a
// keychain call under way, so only set(), remove() and preload() belong off the GUI thread; the
// GUI thread calls nothing but loadedKey() and keyringReadable() before isLoaded().
// The first call loads every item of the store (and moves the keys of a legacy "keys.json" in
// the data folder into the keychain); from then on reads are served from memory. Keys are never
// logged and never written to a file.
namespace KeychainStore {

inline const QString legacyFileName = QStringLiteral("keys.json");

// True once the store is loaded; never waits. The GUI thread asks this before any other call
// and leaves the load to preload() on a worker: the first read may wait seconds for the keyring.
bool isLoaded();
// Loads the store unless it is loaded already. For a worker.
void preload();

// The stored key, or none when the account has no entry. An empty key comes back as itself.
std::optional<QString> get(const QString& account);
// As get() once the store is loaded; before, none, without loading or waiting: the GUI thread's
// lookup, which learns of the keys when preload() ends.
std::optional<QString> loadedKey(const QString& account);
// True when the account has a key that is not empty.
bool has(const QString& account);
// Stores the key exactly as given, replacing the account's earlier one. The key is served for
// the rest of the run even when the keychain refuses it; false (and a log line saying why) when
// it did not reach a keychain that lasts beyond this run.
bool set(const QString& key, const QString& account);
// Drops the account's key and its item; nothing happens for an account without one. False (and a
// log line saying why) when the keychain kept the item: the key is gone for this run only.
bool remove(const QString& account);

// False when the keyring could not be read at the first call (keys then live for this run only),
// or when a key set in this run could not be stored.
bool keysPersist();
// False while the store is not loaded, and when its first read found no keyring it could read (none
// answered, or it stayed locked): no saved key is available this run. Never waits.
bool keyringReadable();

// Replaces where keys are kept and forgets what was loaded, so the next call loads afresh (the
// program keeps the Secret Service; tests use an in-memory backend).
void setBackend(std::shared_ptr<KeychainBackend> backend);

}  // namespace KeychainStore
