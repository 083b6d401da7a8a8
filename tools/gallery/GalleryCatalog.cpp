/*
 * Turns enums, the compiled-in symbol files and the theme's palette into string and variant lists
 * that QML can read.
 */
#include "GalleryCatalog.h"

#include "Icon/SymbolImage.h"
#include "Models/Enums.h"
#include "Models/TkIcon.h"
#include "Theme/ThemeTokens.h"

#include <QDir>

namespace {

template <typename E>
QStringList rawValues()
{
    QStringList names;
    for (const E value : allCases<E>())
        names << rawValue(value);
    return names;
}

}  // namespace

QStringList GalleryCatalog::icons() { return rawValues<TkIcon>(); }

// Order matters: patternBackgrounds() drops the first entry, so the plain background must stay
// first in the enum's cases.
QStringList GalleryCatalog::backgrounds() { return rawValues<AppBackground>(); }

QStringList GalleryCatalog::symbols()
{
    QStringList names;
    // Sorted by name; the last four characters, a dot and a three-letter extension, are cut off.
    for (const QString& file : QDir(QStringLiteral(":/symbols")).entryList(QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

QString GalleryCatalog::filledSymbol(const QString& icon) { return SymbolImage::drawnSymbol(icon, true); }

QVariantList GalleryCatalog::zestPalette()
{
    QVariantList colors;
    for (const QColor& color : ThemeTokens::zestPalette())
        colors << color;
    return colors;
}
