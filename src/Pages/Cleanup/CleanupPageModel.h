#pragma once

#include "Models/JunkCategory.h"
#include "Shell/StoreModel.h"
#include "Kit/ZestConfirmContent.h"

#include <QUuid>
#include <QVariant>
#include <optional>
#include <qqmlintegration.h>

// A pending request to clean: the selection as it was when "Clean Up" was pressed, so later
// selection changes leave it alone. Held by the page as an opaque value.
struct CleanupConfirmRequest {
    QUuid id = QUuid::createUuid();
    QList<JunkItem> items;
    bool operator==(const CleanupConfirmRequest& other) const { return id == other.id; }
};
Q_DECLARE_METATYPE(CleanupConfirmRequest)

// The junk cleanup page's view of the store: the texts and rows it draws, recomputed from the
// store's lists on every change, and the store operations its controls call. It owns no data.
class CleanupPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    // The UI language, for the page's own texts to follow.
    Q_PROPERTY(QString language READ language NOTIFY changed)
    // Landing and scan progress.
    Q_PROPERTY(bool showsReview READ showsReview NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY changed)
    Q_PROPERTY(QString landingDescription READ landingDescription NOTIFY changed)
    Q_PROPERTY(QString landingActionLabel READ landingActionLabel NOTIFY changed)
    Q_PROPERTY(QString trailing READ trailing NOTIFY changed)
    Q_PROPERTY(QVariantList tally READ tally NOTIFY changed)
    // Review.
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QVariantMap focused READ focused NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY changed)
    Q_PROPERTY(QString selectionSize READ selectionSize NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(bool cleaning READ cleaning NOTIFY changed)
    Q_PROPERTY(QVariant cleanProgress READ cleanProgress NOTIFY changed)
    Q_PROPERTY(QString cleanLabel READ cleanLabel NOTIFY changed)
    Q_PROPERTY(QString freedNote READ freedNote NOTIFY changed)
    Q_PROPERTY(QString keptNote READ keptNote NOTIFY changed)

public:
    explicit CleanupPageModel(QObject* parent = nullptr);

    QString language() const;
    bool showsReview() const;
    bool scanning() const;
    double scanProgress() const;
    QString landingDescription() const;
    QString landingActionLabel() const;
    QString trailing() const;
    QVariantList tally() const;

    QString headerTitle() const;
    QString headerSubtitle() const;
    QString query() const;
    void setQuery(const QString& query);
    QString rescanLabel() const;
    QVariantList categories() const;
    QVariantMap focused() const;
    QVariantList items() const;
    QString selectionTitle() const;
    QString selectionSize() const;
    bool hasSelection() const;
    bool cleaning() const;
    QVariant cleanProgress() const;
    QString cleanLabel() const;
    QString freedNote() const;
    QString keptNote() const;

    // A size as the page writes every size: decimal units, one digit.
    Q_INVOKABLE static QString sizeText(double bytes);

    Q_INVOKABLE void startScan();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void focusCategory(const QString& id);
    Q_INVOKABLE void toggleCategory(const QString& id);
    Q_INVOKABLE void toggleItem(const QString& path);
    Q_INVOKABLE void protectLocation(const QString& path);
    Q_INVOKABLE bool reveal(const QString& path) const;
    Q_INVOKABLE void copyPath(const QString& path) const;
    // A new request with the store's current selection; the confirmation overlay shows it.
    Q_INVOKABLE QVariant makeRequest() const;
    Q_INVOKABLE ZestConfirmContent confirmContent(const QVariant& request) const;
    // Cleans exactly the request's items.
    Q_INVOKABLE void confirm(const QVariant& request);

    // The rules behind the texts, without a store.
    static QString actionLabel(bool scanning, const QString& status, const QString& idle);
    static QString cleanButtonLabel(bool cleaning, double progress);
    static QString selectionText(qsizetype count);
    static QString freedText(qint64 lastFreed);
    static QString keptText(qsizetype refused);
    // Index in `visible` of the focused category: the stored focus when visible, else the first.
    static qsizetype focusIndex(const QList<JunkCategory>& visible, const std::optional<QString>& focus);

Q_SIGNALS:
    void changed();

protected:
    void follow(AppState& store) override;

private:
    std::optional<JunkCategory> focusedVisible() const;
    std::optional<JunkCategory> visibleCategory(const QString& id) const;
};
