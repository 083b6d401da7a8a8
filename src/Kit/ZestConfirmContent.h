#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the confirmation overlay asks: a title, a message, the confirm button, labelled detail
// lines and the affected locations. Every text is shown as given; the page localises it. Only
// the cancel label has a default, the catalogue's "Cancel".
class ZestConfirmContent {
    Q_GADGET
    QML_VALUE_TYPE(zestConfirmContent)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString confirmLabel MEMBER confirmLabel)
    Q_PROPERTY(QString confirmSymbol MEMBER confirmSymbol)
    Q_PROPERTY(bool destructive MEMBER destructive)
    Q_PROPERTY(QString cancelLabel MEMBER cancelLabel)
    Q_PROPERTY(QStringList paths MEMBER paths)
    Q_PROPERTY(bool listsEveryPath MEMBER listsEveryPath)
    Q_PROPERTY(bool hasDetailsBox READ hasDetailsBox)
    Q_PROPERTY(QString morePathsText READ morePathsText)
    Q_PROPERTY(QString locationsHeading READ locationsHeading)

public:
    struct DetailRow {
        QUuid id = QUuid::createUuid();
        QString label;
        QString text;
        bool operator==(const DetailRow&) const = default;
    };

    // Locations listed one per line; the rest are counted on one more line.
    static constexpr qsizetype maxShownPaths = 8;

    QString title;
    QString message;
    QString confirmLabel;
    QString confirmSymbol;
    bool destructive = false;
    QString cancelLabel = defaultCancelLabel();
    QList<DetailRow> details;
    QStringList paths;
    // Every location in a scrolling list instead of the first few and a count.
    bool listsEveryPath = false;

    bool operator==(const ZestConfirmContent&) const = default;

    static QString defaultCancelLabel();

    // A content from QML: the value itself, or a JavaScript object with the same field names
    // (`details` as a list of {label, text}). Missing fields keep their defaults.
    static ZestConfirmContent fromVariant(const QVariant& value);

    // The box holds the details and the locations; without either there is none.
    bool hasDetailsBox() const { return !details.isEmpty() || !paths.isEmpty(); }
    QStringList shownPaths() const { return listsEveryPath ? paths : paths.mid(0, maxShownPaths); }
    // "+ N more" for the locations not listed; empty when all are.
    QString morePathsText() const;
    static QString locationsHeading();
};
