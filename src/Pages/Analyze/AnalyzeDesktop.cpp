#include "Pages/Analyze/AnalyzeDesktop.h"

#include "Platform/FileManager.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

AnalyzeDesktop AnalyzeDesktop::live()
{
    return {
        .reveal =
            [](const QString& path) {
                FileManager::reveal(QUrl::fromLocalFile(path), [](const QUrl& folder) { return QDesktopServices::openUrl(folder); });
            },
        .copyText =
            [](const QString& text) {
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->clear();
                clipboard->setText(text);
            },
    };
}
