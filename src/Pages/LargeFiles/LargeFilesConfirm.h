#pragma once

#include "Kit/ZestConfirmContent.h"
#include "Models/LargeFile.h"

#include <QList>
#include <QMetaType>
#include <QUuid>
#include <optional>

// A batch of files waiting in the confirmation overlay, fixed when it was asked for.
struct LargeFilesTrashRequest {
    QUuid id = QUuid::createUuid();
    QList<LargeFile> files;
    bool operator==(const LargeFilesTrashRequest& other) const { return id == other.id; }
};
Q_DECLARE_METATYPE(LargeFilesTrashRequest)

// What the page asks before files go to the Trash. Pure, in the current UI language.
namespace LargeFilesConfirm {

// The one way a request is made: AI models never go to the Trash from this page, whichever
// control asked, so they are left out here; nothing when no file remains.
std::optional<LargeFilesTrashRequest> request(const QList<LargeFile>& files);

ZestConfirmContent content(const QList<LargeFile>& files);
// One line per kind, "Movie — 2 items, 3.1 GB", the largest total first.
QString batchBreakdown(const QList<LargeFile>& files);

}  // namespace LargeFilesConfirm
