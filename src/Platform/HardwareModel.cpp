#include "Platform/HardwareModel.h"

#include <QFile>

namespace {

// Both are a line of text; anything longer is not a model name.
constexpr qint64 kMaxBytes = 4096;

}  // namespace

namespace HardwareModel {

QString name()
{
    return fromFiles({QStringLiteral("/sys/devices/virtual/dmi/id/product_name"), QStringLiteral("/proc/device-tree/model")});
}

QString fromFiles(const QStringList& files)
{
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray text = file.read(kMaxBytes);
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0)
            text.truncate(nul);
        const QString model = QString::fromUtf8(text).trimmed();
        if (!model.isEmpty())
            return model;
    }
    return QStringLiteral("unknown");
}

}  // namespace HardwareModel
