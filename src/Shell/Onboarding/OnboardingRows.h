#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <functional>

// A short fixed list whose texts come from the string catalogue. `retranslate()` builds the rows
// again in the current UI language and tells the view only of the rows and roles that changed.
class OnboardingRows : public QAbstractListModel {
    Q_OBJECT

public:
    // One list of values per row, in the order of the roles.
    using Build = std::function<QList<QVariantList>()>;

    OnboardingRows(QList<QByteArray> roles, Build build, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void retranslate();

private:
    QList<QByteArray> m_roles;
    Build m_build;
    QList<QVariantList> m_rows;
};
