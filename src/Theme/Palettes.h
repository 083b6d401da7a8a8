#pragma once

#include "Theme/ThemeTokens.h"

// The accent family derived from one colour.
struct AccentColors {
    QColor accent, strong, pressed, soft, soft2, onAccent;
};

// A colour with one value for each scheme (success, warning, ...): the palette of a scheme
// picks its side, so the same pair serves both palettes.
struct SchemeColor {
    QColor light, dark;
    QColor resolve(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark : light; }
};

namespace Palettes {

AccentColors resolveAccent(std::uint32_t hex, ColorScheme scheme);
ThemeTokens dark(std::uint32_t accentHex);
ThemeTokens light(std::uint32_t accentHex);

const SchemeColor& success();
const SchemeColor& successSoft();
const SchemeColor& warning();
const SchemeColor& warningSoft();
const SchemeColor& destructive();
const SchemeColor& destructiveSoft();
const SchemeColor& neutralBlue();
const SchemeColor& neutralBlueSoft();

}  // namespace Palettes
