/*
 * Gives FileManager::reveal the desktop's URL handler as its way to open a folder.
 */
#include "Desktop/DesktopReveal.h"

#include "Platform/FileManager.h"

#include <QDesktopServices>

namespace DesktopReveal {

bool reveal(const QUrl& item)
{
    return FileManager::reveal(item, [](const QUrl& folder) { return QDesktopServices::openUrl(folder); });
}

}  // namespace DesktopReveal
