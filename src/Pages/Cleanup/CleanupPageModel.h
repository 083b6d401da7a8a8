#pragma once

#include "Models/JunkCategory.h"
#include "Shell/KeyedListModel.h"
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

// The junk cleanup page's view of the store: the texts it draws and the lists it shows (the live
// tally, the categories and the focused category's items), brought up to date on every change of
// the store, and the store operations its controls call. It owns no data.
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
    // Each list's rows also carry this model as \c cleanup, for the delegates' operations.
    // Rows \c sectionId, \c label, \c icon, \c bytes.
    Q_PROPERTY(KeyedListModel* tally READ tally CONSTANT)
    // Review.
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY changed)
    // Rows \c categoryId, \c label, \c icon, \c countText, \c sizeText, \c selection ("none", "some",
    // "all"), \c focused, \c accessibleName.
    Q_PROPERTY(KeyedListModel* categories READ categories CONSTANT)
    Q_PROPERTY(QVariantMap focused READ focused NOTIFY changed)
    // Rows \c path, \c name, \c displayPath, \c sizeText, \c selected, \c accessibleName,
    // \c accessibleValue.
    Q_PROPERTY(KeyedListModel* items READ items CONSTANT)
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
    KeyedListModel* tally() { return &m_tally; }

    QString headerTitle() const;
    QString headerSubtitle() const;
    QString query() const;
    void setQuery(const QString& query);
    QString rescanLabel() const;
    KeyedListModel* categories() { return &m_categories; }
    QVariantMap focused() const;
    KeyedListModel* items() { return &m_items; }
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
    void refreshLists();
    QList<KeyedListModel::Row> tallyRows() const;
    QList<KeyedListModel::Row> categoryRows() const;
    QList<KeyedListModel::Row> itemRows() const;
    std::optional<JunkCategory> focusedVisible() const;
    std::optional<JunkCategory> visibleCategory(const QString& id) const;

    KeyedListModel m_tally;
    KeyedListModel m_categories;
    KeyedListModel m_items;
};
