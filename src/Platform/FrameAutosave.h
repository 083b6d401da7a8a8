#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// A window's position and size kept in the user defaults under its autosave name, and put back
// within the window's minimum size and onto a screen that still exists.
namespace FrameAutosave {

QString key(const QString& autosaveName);
// The frame saved under the name; none when nothing usable is stored.
std::optional<QRect> saved(const QString& autosaveName);
void save(const QString& autosaveName, const QRect& frame);

// Where a saved frame goes: at least `minimum` in size, no larger than its screen allows, fully
// on the screen it overlaps most, or centred on the first screen when it overlaps none.
QRect placed(const QRect& frame, const QSize& minimum, const QList<QRect>& screens);

}  // namespace FrameAutosave
