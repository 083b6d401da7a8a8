#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QQuickItem;

// The first item below `under` with that object name, searched through the visual tree: the items a
// Repeater, a ListView or a Loader makes are not all QObject children of the view that shows them.
QQuickItem* findInVisualTree(QQuickItem* under, const QString& name);

// `root` and every item below it, parents before their children.
QList<QQuickItem*> visualTree(QQuickItem* root);

// Where `item` lies in its window, in scene coordinates.
QRectF sceneRect(const QQuickItem* item);
