#pragma once

#include <QImage>
#include <QString>

// Turns an icon file (the bundle icon form, PNG, SVG or any form Qt's image plugins read) into one
// picture of at most `edge` pixels a side, aspect kept. Of a file that holds several sizes, the
// smallest that is at least `edge`, else the largest. A null image when the file does not decode.
namespace AppIconDecoder {

QImage decode(const QString& file, int edge);

}  // namespace AppIconDecoder
