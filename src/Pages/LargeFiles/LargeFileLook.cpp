/*
 * Chooses how a large file is drawn: a symbol and a tint from its kind, and a short type tag from
 * its name, with the kind's label as fallback.
 */
#include "Pages/LargeFiles/LargeFileLook.h"

#include <QFileInfo>

namespace LargeFileLook {

QString kindSymbol(LargeFileKind kind)
{
    // Without a default, a compiler can warn about a kind that has no case; the plain file falls
    // through to the generic document.
    switch (kind) {
    case LargeFileKind::aiModel: return QStringLiteral("square.3.layers.3d");
    case LargeFileKind::movie: return QStringLiteral("film.fill");
    case LargeFileKind::diskImage: return QStringLiteral("externaldrive.fill");
    case LargeFileKind::archive: return QStringLiteral("archivebox.fill");
    case LargeFileKind::document: return QStringLiteral("doc.text.fill");
    case LargeFileKind::installer: return QStringLiteral("shippingbox.fill");
    case LargeFileKind::image: return QStringLiteral("photo.fill");
    case LargeFileKind::log: return QStringLiteral("doc.plaintext.fill");
    case LargeFileKind::audio: return QStringLiteral("waveform");
    case LargeFileKind::file: break;
    }
    return QStringLiteral("doc.fill");
}

QString fileExtension(const LargeFile& file)
{
    // suffix takes what follows the last dot, so "a.tar.gz" gives "gz". A name without one shows
    // the first three characters of its kind's label.
    const QString suffix = QFileInfo(file.name).suffix();
    return suffix.isEmpty() ? label(file.kind).left(3) : suffix;
}

bool accentTint(LargeFileKind kind)
{
    switch (kind) {
    case LargeFileKind::aiModel:
    case LargeFileKind::movie:
    case LargeFileKind::image:
    case LargeFileKind::audio: return true;
    // A newly added kind lands here without a compiler warning and stays untinted.
    default: return false;
    }
}

}  // namespace LargeFileLook
