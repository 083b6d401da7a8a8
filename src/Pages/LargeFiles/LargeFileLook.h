#pragma once

#include "Models/LargeFile.h"

#include <QString>

// How a file is drawn on its tile and row: the kind's symbol, the extension under it and the tint.
namespace LargeFileLook {

QString kindSymbol(LargeFileKind kind);
// The name's extension; without one, the first three characters of the kind's label.
QString fileExtension(const LargeFile& file);
// True for the kinds drawn in the accent colour, false for those in the quiet ink.
bool accentTint(LargeFileKind kind);

}  // namespace LargeFileLook
