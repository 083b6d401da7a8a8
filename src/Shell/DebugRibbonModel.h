#pragma once

#include "Shell/StoreModel.h"

// Whether the pages show their debug ribbon: while the debug-mode preference is on, following
// it at once, without a reload of the page.
class DebugRibbonModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    using StoreModel::StoreModel;

    bool shown() const { return m_shown; }

Q_SIGNALS:
    void shownChanged();

protected:
    void follow(AppState& store) override;

private:
    void update();

    bool m_shown = false;
};
