#pragma once

#include <QString>
#include <functional>

// What the Storage Atlas page reaches of the desktop besides the store, so tests can hand it
// recorders. `live()` gives the real ones: the file manager over its bus interface (or the folder
// that holds the item, opened as a folder), and the clipboard. Nothing here opens a user's file.
struct AnalyzeDesktop {
    std::function<void(const QString& path)> reveal;
    std::function<void(const QString& text)> copyText;  // replaces whatever the clipboard held
    // The label of the volume that holds "/", or an empty text; it reads the disk, so the page
    // calls it on the store's executor.
    std::function<QString()> rootLabel;

    static AnalyzeDesktop live();
};
