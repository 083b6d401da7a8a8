#pragma once

#include <QString>
#include <QStringView>

// How the cleanup code compares texts: canonically equivalent texts (a precomposed and a
// decomposed accent) are equal, and the order is that of Unicode scalar values, not a locale's.
namespace TextOrder {

// The composed form under which texts are compared; compute it once when comparing often.
QString canonical(const QString& text);

// Code point by code point; UTF-16 order differs from it above the surrogate range.
int compareCodePoints(QStringView a, QStringView b);

// For a standard path, a text whose plain order (QString's <) is the order of paths component by
// component, each in code-point order, a folder directly before everything inside it: "/" is
// written below every other character and the surrogates above U+E000..U+FFFF.
QString pathSortKey(const QString& path);

bool less(const QString& a, const QString& b);
bool same(const QString& a, const QString& b);

}  // namespace TextOrder
