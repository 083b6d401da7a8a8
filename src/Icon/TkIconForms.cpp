/*
 * Maps an icon to its symbol name; a case listed here needs a matching ".fill" resource, or
 * SymbolCatalogue::render() returns a null image.
 */
#include "Icon/TkIconForms.h"

QString filledSymbol(TkIcon icon)
{
    switch (icon) {
    case TkIcon::cloud:
    case TkIcon::copy:
    case TkIcon::eye:
    case TkIcon::folder:
    case TkIcon::mail:
    case TkIcon::panels:
    case TkIcon::play:
    case TkIcon::settings:
    case TkIcon::shield:
    case TkIcon::trash:
        return rawValue(icon) + QStringLiteral(".fill");
    default:
        return rawValue(icon);
    }
}
