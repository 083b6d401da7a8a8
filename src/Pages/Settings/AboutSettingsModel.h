#pragma once

#include "Pages/Settings/SettingsStoreModel.h"

#include <chrono>

// The About tab: the version, and the diagnostics copy, the data folder and the privacy policy.
class AboutSettingsModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    // True from a diagnostics copy until 1.6 s after it.
    Q_PROPERTY(bool diagnosticsCopied READ diagnosticsCopied NOTIFY diagnosticsCopiedChanged)
    // Said beside "nothing ever leaves your device" while the assistant talks to a remote provider.
    Q_PROPERTY(QString assistantNote READ assistantNote NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds copiedFor{1600};

    AboutSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    QString versionText() const;
    bool diagnosticsCopied() const { return m_copied; }
    QString assistantNote() const;

    // Builds the report and puts it on the clipboard with a toast; each press copies its own.
    // Leaving the page does not stop it.
    Q_INVOKABLE void copyDiagnostics();
    // Shows the data folder, which holds the log, in the file manager.
    Q_INVOKABLE void revealLogFolder();
    // Opens the privacy policy in the browser; nothing when the build names no valid address.
    Q_INVOKABLE void openPrivacyPolicy();

Q_SIGNALS:
    void diagnosticsCopiedChanged();

protected:
    void follow(AppState& store) override;

private:
    void setCopied(bool copied);

    bool m_copied = false;
};
