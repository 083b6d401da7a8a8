#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

// Reading the ".trashinfo" file that the freedesktop.org Trash keeps beside each trashed item.
namespace TrashInfo {

// The item's DeletionDate: "yyyy-MM-ddThh:mm:ss" in local time, in the "[Trash Info]" group.
// Nothing when the text has no such group or key, or its date is not exactly of that form.
std::optional<QDateTime> deletionDate(const QByteArray& infoText);

// Reads "<name>.trashinfo" from the info folder open at `infoFolder`; nothing when it is
// missing, not a regular file or implausibly large.
std::optional<QByteArray> read(int infoFolder, const QByteArray& name);

}  // namespace TrashInfo
