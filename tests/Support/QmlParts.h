#pragma once

#include <QMap>
#include <QSizeF>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

// Loads every file of the Brimlet module whose name matches `patterns`, each with the required
// properties `parts` lists for it, and expects each to load; the table must name exactly those
// files, so a new part cannot go untested.
void expectEveryPartLoads(QQmlEngine& engine, const QStringList& patterns, const QMap<QString, QVariantMap>& parts);

// The page `file` of the Brimlet module made over the store `appState`, laid into `window` at `size`
// and shown; null, with a failed expectation naming the error, when it does not load.
std::unique_ptr<QQuickItem> showPage(QQmlEngine& engine, QQuickWindow& window, const QString& file, QObject* appState,
                                     QSizeF size);
