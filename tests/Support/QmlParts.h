#pragma once

#include <QMap>
#include <QStringList>
#include <QVariantMap>

class QQmlEngine;

// Loads every file of the Brimlet module whose name matches `patterns`, each with the required
// properties `parts` lists for it, and expects each to load; the table must name exactly those
// files, so a new part cannot go untested.
void expectEveryPartLoads(QQmlEngine& engine, const QStringList& patterns, const QMap<QString, QVariantMap>& parts);
