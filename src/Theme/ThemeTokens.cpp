/*
 * Resolves an accent choice to a hex and gets the matching tokens, either built afresh from
 * Palettes or through the process-wide ThemeCache. The lookups by index, tone and text work on a
 * finished record or a fixed palette.
 */
#include "Theme/ThemeTokens.h"

#include "Theme/Palettes.h"
#include "Theme/ThemeCache.h"

std::uint32_t accentHex(AccentPalette accent, std::uint32_t customHex)
{
    return accent == AccentPalette::custom ? customHex : zestAccentHex;
}

ThemeTokens ThemeTokens::forScheme(ColorScheme scheme, AccentPalette accent, std::uint32_t customHex)
{
    const std::uint32_t hex = accentHex(accent, customHex);
    return scheme == ColorScheme::dark ? Palettes::dark(hex) : Palettes::light(hex);
}

ThemeTokens ThemeTokens::cached(ColorScheme scheme, AccentPalette accent, std::uint32_t customHex)
{
    // Bit 32 marks dark and the hex fills the bits below: dark with 0xFF66AA gives 0x100FF66AA. As
    // the accent is resolved first, zest and a custom 0xFF66AA share a record.
    const std::uint64_t key =
        (scheme == ColorScheme::dark ? std::uint64_t{1} << 32 : 0) | accentHex(accent, customHex);
    return ThemeCache::shared().tokens(key, [&] { return forScheme(scheme, accent, customHex); });
}

const ThemeTokens& ThemeTokens::fallback()
{
    static const ThemeTokens tokens = forScheme(ColorScheme::dark, AccentPalette::zest, zestAccentHex);
    return tokens;
}

QColor ThemeTokens::chart(int index) const
{
    // The remainder keeps the sign of the index: -1 stays -1, becomes 4 and picks chart5, while 7
    // gives 2 and chart3.
    int i = index % 5;
    if (i < 0)
        i += 5;
    const std::array<const QColor*, 5> series{&chart1, &chart2, &chart3, &chart4, &chart5};
    return *series[static_cast<std::size_t>(i)];
}

QColor ThemeTokens::tone(Tone tone) const
{
    switch (tone) {
    case Tone::teal: return teal;
    case Tone::blue: return blue;
    case Tone::amber: return amber;
    case Tone::green: return green;
    case Tone::rose: return rose;
    }
    // Reached only by a value outside the enum.
    return teal;
}

QColor ThemeTokens::toneSoft(Tone tone) const
{
    switch (tone) {
    case Tone::teal: return tealSoft;
    case Tone::blue: return blueSoft;
    case Tone::amber: return amberSoft;
    case Tone::green: return greenSoft;
    case Tone::rose: return roseSoft;
    }
    return tealSoft;
}

const std::array<QColor, 10>& ThemeTokens::zestPalette()
{
    static const std::array<QColor, 10> palette{
        QColor(0, 212, 255), QColor(34, 211, 184), QColor(79, 195, 255), QColor(59, 130, 246),
        QColor(99, 102, 241), QColor(168, 85, 247), QColor(139, 92, 246), QColor(16, 185, 129),
        QColor(132, 204, 22), QColor(251, 191, 36)};
    return palette;
}

QColor ThemeTokens::zestColor(QStringView text)
{
    std::uint32_t h = 5381;
    for (const char byte : text.toUtf8())
        h = h * 33 + static_cast<unsigned char>(byte);
    // The cast above keeps non-ASCII bytes the same where char is signed. For "a" the hash is 5381
    // * 33 + 97 = 177670, which picks entry 0.
    return zestPalette()[h % 10];
}
