#pragma once

#include "Platform/Defaults.h"

// Brings the preferences and cache files an earlier release left behind up to the current
// layout. Runs once per launch, before any other preference or cache file is read.
namespace SchemaMigrations {

inline constexpr qint64 currentVersion = 3;

// Does nothing when the layout is already current or belongs to a newer release.
void run(Defaults& defaults);

}  // namespace SchemaMigrations
