/*
 * Walks Qt Quick's visual tree depth first through childItems() and maps items to scene
 * coordinates.
 */
#include "Support/VisualTree.h"

#include <QQuickItem>

QQuickItem* findInVisualTree(QQuickItem* under, const QString& name)
{
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        // A child's whole subtree is searched before its next sibling, so the first match need not
        // be the shallowest.
        if (QQuickItem* found = findInVisualTree(child, name))
            return found;
    }
    return nullptr;
}

QList<QQuickItem*> visualTree(QQuickItem* root)
{
    QList<QQuickItem*> items{root};
    for (QQuickItem* child : root->childItems())
        items << visualTree(child);
    return items;
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
