#include "Kit/AppIconDecoder.h"

#include <QImageReader>

namespace {

// Far above any real icon file.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

int largerSide(const QSize& size) { return std::max(size.width(), size.height()); }

// The index of the best-sized picture in a file of several.
int bestImage(QImageReader& reader, int edge)
{
    int best = 0;
    int bestSide = -1;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            break;
        const int side = largerSide(reader.size());
        const bool bigEnough = side >= edge;
        const bool bestBigEnough = bestSide >= edge;
        if (bestSide < 0 || (bigEnough && (!bestBigEnough || side < bestSide)) || (!bigEnough && !bestBigEnough && side > bestSide)) {
            best = index;
            bestSide = side;
        }
    }
    return best;
}

}  // namespace

namespace AppIconDecoder {

QImage decode(const QString& file, int edge)
{
    QImageReader reader(file);
    if (!reader.device() || reader.device()->size() > kMaxFileBytes)
        return {};
    const int index = reader.imageCount() > 1 ? bestImage(reader, edge) : 0;
    QImageReader chosen(file);
    if (index > 0)
        chosen.jumpToImage(index);
    const QSize size = chosen.size();
    // Vector pictures are drawn at the edge itself rather than scaled up afterwards.
    if (size.isValid() && chosen.format() == "svg")
        chosen.setScaledSize(size.scaled(edge, edge, Qt::KeepAspectRatio));
    QImage image = chosen.read();
    if (image.isNull())
        return {};
    if (largerSide(image.size()) > edge)
        image = image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace AppIconDecoder
