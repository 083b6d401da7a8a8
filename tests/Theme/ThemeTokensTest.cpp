/*
 * Pins the colours of the two palettes, the rules that derive an accent family from one hex, and
 * the cache that keeps built token sets. Most tests build tokens straight from Palettes and
 * compare them with tables of expected values, each failure naming its row. The cache tests count
 * entries or builds instead, and one of them works on the process-wide cache, so it measures
 * growth and not absolute size.
 */
#include "Support/QtPrinters.h"
#include "Theme/Palettes.h"
#include "Theme/ThemeCache.h"
#include "Theme/ThemeTokens.h"

#include <gmock/gmock.h>

namespace {

struct Rgb {
    double r, g, b;
};

// The tolerance absorbs the four-decimal rounding of the expected values, such as 0.6667 for
// 170/255, and QColor's own 16-bit storage.
void expectRgb(const QColor& color, Rgb want, const char* what)
{
    EXPECT_NEAR(color.redF(), want.r, 1e-4) << what;
    EXPECT_NEAR(color.greenF(), want.g, 1e-4) << what;
    EXPECT_NEAR(color.blueF(), want.b, 1e-4) << what;
}

// The spec check matters because QColor can hold components outside 0 to 1 in its extended RGB
// form; a derived colour that was not clamped could end up there.
bool inUnitRange(const QColor& c)
{
    return c.spec() == QColor::Rgb && c.redF() >= 0 && c.greenF() >= 0 && c.blueF() >= 0 && c.redF() <= 1 &&
           c.greenF() <= 1 && c.blueF() <= 1;
}

// The two text colours that resolveAccent is expected to choose between for drawing on an accent.
const Rgb nearBlack{0.06, 0.10, 0.09};
const Rgb white{1, 1, 1};

}  // namespace

TEST(ThemeTokens, FixedPaletteValues)
{
    const ThemeTokens dark = Palettes::dark(zestAccentHex);
    const ThemeTokens light = Palettes::light(zestAccentHex);
    const std::vector<std::tuple<const char*, QColor, QColor>> cases{
        {"canvas", dark.canvas, QColor(0x0F1110)},     {"surface", dark.surface, QColor(0x171A19)},
        {"surface2", dark.surface2, QColor(0x1F2221)}, {"hairline", dark.hairline, QColor(0x292D2B)},
        {"ink", dark.ink, QColor(0xEDEEEA)},           {"ink2", dark.ink2, QColor(0xC5C7C3)},
        {"ink3", dark.ink3, QColor(0x9B9F9B)},         {"canvas", light.canvas, QColor(0xF6F5F1)},
        {"surface", light.surface, QColor(0xFFFFFF)},  {"surface2", light.surface2, QColor(0xEDECE7)},
        {"hairline", light.hairline, QColor(0xE2E3DE)}, {"ink", light.ink, QColor(0x202321)},
        {"ink2", light.ink2, QColor(0x4A4E4B)},        {"ink3", light.ink3, QColor(0x6F7470)},
        {"chart2", dark.chart2, QColor(0x22C55E)},     {"chart3", light.chart3, QColor(0xF59E0B)},
        {"chart4", dark.chart4, QColor(0xA855F7)},     {"chart5", light.chart5, QColor(0xF43F5E)},
        {"green dark", dark.green, QColor(0x34D07C)},  {"green light", light.green, QColor(0x16A34A)},
        {"amber dark", dark.amber, QColor(0xFBBF24)},  {"amber light", light.amber, QColor(0xD97706)},
        {"rose dark", dark.rose, QColor(0xFB6A82)},    {"rose light", light.rose, QColor(0xDC2626)},
        {"blue dark", dark.blue, QColor(0x3B82F6)},    {"blue light", light.blue, QColor(0x2563EB)},
        {"white", dark.white, QColor(Qt::white)},
    };
    for (const auto& [name, got, want] : cases) {
        // rgb() reports an opaque value whatever the colour's alpha is, so the alpha needs its own
        // check.
        EXPECT_EQ(got.rgb(), want.rgb()) << name;
        EXPECT_EQ(got.alpha(), 255) << name;
    }
    EXPECT_TRUE(dark.isDark);
    EXPECT_FALSE(light.isDark);
    EXPECT_EQ(dark.sidebar.alpha(), 0);
    // 1e-3 is tighter than 8-bit rounding would allow here: 0.06 stored as 15/255 is 0.0588 and
    // would fail.
    EXPECT_NEAR(dark.hover.alphaF(), 0.06, 1e-3);
    EXPECT_EQ(dark.hover.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(light.hover.alphaF(), 0.05, 1e-3);
    EXPECT_EQ(light.hover.rgb(), QColor(Qt::black).rgb());
}

TEST(ThemeTokens, SoftSemanticColoursCarryTheirOpacity)
{
    const ThemeTokens dark = Palettes::dark(zestAccentHex);
    const ThemeTokens light = Palettes::light(zestAccentHex);
    // In the dark palette the soft colours share the RGB of the solid ones: green is 0x34D07C, or
    // 52, 208, 124. In the light palette they start from other, brighter bases: solid green is
    // 0x16A34A, or 22, 163, 74, but its soft form uses 34, 197, 94.
    const std::vector<std::tuple<const char*, QColor, QColor, double>> cases{
        {"greenSoft dark", dark.greenSoft, QColor(52, 208, 124), 0.18},
        {"greenSoft light", light.greenSoft, QColor(34, 197, 94), 0.14},
        {"amberSoft dark", dark.amberSoft, QColor(251, 191, 36), 0.20},
        {"amberSoft light", light.amberSoft, QColor(245, 158, 11), 0.14},
        {"roseSoft dark", dark.roseSoft, QColor(251, 106, 130), 0.20},
        {"roseSoft light", light.roseSoft, QColor(244, 63, 94), 0.14},
        {"blueSoft dark", dark.blueSoft, QColor(59, 130, 246), 0.18},
        {"blueSoft light", light.blueSoft, QColor(59, 130, 246), 0.14},
    };
    for (const auto& [name, got, rgb, alpha] : cases) {
        EXPECT_EQ(got.rgb(), rgb.rgb()) << name;
        // The tolerance just covers half an 8-bit alpha step, 1/510 or about 0.00196.
        EXPECT_NEAR(got.alphaF(), alpha, 2e-3) << name;
    }
}

TEST(ThemeTokens, AccentFamilyFollowsTheAccent)
{
    for (const bool isDark : {true, false}) {
        const ThemeTokens t = isDark ? Palettes::dark(0x3366CC) : Palettes::light(0x3366CC);
        // Teal and the first chart colour are not fixed like the other hues: they must move with
        // the accent, soft form included.
        EXPECT_EQ(t.teal, t.accent);
        EXPECT_EQ(t.chart1, t.accent);
        EXPECT_EQ(t.tealSoft, t.accentSoft);
        EXPECT_EQ(t.accentSoft.rgb(), t.accent.rgb());
        EXPECT_NEAR(t.accentSoft.alphaF(), isDark ? 0.18 : 0.14, 2e-3);
        EXPECT_NEAR(t.accentSoft2.alphaF(), isDark ? 0.30 : 0.24, 2e-3);
        EXPECT_EQ(t.cachedAccentHex, 0x3366CCu);
    }
}

TEST(ThemeTokens, ResolvedAccents)
{
    struct Case {
        std::uint32_t hex;
        ColorScheme scheme;
        Rgb accent, strong, pressed, onAccent;
    };
    const double d = 0.08;
    // Strong adds 0.08 per component on dark and subtracts 0.06 on light; pressed subtracts 0.14
    // on both; results are held within 0 to 1. For 0xFF66AA on dark, green 0.4 gives 0.48 and
    // 0.26, while red stays at 1. An accent too close to the background is replaced first: on dark
    // 0x101010 becomes 0.96 grey but 0x151515 is kept, and on light 0xF0F0F0 becomes 0.11 grey but
    // 0xEAEAEA is kept.
    const std::vector<Case> cases{
        {0xFF66AA, ColorScheme::dark, {1, 0.4, 0.6667}, {1.0, 0.48, 0.7467}, {0.86, 0.26, 0.5267}, white},
        {0xFF66AA, ColorScheme::light, {1, 0.4, 0.6667}, {0.94, 0.34, 0.6067}, {0.86, 0.26, 0.5267}, white},
        // Near black on dark turns near white; the family is built from the replacement.
        {0x000000, ColorScheme::dark, {0.96, 0.96, 0.96}, {1, 1, 1}, {0.82, 0.82, 0.82}, nearBlack},
        // Black on light stays black; strong would go below zero and is held at zero.
        {0x000000, ColorScheme::light, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, white},
        {0xFFFFFF, ColorScheme::light, {0.11, 0.11, 0.11}, {0.05, 0.05, 0.05}, {0, 0, 0}, white},
        {0xFFFFFF, ColorScheme::dark, {1, 1, 1}, {1, 1, 1}, {0.86, 0.86, 0.86}, nearBlack},
        {0x101010, ColorScheme::dark, {0.96, 0.96, 0.96}, {1, 1, 1}, {0.82, 0.82, 0.82}, nearBlack},
        {0xF0F0F0, ColorScheme::light, {0.11, 0.11, 0.11}, {0.05, 0.05, 0.05}, {0, 0, 0}, white},
        // Just inside the thresholds: kept as they are.
        {0x151515, ColorScheme::dark, {21 / 255.0, 21 / 255.0, 21 / 255.0},
         {21 / 255.0 + d, 21 / 255.0 + d, 21 / 255.0 + d}, {0, 0, 0}, white},
        {0xEAEAEA, ColorScheme::light, {234 / 255.0, 234 / 255.0, 234 / 255.0},
         {234 / 255.0 - 0.06, 234 / 255.0 - 0.06, 234 / 255.0 - 0.06},
         {234 / 255.0 - 0.14, 234 / 255.0 - 0.14, 234 / 255.0 - 0.14}, nearBlack},
        // The top byte plays no part in the colours.
        {0xAAFF66AA, ColorScheme::dark, {1, 0.4, 0.6667}, {1.0, 0.48, 0.7467}, {0.86, 0.26, 0.5267}, white},
        // A dark custom accent on light: no component below zero.
        {0x020304, ColorScheme::light, {2 / 255.0, 3 / 255.0, 4 / 255.0}, {0, 0, 0}, {0, 0, 0}, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.hex, 16).toStdString() + (c.scheme == ColorScheme::dark ? " dark" : " light"));
        const AccentColors a = Palettes::resolveAccent(c.hex, c.scheme);
        expectRgb(a.accent, c.accent, "accent");
        expectRgb(a.strong, c.strong, "strong");
        expectRgb(a.pressed, c.pressed, "pressed");
        expectRgb(a.onAccent, c.onAccent, "onAccent");
        // The soft colours have no expected values in the table, so this range check is all that
        // covers them here.
        for (const QColor& color : {a.accent, a.strong, a.pressed, a.soft, a.soft2, a.onAccent})
            EXPECT_TRUE(inUnitRange(color)) << color.name().toStdString();
    }
}

TEST(ThemeTokens, EqualityComparesSchemeAndHexOnly)
{
    ThemeTokens a = Palettes::dark(0x123456);
    ThemeTokens b = Palettes::dark(0x123456);
    // A changed colour leaves the two equal, so equality tells which inputs built a token set, not
    // whether its fields still match.
    b.canvas = Qt::red;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == Palettes::light(0x123456));
    EXPECT_FALSE(a == Palettes::dark(0x01123456));  // same colours, another hex
    EXPECT_EQ(Palettes::dark(0x01123456).accent, a.accent);
}

TEST(ThemeTokens, ForSchemeChoosesTheHex)
{
    // The custom hex is ignored unless the palette is custom.
    EXPECT_EQ(ThemeTokens::forScheme(ColorScheme::dark, AccentPalette::zest, 0x00FF00).cachedAccentHex, zestAccentHex);
    EXPECT_EQ(ThemeTokens::forScheme(ColorScheme::light, AccentPalette::custom, 0x00FF00).cachedAccentHex, 0x00FF00u);
    EXPECT_FALSE(ThemeTokens::forScheme(ColorScheme::light, AccentPalette::custom, 0x00FF00).isDark);

    const ThemeTokens& fallback = ThemeTokens::fallback();
    EXPECT_TRUE(fallback.isDark);
    EXPECT_EQ(fallback.cachedAccentHex, zestAccentHex);
    EXPECT_EQ(fallback.canvas.rgb(), QColor(0x0F1110).rgb());
}

TEST(ThemeTokens, CacheBuildsEachSchemeAndHexOnce)
{
    ThemeCache& cache = ThemeCache::shared();
    // The shared cache may already hold entries from tests that ran earlier in this process, so
    // sizes are compared with this starting count.
    const std::size_t before = cache.size();
    // Hexes no other test uses, so the counts are this test's own.
    const ThemeTokens first = ThemeTokens::cached(ColorScheme::dark, AccentPalette::custom, 0x7A0001);
    EXPECT_EQ(cache.size(), before + 1);
    EXPECT_TRUE(ThemeTokens::cached(ColorScheme::dark, AccentPalette::custom, 0x7A0001) == first);
    EXPECT_EQ(cache.size(), before + 1);
    // The scheme is part of the key, so the same hex in light adds a second entry.
    ThemeTokens::cached(ColorScheme::light, AccentPalette::custom, 0x7A0001);
    EXPECT_EQ(cache.size(), before + 2);
    // The top byte counts for the memo and for equality.
    const ThemeTokens topByte = ThemeTokens::cached(ColorScheme::dark, AccentPalette::custom, 0xFF7A0001);
    EXPECT_EQ(cache.size(), before + 3);
    EXPECT_FALSE(topByte == first);
    EXPECT_EQ(topByte.accent, first.accent);

    // With the built-in accent the custom hex plays no part.
    const ThemeTokens zest = ThemeTokens::cached(ColorScheme::dark, AccentPalette::zest, 0x7A0002);
    // Taken after the call, because another test may have cached this entry already and the call
    // need not add one.
    const std::size_t withZest = cache.size();
    EXPECT_TRUE(ThemeTokens::cached(ColorScheme::dark, AccentPalette::zest, 0x7A0003) == zest);
    EXPECT_EQ(cache.size(), withZest);
    EXPECT_EQ(zest.cachedAccentHex, zestAccentHex);
}

TEST(ThemeTokens, CachedRecordIsTheBuiltOne)
{
    int builds = 0;
    // A local cache starts empty, so its size and the build count can be checked exactly.
    ThemeCache cache;
    const auto build = [&] {
        ++builds;
        return Palettes::light(0x010203);
    };
    const ThemeTokens a = cache.tokens(42, build);
    // The same key must return the stored record without calling build again.
    const ThemeTokens b = cache.tokens(42, build);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(a.accent, b.accent);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(ThemeTokens, ChartIndexWrapsBothWays)
{
    const ThemeTokens t = Palettes::dark(zestAccentHex);
    // The index is taken modulo 5 and made non-negative: -6 % 5 is -1 in C++, which becomes 4, or
    // chart5. The smallest int leaves -3, which becomes 2, or chart3; negating it first would
    // overflow.
    const std::vector<std::pair<int, QColor>> cases{
        {0, t.chart1}, {4, t.chart5}, {5, t.chart1}, {7, t.chart3}, {-1, t.chart5}, {-5, t.chart1}, {-6, t.chart5},
        {std::numeric_limits<int>::min(), t.chart3}};
    for (const auto& [index, want] : cases)
        EXPECT_EQ(t.chart(index), want) << index;
}

TEST(ThemeTokens, ZestColourHashesTheText)
{
    const auto& palette = ThemeTokens::zestPalette();
    // The hash starts at 5381 and does h * 33 + byte for each byte; h % 10 picks the colour. "abc"
    // runs through 177670, 5863208 and 193485963, so it takes entry 3. Empty text leaves the start
    // value and takes entry 1.
    const std::vector<std::pair<QString, QColor>> cases{
        {QString(), QColor(0x22D3B8)},  // 5381 % 10 = 1
        {QStringLiteral("abc"), QColor(0x3B82F6)},  // 193485963 % 10 = 3
        {QStringLiteral("a"), palette[177670 % 10]},  // 5381 * 33 + 97
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(ThemeTokens::zestColor(text).rgb(), want.rgb()) << qPrintable(text);
    // Bytes of the UTF-8 form, wrapping modulo 2^32.
    std::uint32_t h = 5381;
    // The bytes must be unsigned: non-ASCII UTF-8 bytes are 0x80 or above and would be added as
    // negative numbers where char is signed.
    for (const unsigned char byte : QStringLiteral("Ünïcødé folder name, long enough to wrap").toUtf8())
        h = h * 33 + byte;
    EXPECT_EQ(ThemeTokens::zestColor(QStringLiteral("Ünïcødé folder name, long enough to wrap")), palette[h % 10]);
    EXPECT_EQ(palette[0].rgb(), QColor(0x00D4FF).rgb());
    EXPECT_EQ(palette[9].rgb(), QColor(0xFBBF24).rgb());
}

TEST(ThemeTokens, TonesUseTheirTokenPairs)
{
    const ThemeTokens t = Palettes::light(0x3366CC);
    // A custom accent sets teal apart from the built-in colour, so a fixed teal would show up
    // here.
    const std::vector<std::tuple<Tone, QColor, QColor>> cases{
        {Tone::teal, t.teal, t.tealSoft}, {Tone::blue, t.blue, t.blueSoft}, {Tone::amber, t.amber, t.amberSoft},
        {Tone::green, t.green, t.greenSoft}, {Tone::rose, t.rose, t.roseSoft}};
    for (const auto& [tone, color, soft] : cases) {
        EXPECT_EQ(t.tone(tone), color) << qPrintable(rawValue(tone));
        EXPECT_EQ(t.toneSoft(tone), soft) << qPrintable(rawValue(tone));
    }
}
