#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <functional>

// A short fixed list whose texts come from the string catalogue. `retranslate()` builds the rows
// again in the current UI language and tells the view only of the rows and roles that changed.
// A shared role, the same object in every row, hands delegates the flow they read and drive.
class OnboardingRows : public QAbstractListModel {
    Q_OBJECT

public:
    // One list of values per row, in the order of the roles.
    using Build = std::function<QList<QVariantList>()>;

    struct Shared {
        QByteArray role;
        QObject* object;
    };

    OnboardingRows(QList<QByteArray> roles, Build build, Shared shared, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void retranslate();

private:
    QList<QByteArray> m_roles;
    Build m_build;
    Shared m_shared;
    QList<QVariantList> m_rows;
};
