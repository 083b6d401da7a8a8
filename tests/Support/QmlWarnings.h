#pragma once

#include <QStringList>

// Collects every warning Qt reports while it lives (QML warnings arrive through the message
// handler), so a test can require that loading a component gave none.
class QmlWarnings {
public:
    QmlWarnings();
    ~QmlWarnings();
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;

    QStringList messages() const;
};
