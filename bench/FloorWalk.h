#pragma once

#include <cstdint>
#include <string>

// The least a walker must do for a size tree: list every folder with getdents64 and fstatat
// every entry but links, keeping nothing. The bound the real walks are held against.
struct FloorTotals {
    std::int64_t bytes = 0;    // allocated bytes of everything but folders, each hard link counted
    std::int64_t duBytes = 0;  // as du counts: folders included, a hard-linked file once
    std::int64_t nodes = 0;    // entries listed, links left out
};

FloorTotals floorWalk(const std::string& root, int threads);
