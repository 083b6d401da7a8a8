#pragma once

#include <QUrl>

namespace DesktopReveal {

// Shows `item` selected in the file manager, or opens the folder that holds it through the
// desktop's URL handler when no file manager answers. Returns at once; see FileManager::reveal.
bool reveal(const QUrl& item);

}  // namespace DesktopReveal
