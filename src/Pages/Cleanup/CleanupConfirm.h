#pragma once

#include "Models/JunkItem.h"
#include "Kit/ZestConfirmContent.h"

#include <QList>

// What the confirmation overlay shows before junk items go to the Trash. Pure: every call builds
// the content anew from the items given, in the current UI language.
namespace CleanupConfirm {

ZestConfirmContent content(const QList<JunkItem>& items);

}  // namespace CleanupConfirm
