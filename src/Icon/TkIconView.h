#pragma once

#include "Icon/SymbolImage.h"

// One icon of the set (`icon` is its raw value, e.g. "bolt"), plain or in its filled form.
class TkIconView : public SymbolImage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY filledChanged)
public:
    explicit TkIconView(QQuickItem* parent = nullptr) : SymbolImage(parent) {}

    QString icon() const { return m_icon; }
    void setIcon(const QString& icon);
    bool filled() const { return m_filled; }
    void setFilled(bool filled);

    // The symbol drawn for an icon's raw value; empty when it names no icon.
    static QString symbolFor(const QString& icon, bool filled);

Q_SIGNALS:
    void iconChanged();
    void filledChanged();

private:
    QString m_icon;
    bool m_filled = false;
};
