#pragma once

#include "Models/Enums.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qqmlintegration.h>

// The store as the window shell, the page switch and the sidebar see it: the current page and
// its slide direction, the scan flag, the rail's buttons, the page views, and file drops. The
// rail's page buttons are a list with the roles page (raw value), label and symbol, keyed by page.
class ShellModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool slideFromBottom READ slideFromBottom NOTIFY pageChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(QString background READ background NOTIFY backgroundChanged)
    Q_PROPERTY(KeyedListModel* navItems READ navItems CONSTANT)
    Q_PROPERTY(QVariantMap settingsItem READ settingsItem NOTIFY textsChanged)
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY textsChanged)
    Q_PROPERTY(QString dropHeading READ dropHeading NOTIFY textsChanged)
    Q_PROPERTY(QString dropLine READ dropLine NOTIFY textsChanged)

public:
    explicit ShellModel(QObject* parent = nullptr);

    QString page() const;  // the Page raw value
    void setPage(const QString& raw);
    bool slideFromBottom() const;
    bool scanning() const;
    QString background() const;

    KeyedListModel* navItems() { return &m_navItems; }
    QVariantMap settingsItem() const;
    QString windowTitle() const;
    QString dropHeading() const;
    QString dropLine() const;


    // Whether a drag carries something the window takes: a file URL first.
    Q_INVOKABLE static bool carriesFiles(const QList<QUrl>& urls);
    // Only the first item counts: a folder opens in Storage Atlas, a file in the preview
    // (never in its default application). False when nothing was dropped.
    Q_INVOKABLE bool handleDrop(const QList<QUrl>& urls);

Q_SIGNALS:
    void pageChanged();
    void scanningChanged();
    void backgroundChanged();
    void textsChanged();

protected:
    void follow(AppState& store) override;

private:
    void refreshNavItems();
    void openFolder(const QString& path);

    KeyedListModel m_navItems;
};
