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

// The colours of meaning, the same in every accent; the soft ones carry their opacity.
struct SemanticColors {
    SchemeColor success, successSoft, warning, warningSoft, destructive, destructiveSoft, neutralBlue,
        neutralBlueSoft;
};
const SemanticColors& semantic();

}  // namespace Palettes
