#pragma once

#include <QUrl>
#include <functional>

// Showing a file in the desktop's file manager. The item itself is never opened: opening a
// user's file with its default application could run it.
namespace FileManager {

// Opens a folder URL in the file manager (QDesktopServices::openUrl in the app).
using FolderOpener = std::function<bool(const QUrl& folder)>;

// Asks the file manager over the session bus to show `item` selected, and returns at once: the
// answer comes on the calling thread's event loop. When the file manager refuses or does not
// answer in time, or there is no session bus, `openFolder` opens the folder that holds the item.
// False for anything but a local file URL, and when there is no bus and opening the folder
// failed; true when the request is on its way.
bool reveal(const QUrl& item, FolderOpener openFolder);

}  // namespace FileManager
