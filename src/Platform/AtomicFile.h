#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/types.h>

// Replaces a file whole or not at all. The bytes go to a temporary file beside it, are written to
// the last one, flushed to the disk, and only then renamed over the old file; whatever fails on
// the way (a full disk, a read-only folder) leaves the old file as it was and removes the
// temporary one. QSaveFile is not used: it buffers, and its commit() succeeds after a failed flush.
namespace AtomicFile {

// True when `path` now holds `bytes`. The file gets `mode`, or without one the mode of the file it
// replaces (a user's file keeps what the user gave it), 0600 for a new one. A failure is logged
// with the file and the reason, once per file until one of its saves works again, so a store that
// saves at every change does not flood the log while the disk stays full.
bool write(const QString& path, QByteArrayView bytes, std::optional<mode_t> mode = std::nullopt);

}  // namespace AtomicFile
