/*
 * Hands out built theme tokens by key, behind one mutex.
 */
#include "Theme/ThemeCache.h"

ThemeCache& ThemeCache::shared()
{
    static ThemeCache cache;
    return cache;
}

ThemeTokens ThemeCache::tokens(std::uint64_t key, const std::function<ThemeTokens()>& build)
{
    // Held while build runs, so build must not call back into this cache.
    const std::lock_guard lock(m_lock);
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        it = m_entries.emplace(key, build()).first;
    return it->second;
}

std::size_t ThemeCache::size() const
{
    const std::lock_guard lock(m_lock);
    return m_entries.size();
}
