#pragma once

#include "Platform/KeychainBackend.h"

// Keys kept for this run only: in tests, and when no Secret Service answers.
class InMemoryKeychain final : public KeychainBackend {
public:
    std::optional<QHash<QString, QString>> readAll() override { return m_items; }
    bool write(const QString& account, const QString& key) override
    {
        m_items.insert(account, key);
        return true;
    }
    bool remove(const QString& account) override
    {
        m_items.remove(account);
        return true;
    }

private:
    QHash<QString, QString> m_items;
};
