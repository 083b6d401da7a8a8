#pragma once

#include "Theme/ThemeTokens.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

// The process-wide memo of built tokens. A missing record is built under the lock, so each key
// is built once; entries are never removed (there are only a handful of keys per run).
class ThemeCache {
public:
    static ThemeCache& shared();

    ThemeTokens tokens(std::uint64_t key, const std::function<ThemeTokens()>& build);
    std::size_t size() const;

private:
    mutable std::mutex m_lock;
    std::unordered_map<std::uint64_t, ThemeTokens> m_entries;
};
