#pragma once

#include <QImage>

// Pixels that a drawing covers at all (not fully transparent).
inline int coveredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}
