/*
 * Turns a value from QML into the content of a confirmation and words the count of unlisted
 * locations. JavaScript values are unwrapped at each level where a map or list is read, since
 * nested ones may still be wrapped.
 */
#include "Kit/ZestConfirmContent.h"

#include "Models/L10n.h"

#include <QJSValue>
#include <QVariantMap>

namespace {

QVariant plain(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

ZestConfirmContent::DetailRow detailRowFrom(const QVariant& value)
{
    // A missing key gives an empty text, and each row gets a fresh id from its initialiser.
    const QVariantMap row = plain(value).toMap();
    return {.label = row.value(QStringLiteral("label")).toString(), .text = row.value(QStringLiteral("text")).toString()};
}

}  // namespace

QString ZestConfirmContent::defaultCancelLabel() { return L10n::tr("Cancel"); }

ZestConfirmContent ZestConfirmContent::fromVariant(const QVariant& value)
{
    const QVariant v = plain(value);
    if (v.metaType() == QMetaType::fromType<ZestConfirmContent>())
        return v.value<ZestConfirmContent>();
    const QVariantMap map = v.toMap();
    ZestConfirmContent content;
    // A field is written only if its key is present, so an absent cancelLabel keeps the default
    // while an empty one replaces it.
    const auto text = [&](const char* key, QString& field) {
        if (map.contains(QLatin1String(key)))
            field = map.value(QLatin1String(key)).toString();
    };
    text("title", content.title);
    text("message", content.message);
    text("confirmLabel", content.confirmLabel);
    text("confirmSymbol", content.confirmSymbol);
    text("cancelLabel", content.cancelLabel);
    // A missing key reads as false, which is also the field's default.
    content.destructive = map.value(QStringLiteral("destructive")).toBool();
    for (const QVariant& row : plain(map.value(QStringLiteral("details"))).toList())
        content.details << detailRowFrom(row);
    content.paths = plain(map.value(QStringLiteral("paths"))).toStringList();
    content.listsEveryPath = map.value(QStringLiteral("listsEveryPath")).toBool();
    return content;
}

QString ZestConfirmContent::morePathsText() const
{
    if (listsEveryPath)
        return {};
    if (paths.size() <= maxShownPaths)
        return {};
    // Counts what shownPaths leaves out: 11 paths give "+ 3 more".
    return L10n::format("+ %lld more", paths.size() - maxShownPaths);
}

QString ZestConfirmContent::locationsHeading() { return L10n::tr("Locations"); }
