#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The total of an ncdu export file as ncdu shows it: every entry's disk size, a hard-linked file
// once. Nothing when the file cannot be read as an export.
std::optional<std::int64_t> ncduTotal(const std::string& exportFile);
