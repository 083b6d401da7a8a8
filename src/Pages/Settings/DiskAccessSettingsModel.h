#pragma once

#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/SettingsStoreModel.h"

// The Disk Access tab and its explainer: whether the program can read the user's files, the way
// to grant it through the explainer, and what scans cover.
class DiskAccessSettingsModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(bool fullDiskAccess READ fullDiskAccess NOTIFY fullDiskAccessChanged)
    Q_PROPERTY(bool showExplainer READ showExplainer NOTIFY showExplainerChanged)
    // The four areas scans cover: symbol, label (the title) and detail (the subtitle).
    Q_PROPERTY(ChoiceListModel* scannedAreas READ scannedAreas CONSTANT)
    // Said beside "nothing leaves your computer" while the assistant talks to a remote provider.
    Q_PROPERTY(QString assistantNote READ assistantNote NOTIFY changed)

public:
    DiskAccessSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    bool fullDiskAccess() const { return m_fullDiskAccess; }
    bool showExplainer() const { return m_showExplainer; }
    ChoiceListModel* scannedAreas() const { return m_areas; }
    QString assistantNote() const;

    // Asks again off the main thread; the answer replaces the shown one when it is the newest.
    Q_INVOKABLE void probe();
    Q_INVOKABLE void openExplainer();
    // Closes the explainer, then opens the system's settings for the permission.
    Q_INVOKABLE void continueExplainer();
    Q_INVOKABLE void cancelExplainer();

Q_SIGNALS:
    void fullDiskAccessChanged();
    void showExplainerChanged();

protected:
    void follow(AppState& store) override;

private:
    void setShowExplainer(bool show);

    ChoiceListModel* m_areas;
    bool m_fullDiskAccess = false;
    bool m_showExplainer = false;
    quint64 m_probe = 0;  // the newest probe asked
};
