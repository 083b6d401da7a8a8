/*
 * Supplies the desktop actions as replaceable functions, with live() binding them to the real file
 * reveal, clipboard and volume label.
 */
#include "Pages/Analyze/AnalyzeDesktop.h"

#include "Desktop/DesktopReveal.h"
#include "Services/DiskService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

AnalyzeDesktop AnalyzeDesktop::live()
{
    // fromLocalFile keeps characters such as # as part of the path.
    return {
        .reveal = [](const QString& path) { DesktopReveal::reveal(QUrl::fromLocalFile(path)); },
        .copyText =
            [](const QString& text) {
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->clear();
                clipboard->setText(text);
            },
        .rootLabel = [] { return DiskService::rootVolumeLabel(); },
    };
}
