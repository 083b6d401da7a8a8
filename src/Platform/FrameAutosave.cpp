/*
 * Stores window rectangles as JSON objects and fits a stored one to the screens present now. save
 * and saved share the key and the four member names, so a change to one needs the same change in
 * the other. placed works on plain rectangles without touching the store; it settles the size
 * before the position, because the clamping needs the final size.
 */
#include "FrameAutosave.h"

#include "Platform/Defaults.h"

#include <algorithm>

namespace FrameAutosave {
namespace {

// Gives a pointer into `screens`, so the list must outlive it, or null when no screen shares area
// with the frame. On equal areas the earlier screen wins.
const QRect* screenFor(const QRect& frame, const QList<QRect>& screens)
{
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect overlap = screen.intersected(frame);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    return best;
}

// Keeps [start, start + length) inside [low, low + room) where it fits, else starts at low.
int clampStart(int start, int length, int low, int room)
{
    return length >= room ? low : std::clamp(start, low, low + room - length);
}

}  // namespace

QString key(const QString& autosaveName) { return QStringLiteral("frame:") + autosaveName; }

std::optional<QRect> saved(const QString& autosaveName)
{
    const auto value = Defaults::standard()->value(key(autosaveName));
    if (!value || !value->is_object())
        return std::nullopt;
    const auto number = [&](const char* name) -> std::optional<int> {
        const auto it = value->find(name);
        if (it == value->end() || !it->is_number_integer())
            return std::nullopt;
        // Bounding the numbers keeps QRect's int sums, such as x + width, from overflowing: a
        // stored 5000000000 becomes 100000.
        return static_cast<int>(std::clamp<qint64>(it->get<qint64>(), -100000, 100000));
    };
    const auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return QRect(*x, *y, *width, *height);
}

void save(const QString& autosaveName, const QRect& frame)
{
    Defaults::standard()->set(key(autosaveName), nlohmann::json{{"x", frame.x()},
                                                                 {"y", frame.y()},
                                                                 {"width", frame.width()},
                                                                 {"height", frame.height()}});
}

QRect placed(const QRect& frame, const QSize& minimum, const QList<QRect>& screens)
{
    QSize size = frame.size().expandedTo(minimum);
    if (screens.isEmpty())
        return {frame.topLeft(), size};
    const QRect* overlapping = screenFor(frame, screens);
    const QRect screen = overlapping ? *overlapping : screens.first();
    // The minimum comes last and so wins over the screen: a minimum of 800 × 600 on a 640 × 480
    // screen stays 800 × 600.
    size = size.boundedTo(screen.size()).expandedTo(minimum);
    QPoint origin = frame.topLeft();
    if (!overlapping)
        origin = screen.center() - QPoint(size.width() / 2, size.height() / 2);
    // On a screen spanning 0 to 1920, a frame 800 wide at 1500 moves to 1120.
    return {QPoint(clampStart(origin.x(), size.width(), screen.x(), screen.width()),
                   clampStart(origin.y(), size.height(), screen.y(), screen.height())),
            size};
}

}  // namespace FrameAutosave
