#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The vector symbols the program draws, by system-symbol name (resources/symbols.tsv lists them
// and the build puts their SVGs under :/symbols/). Symbols are monochrome: drawn in one colour,
// with the weight as the stroke width of outline symbols.
namespace SymbolCatalogue {

QString resourcePath(const QString& name);
bool contains(const QString& name);

// Stroke width in the symbols' 24-unit grid for a font weight (100...900; 400 is the designed 2).
double strokeWidth(int weight);

// The SVG of a symbol with its stroke width set for the weight; empty for an unknown name.
QByteArray svg(const QString& name, int weight);

// The symbol drawn in `color`, centred in an image of `pixels`; a null image for an unknown name.
QImage render(const QString& name, QSize pixels, int weight, const QColor& color);

}  // namespace SymbolCatalogue
