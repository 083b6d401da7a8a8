/*
 * Defines the icon set and the table that pairs each enumerator with its symbol name. Code
 * elsewhere can use short enumerator names while the strings carry the drawn and stored form. The
 * two lists have to be kept in step by hand.
 */
#pragma once

#include "Models/EnumCoding.h"

// The program's icons. The raw value is the system-symbol name that draws the icon and is its
// stored form.
enum class TkIcon {
    // A new icon needs an enumerator here, a row in the table below and a larger array size there.
    appWindow, archive, arrowDownCircle, arrowUp, check, chevronRight, code, clipboard, cloud, copy,
    eye, fileText, fileVideo, folder, gauge, globe, hardDrive, image, layers, list, mail, mapPin,
    moon, packageX, panels, play, rotate, search, settings, shield, sparkles, staroflifeFill, sun,
    trash, tray, xmark, zap,
};

// Changing a string here changes both the symbol drawn and the stored value, so data saved under
// the old string no longer matches. Renaming an enumerator leaves stored data alone.
template <>
struct EnumNames<TkIcon> {
    // The size must equal the number of rows. Too many rows fail to compile, but too few compile
    // silently and leave trailing entries of appWindow with a null name.
    static constexpr std::array<std::pair<TkIcon, const char*>, 37> table{{
        {TkIcon::appWindow, "macwindow"},
        {TkIcon::archive, "archivebox"},
        {TkIcon::arrowDownCircle, "arrow.down.circle"},
        {TkIcon::arrowUp, "arrow.up"},
        {TkIcon::check, "checkmark"},
        {TkIcon::chevronRight, "chevron.right"},
        {TkIcon::code, "chevron.left.forwardslash.chevron.right"},
        {TkIcon::clipboard, "clipboard"},
        {TkIcon::cloud, "cloud"},
        {TkIcon::copy, "doc.on.doc"},
        {TkIcon::eye, "eye"},
        {TkIcon::fileText, "doc.text"},
        {TkIcon::fileVideo, "film"},
        {TkIcon::folder, "folder"},
        {TkIcon::gauge, "gauge"},
        {TkIcon::globe, "globe"},
        {TkIcon::hardDrive, "externaldrive"},
        {TkIcon::image, "photo"},
        {TkIcon::layers, "square.3.layers.3d"},
        {TkIcon::list, "list.bullet"},
        {TkIcon::mail, "envelope"},
        {TkIcon::mapPin, "mappin"},
        {TkIcon::moon, "moon"},
        {TkIcon::packageX, "shippingbox"},
        {TkIcon::panels, "square.grid.2x2"},
        {TkIcon::play, "play"},
        {TkIcon::rotate, "arrow.counterclockwise"},
        {TkIcon::search, "magnifyingglass"},
        {TkIcon::settings, "gearshape"},
        {TkIcon::shield, "checkmark.shield"},
        {TkIcon::sparkles, "sparkles"},
        {TkIcon::staroflifeFill, "staroflife.fill"},
        {TkIcon::sun, "sun.max"},
        {TkIcon::trash, "trash"},
        {TkIcon::tray, "tray"},
        {TkIcon::xmark, "xmark"},
        {TkIcon::zap, "bolt"},
    }};
};
