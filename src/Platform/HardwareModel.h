#pragma once

#include <QString>
#include <QStringList>

// The computer's model name for the diagnostics: the firmware's product name, or the device
// tree's model on boards without one.
namespace HardwareModel {

QString name();
// The first of `files` that reads a non-empty text, cut at its first NUL and trimmed;
// "unknown" when none does.
QString fromFiles(const QStringList& files);

}  // namespace HardwareModel
