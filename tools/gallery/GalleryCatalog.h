#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the gallery lists: the icon set and every symbol of the catalogue.
class GalleryCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    Q_PROPERTY(QStringList symbols READ symbols CONSTANT)
    Q_PROPERTY(QStringList backgrounds READ backgrounds CONSTANT)
    // The backgrounds with a pattern: all but the plain one.
    Q_PROPERTY(QStringList patternBackgrounds READ patternBackgrounds CONSTANT)
    Q_PROPERTY(QVariantList zestPalette READ zestPalette CONSTANT)
public:
    using QObject::QObject;

    static QStringList icons();
    static QStringList symbols();
    static QStringList backgrounds();
    static QStringList patternBackgrounds() { return backgrounds().mid(1); }
    static QVariantList zestPalette();
    Q_INVOKABLE static QString filledSymbol(const QString& icon);
};
