#pragma once

#include "Support/QmlWarnings.h"

#include <QList>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

// Loads a piece of QML over the kit into an offscreen window and records every warning, so a
// test can fail on any of them and drive the controls with real pointer and key events.
class KitHarness {
public:
    KitHarness();
    ~KitHarness();

    // The root item of `qml` (imports QtQuick and Brimlet are added), shown in the window;
    // null (with the errors in warnings()) when it does not load.
    QQuickItem* load(const QString& qml, const QString& scheme = QStringLiteral("dark"));
    QQuickItem* find(const QString& objectName) const;
    // Turns the desktop's Reduce Motion setting on or off, as the kit reads it.
    static void setReduceMotion(bool reduce);
    // A singleton of the kit (Theme, L10n) as this engine holds it.
    QObject* singleton(const char* name);

    // Load errors and every warning Qt reported since the harness was made.
    QStringList warnings() const;
    // The same one per line, empty when there were none (readable in a failure).
    std::string warningText() const { return warnings().join(QChar(u'\n')).toStdString(); }
    QQuickWindow& window() { return *m_window; }

    void click(QQuickItem* item, std::optional<QPointF> at = {});
    void press(QQuickItem* item, std::optional<QPointF> at = {});
    void moveTo(QQuickItem* item, std::optional<QPointF> at = {});
    void release(QQuickItem* item, std::optional<QPointF> at = {});
    void key(QQuickItem* item, Qt::Key key);

private:
    QPointF scenePoint(QQuickItem* item, std::optional<QPointF> at) const;

    QmlWarnings m_messages;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<QObject> m_root;
    QStringList m_errors;
    bool m_held = false;
};
