#pragma once

#include <QString>
#include <QtGlobal>

// One mounted volume, made when a page asks and never stored; identified by its mount path.
struct MountedVolume {
    QString mountPath;
    QString name;
    QString filesystem;  // the volume's format in words
    qint64 totalBytes = 0;
    qint64 availableBytes = 0;
    bool isRemovable = false;
    bool isInternal = true;
    qint64 reservedBytes = 0;  // free blocks kept for root, counted neither as used nor as available

    bool operator==(const MountedVolume&) const = default;
};
