/*
 * Turns one accent hex into a full set of theme tokens for the dark or the light scheme. dark()
 * and light() hand their own fixed neutrals to assemble(), which adds the accent family from
 * resolveAccent() and the scheme's side of the semantic() pairs. The colours depend on the scheme
 * and the hex alone, so callers can memoise them by those two.
 */
#include "Theme/Palettes.h"

#include <algorithm>

namespace {

QColor rgba(int r, int g, int b, double alpha = 1.0)
{
    QColor c(r, g, b);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// Components stay inside 0...1: an out-of-range component would make an extended-range colour
// that draws differently from what the tokens promise (a near-black accent on the light scheme).
QColor srgb(double r, double g, double b, double alpha = 1.0)
{
    const auto unit = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(unit(r), unit(g), unit(b), unit(alpha));
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The weights add up to 1, so a grey of value v has luminance v.
double luminance(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

struct FixedColors {
    QColor canvas, surface, surface2, hover, hairline, ink, ink2, ink3;
};

ThemeTokens assemble(ColorScheme scheme, std::uint32_t hex, const FixedColors& fixed)
{
    const AccentColors a = Palettes::resolveAccent(hex, scheme);
    ThemeTokens t;
    t.canvas = fixed.canvas;
    t.surface = fixed.surface;
    t.surface2 = fixed.surface2;
    t.hover = fixed.hover;
    t.sidebar = Qt::transparent;
    t.hairline = fixed.hairline;
    t.ink = fixed.ink;
    t.ink2 = fixed.ink2;
    t.ink3 = fixed.ink3;
    t.accent = a.accent;
    t.accentStrong = a.strong;
    t.accentPressed = a.pressed;
    t.accentSoft = a.soft;
    t.accentSoft2 = a.soft2;
    t.onAccent = a.onAccent;
    t.isDark = scheme == ColorScheme::dark;
    // The teal pair follows the accent, while the other tones come from semantic() and keep their
    // hue whatever the accent.
    t.teal = a.accent;
    t.tealSoft = a.soft;
    const Palettes::SemanticColors& meaning = Palettes::semantic();
    t.blue = meaning.neutralBlue.resolve(scheme);
    t.blueSoft = meaning.neutralBlueSoft.resolve(scheme);
    t.amber = meaning.warning.resolve(scheme);
    t.amberSoft = meaning.warningSoft.resolve(scheme);
    t.green = meaning.success.resolve(scheme);
    t.greenSoft = meaning.successSoft.resolve(scheme);
    t.rose = meaning.destructive.resolve(scheme);
    t.roseSoft = meaning.destructiveSoft.resolve(scheme);
    t.white = Qt::white;
    t.chart1 = a.accent;
    t.chart2 = rgba(34, 197, 94);
    t.chart3 = rgba(245, 158, 11);
    t.chart4 = rgba(168, 85, 247);
    t.chart5 = rgba(244, 63, 94);
    // The hex as asked for, not a grey that resolveAccent() swapped in: this and isDark decide
    // whether two records are equal.
    t.cachedAccentHex = hex;
    return t;
}

}  // namespace

namespace Palettes {

// Settles the base colour first and derives the rest from it, so a replaced accent gets matching
// shades. White on the light scheme becomes 0.11 grey, with strong at 0.05, pressed at 0 and white
// text on top.
AccentColors resolveAccent(std::uint32_t hex, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    double r = ((hex >> 16) & 0xFF) / 255.0;
    double g = ((hex >> 8) & 0xFF) / 255.0;
    double b = (hex & 0xFF) / 255.0;
    const double lum = luminance(r, g, b);
    if (lum < 0.08 && dark)
        r = g = b = 0.96;  // a near-black accent would vanish on the dark canvas
    else if (lum > 0.92 && !dark)
        r = g = b = 0.11;  // and a near-white one on the light canvas

    // Strong gets lighter on dark and darker on light. On light the sum can fall below 0, which
    // srgb() clamps.
    const double lift = dark ? 0.08 : -0.06;
    const double press = 0.14;
    AccentColors c;
    c.accent = srgb(r, g, b);
    c.strong = srgb(std::min(r + lift, 1.0), std::min(g + lift, 1.0), std::min(b + lift, 1.0));
    c.pressed = srgb(std::max(r - press, 0.0), std::max(g - press, 0.0), std::max(b - press, 0.0));
    c.soft = withAlpha(c.accent, dark ? 0.18 : 0.14);
    c.soft2 = withAlpha(c.accent, dark ? 0.30 : 0.24);
    // For 0xFF66AA the luminance is 0.299 + 0.235 + 0.076 = 0.61, just under the limit, so the
    // text on it is white.
    c.onAccent = luminance(r, g, b) > 0.62 ? srgb(0.06, 0.10, 0.09) : srgb(1, 1, 1);
    return c;
}

ThemeTokens dark(std::uint32_t accentHex)
{
    // The list fills FixedColors by position, from canvas to ink3, so two swapped entries would
    // still compile.
    return assemble(ColorScheme::dark, accentHex,
                    {rgba(15, 17, 16), rgba(23, 26, 25), rgba(31, 34, 33), srgb(1, 1, 1, 0.06),
                     rgba(41, 45, 43), rgba(237, 238, 234), rgba(197, 199, 195), rgba(155, 159, 155)});
}

ThemeTokens light(std::uint32_t accentHex)
{
    return assemble(ColorScheme::light, accentHex,
                    {rgba(246, 245, 241), rgba(255, 255, 255), rgba(237, 236, 231), srgb(0, 0, 0, 0.05),
                     rgba(226, 227, 222), rgba(32, 35, 33), rgba(74, 78, 75), rgba(111, 116, 112)});
}

const SemanticColors& semantic()
{
    // Each row is light then dark, and the rows follow the field order of SemanticColors.
    static const SemanticColors colors{
        {rgba(22, 163, 74), rgba(52, 208, 124)},
        {rgba(34, 197, 94, 0.14), rgba(52, 208, 124, 0.18)},
        {rgba(217, 119, 6), rgba(251, 191, 36)},
        {rgba(245, 158, 11, 0.14), rgba(251, 191, 36, 0.20)},
        {rgba(220, 38, 38), rgba(251, 106, 130)},
        {rgba(244, 63, 94, 0.14), rgba(251, 106, 130, 0.20)},
        {rgba(37, 99, 235), rgba(59, 130, 246)},
        {rgba(59, 130, 246, 0.14), rgba(59, 130, 246, 0.18)},
    };
    return colors;
}

}  // namespace Palettes
