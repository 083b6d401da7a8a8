#pragma once

#include "Models/Enums.h"

#include <QColor>
#include <QStringView>
#include <array>
#include <cstdint>

// The two colour schemes a palette is built for.
enum class ColorScheme { light, dark };

// The built-in accent (the accent palette `zest`).
inline constexpr std::uint32_t zestAccentHex = 0xFF66AA;

// The design tokens of one colour scheme and accent. Two records are equal when they were built
// for the same scheme and accent hex; the colours themselves are not compared.
struct ThemeTokens {
    QColor canvas, surface, surface2, hover, sidebar, hairline, ink, ink2, ink3;
    QColor accent, accentStrong, accentPressed, accentSoft, accentSoft2, onAccent;
    bool isDark = true;
    QColor teal, tealSoft, blue, blueSoft, amber, amberSoft, green, greenSoft, rose, roseSoft;
    QColor white;
    QColor chart1, chart2, chart3, chart4, chart5;
    std::uint32_t cachedAccentHex = 0;

    // The record for a scheme and accent choice, built once per (scheme, hex) for the process.
    static ThemeTokens cached(ColorScheme scheme, AccentPalette accent, std::uint32_t customHex);
    // The same record, built afresh.
    static ThemeTokens forScheme(ColorScheme scheme, AccentPalette accent, std::uint32_t customHex);
    // What a view gets where no window chose tokens: dark with the built-in accent.
    static const ThemeTokens& fallback();

    // chart1 ... chart5 by index modulo 5 (negative indices count from the end).
    QColor chart(int index) const;
    // The colour and the tint of a tone.
    QColor tone(Tone tone) const;
    QColor toneSoft(Tone tone) const;

    // The ten decorative colours, and the one a text hashes to (the same in every run).
    static const std::array<QColor, 10>& zestPalette();
    static QColor zestColor(QStringView text);

    friend bool operator==(const ThemeTokens& a, const ThemeTokens& b)
    {
        return a.isDark == b.isDark && a.cachedAccentHex == b.cachedAccentHex;
    }
};

// The hex an accent choice stands for.
std::uint32_t accentHex(AccentPalette accent, std::uint32_t customHex);
