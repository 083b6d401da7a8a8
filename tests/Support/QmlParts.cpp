/*
 * Loads QML files from the program's resources, either each on its own to prove that it loads, or
 * one page placed in a window for a test to drive.
 */
#include "Support/QmlParts.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

void expectEveryPartLoads(QQmlEngine& engine, const QStringList& patterns, const QMap<QString, QVariantMap>& parts)
{
    QStringList files = QDir(QStringLiteral(":/qt/qml/Brimlet")).entryList(patterns);
    // QMap gives its keys in ascending order, so the file names must be sorted to compare equal.
    files.sort();
    // A mismatch does not stop the loop; a file without an entry is then made with no initial
    // properties.
    EXPECT_EQ(files, QStringList(parts.keys()));
    for (const QString& file : files) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(parts.value(file)));
        EXPECT_TRUE(object) << qPrintable(file) << ": " << qPrintable(component.errorString());
    }
}

std::unique_ptr<QQuickItem> showPage(QQmlEngine& engine, QQuickWindow& window, const QString& file, QObject* appState,
                                     QSizeF size)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(appState)}})));
    EXPECT_TRUE(page) << qPrintable(file) << ": " << qPrintable(component.errorString());
    if (!page)
        return nullptr;
    // This sets only the visual parent. The returned pointer owns the page, so the caller must
    // keep it while the window shows it.
    page->setParentItem(window.contentItem());
    page->setSize(size);
    window.resize(size.toSize());
    window.show();
    return page;
}
