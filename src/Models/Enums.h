#pragma once

// The small enumerations the whole program shares. Raw values equal the case names.

#include "Models/EnumCoding.h"

#include <QHashFunctions>

#define BRIMLET_CASE(E, name) std::pair<E, const char*>{E::name, #name}

// The pages of the main window, in sidebar order; the raw value is stored and used in URLs.
enum class Page { dashboard, cleanup, apps, files, dev, analyze, activity, aiChat, settings };
template <>
struct EnumNames<Page> {
    static constexpr std::array table{
        BRIMLET_CASE(Page, dashboard), BRIMLET_CASE(Page, cleanup), BRIMLET_CASE(Page, apps),
        BRIMLET_CASE(Page, files), BRIMLET_CASE(Page, dev), BRIMLET_CASE(Page, analyze),
        BRIMLET_CASE(Page, activity), BRIMLET_CASE(Page, aiChat), BRIMLET_CASE(Page, settings),
    };
};

// The colour-scheme choice.
enum class AppTheme { light, dark, system };
template <>
struct EnumNames<AppTheme> {
    static constexpr std::array table{
        BRIMLET_CASE(AppTheme, light), BRIMLET_CASE(AppTheme, dark), BRIMLET_CASE(AppTheme, system)};
};
// The text of the settings' theme picker, in the UI language ("Light", "Dark", "Auto").
QString label(AppTheme theme);

// The window background: plain, or one of the twelve drawn patterns.
enum class AppBackground { plain, dots, grid, spotlight, aurora, mesh, noise, stripes, crosshatch, constellation, blueprint, waves, ascii };
template <>
struct EnumNames<AppBackground> {
    static constexpr std::array table{
        BRIMLET_CASE(AppBackground, plain), BRIMLET_CASE(AppBackground, dots), BRIMLET_CASE(AppBackground, grid),
        BRIMLET_CASE(AppBackground, spotlight), BRIMLET_CASE(AppBackground, aurora), BRIMLET_CASE(AppBackground, mesh),
        BRIMLET_CASE(AppBackground, noise), BRIMLET_CASE(AppBackground, stripes), BRIMLET_CASE(AppBackground, crosshatch),
        BRIMLET_CASE(AppBackground, constellation), BRIMLET_CASE(AppBackground, blueprint),
        BRIMLET_CASE(AppBackground, waves), BRIMLET_CASE(AppBackground, ascii),
    };
};

// The accent choice: the built-in colour or the stored custom one.
enum class AccentPalette { zest, custom };
template <>
struct EnumNames<AccentPalette> {
    static constexpr std::array table{BRIMLET_CASE(AccentPalette, zest), BRIMLET_CASE(AccentPalette, custom)};
};

// A colour role carried by records (an application's tile colour).
enum class Tone { teal, blue, amber, green, rose };
template <>
struct EnumNames<Tone> {
    static constexpr std::array table{
        BRIMLET_CASE(Tone, teal), BRIMLET_CASE(Tone, blue), BRIMLET_CASE(Tone, amber),
        BRIMLET_CASE(Tone, green), BRIMLET_CASE(Tone, rose)};
};

// The ecosystem of a software project.
enum class DevStack { node, rust, python, ruby, java, go, swift, php, mixed };
template <>
struct EnumNames<DevStack> {
    static constexpr std::array table{
        BRIMLET_CASE(DevStack, node), BRIMLET_CASE(DevStack, rust), BRIMLET_CASE(DevStack, python),
        BRIMLET_CASE(DevStack, ruby), BRIMLET_CASE(DevStack, java), BRIMLET_CASE(DevStack, go),
        BRIMLET_CASE(DevStack, swift), BRIMLET_CASE(DevStack, php), BRIMLET_CASE(DevStack, mixed),
    };
};

// The kind of a large file.
enum class LargeFileKind { aiModel, movie, diskImage, archive, document, installer, image, log, audio, file };
template <>
struct EnumNames<LargeFileKind> {
    static constexpr std::array table{
        BRIMLET_CASE(LargeFileKind, aiModel), BRIMLET_CASE(LargeFileKind, movie), BRIMLET_CASE(LargeFileKind, diskImage),
        BRIMLET_CASE(LargeFileKind, archive), BRIMLET_CASE(LargeFileKind, document), BRIMLET_CASE(LargeFileKind, installer),
        BRIMLET_CASE(LargeFileKind, image), BRIMLET_CASE(LargeFileKind, log), BRIMLET_CASE(LargeFileKind, audio),
        BRIMLET_CASE(LargeFileKind, file),
    };
};
// The kind's display label in the UI language ("AI model", "Movie", …).
QString label(LargeFileKind kind);
inline size_t qHash(LargeFileKind kind, size_t seed = 0) noexcept { return ::qHash(int(kind), seed); }

#undef BRIMLET_CASE
