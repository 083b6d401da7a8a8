#pragma once

#include <QUrl>
#include <functional>

// Showing a file in the desktop's file manager. The item itself is never opened: opening a
// user's file with its default application could run it.
namespace FileManager {

// Opens a folder URL in the file manager (QDesktopServices::openUrl in the app).
using FolderOpener = std::function<bool(const QUrl& folder)>;

// Asks the file manager over the session bus to show `item` selected; when no file manager
// answers, opens the folder that holds it instead. False for anything but a local file URL, or
// when neither way worked.
bool reveal(const QUrl& item, const FolderOpener& openFolder);

}  // namespace FileManager
