#pragma once

#include "Models/JunkCategory.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Kit/KeyedListModel.h"
#include "Pages/Cleanup/CleanupItemsModel.h"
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
    // Each property notifies with the part of the store it follows, so a tick re-reads only the
    // selection's texts and a progress step only its own.
    // The UI language, for the page's own texts to follow; every text changes with it.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // Landing and scan progress.
    Q_PROPERTY(bool showsReview READ showsReview NOTIFY scanChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(QString landingDescription READ landingDescription NOTIFY scanChanged)
    Q_PROPERTY(QString landingActionLabel READ landingActionLabel NOTIFY scanChanged)
    Q_PROPERTY(QString trailing READ trailing NOTIFY scanChanged)
    // Each list's rows also carry this model as \c cleanup, for the delegates' operations.
    // Rows \c sectionId, \c label, \c icon, \c bytes.
    Q_PROPERTY(KeyedListModel* tally READ tally CONSTANT)
    // Review.
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY reviewChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY reviewChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY scanChanged)
    // Rows \c categoryId, \c label, \c icon, \c countText, \c sizeText, \c selection ("none", "some",
    // "all"), \c focused, \c accessibleName.
    Q_PROPERTY(KeyedListModel* categories READ categories CONSTANT)
    Q_PROPERTY(QVariantMap focused READ focused NOTIFY focusedChanged)
    Q_PROPERTY(CleanupItemsModel* items READ items CONSTANT)
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionSize READ selectionSize NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool cleaning READ cleaning NOTIFY cleanChanged)
    Q_PROPERTY(QVariant cleanProgress READ cleanProgress NOTIFY cleanProgressChanged)
    Q_PROPERTY(QString cleanLabel READ cleanLabel NOTIFY cleanProgressChanged)
    Q_PROPERTY(QString freedNote READ freedNote NOTIFY cleanChanged)
    Q_PROPERTY(QString keptNote READ keptNote NOTIFY cleanChanged)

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
    CleanupItemsModel* items() { return &m_items; }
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
    // What the last clean kept back: the items judged unsafe, and those the Trash could not take.
    static QString keptText(const QList<DunlinCleanup::RefusedItem>& refused);
    // Index in `visible` of the focused category: the stored focus when visible, else the first.
    static qsizetype focusIndex(const QList<JunkCategory>& visible, const std::optional<QString>& focus);

Q_SIGNALS:
    void languageChanged();
    void scanChanged();
    void scanProgressChanged();
    void reviewChanged();
    void queryChanged();
    void focusedChanged();
    void selectionChanged();
    void cleanChanged();
    void cleanProgressChanged();

protected:
    void follow(AppState& store) override;

private:
    void refreshAll();
    void refreshReview();
    void refreshSelection();
    void refreshItemTicks();
    void refreshTally();
    QList<KeyedListModel::Row> tallyRows() const;
    QList<KeyedListModel::Row> categoryRows() const;
    void buildItemRows();
    void applyItemRows(quint64 generation, const QList<CleanupItemRow>& rows, const QSet<QString>& ticked);
    QString scanStatus() const;
    qsizetype focusedIndex() const;
    const JunkCategory* focusedVisible() const;
    std::optional<JunkCategory> visibleCategory(const QString& id) const;

    KeyedListModel m_tally;
    KeyedListModel m_categories;
    CleanupItemsModel m_items;
    quint64 m_itemsGeneration = 0;        // of the newest item list asked of a worker
    std::optional<QString> m_toggled;     // the tick the next selection change comes from
};
