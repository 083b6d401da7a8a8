#pragma once

#include "MenuBar/MenuBarModel.h"
#include "State/JunkStoreFixture.h"

#include <QAbstractItemModelTester>
#include <memory>

// A store over fake services and fake time, and the panel's model over it, both row models
// watched by the model tester throughout.
class PanelFixture : public JunkStoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<AppState> store;
    std::unique_ptr<MenuBarModel> panel;

    // A finished scan with these results.
    void scanWith(const QList<JunkCategory>& results);
    // Four preselected items of two system sections and two held-back developer items.
    QList<JunkCategory> mixedResults() const;
    // The store's clean of what the panel sent, finished with everything moved but `refused`.
    void finishPanelClean(const QSet<QString>& refused = {});
    QStringList rowIds() const;
    QStringList selectedIds() const;

private:
    std::unique_ptr<QAbstractItemModelTester> m_rowsTester;
    std::unique_ptr<QAbstractItemModelTester> m_tabsTester;
};

QString idOf(const JunkItem& item);
