/*
 * Supplies the version, a privacy note and three actions whose effects go through the shared
 * dependencies. Building the report and finding the folder finish in continuations that capture
 * copies of what they need, so they do not rely on the model still existing. Opening the policy
 * happens directly, once its address has passed a check.
 */
#include "Pages/Settings/AboutSettingsModel.h"

#include "Models/L10n.h"
#include "Pages/Settings/SettingsTexts.h"
#include "Platform/BuildInfo.h"
#include "Services/AI/AIService.h"
#include "Services/AppLog.h"
#include "Services/Persistence.h"
#include "State/AppState.h"

AboutSettingsModel::AboutSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : SettingsStoreModel(std::move(dependencies), parent)
{
}

void AboutSettingsModel::follow(AppState& store)
{
    // The note is computed from the assistant's preferences on each read, so a change there must
    // make bindings read it again.
    connect(store.aiService(), &AIService::prefsChanged, this, &SettingsStoreModel::changed);
}

QString AboutSettingsModel::versionText() const { return L10n::format("Version %@", BuildInfo::appVersion()); }

QString AboutSettingsModel::assistantNote() const
{
    return store() ? SettingsTexts::assistantPrivacyNote(store()->aiService()->prefs()) : QString();
}

void AboutSettingsModel::copyDiagnostics()
{
    const auto deps = sharedDeps();
    QPointer<AppState> state(store());
    QPointer<AboutSettingsModel> self(this);
    deps->buildDiagnostics().then([deps, state, self](const QString& report) {
        deps->copyText(report);
        // Only the copied mark needs the model. The clipboard is written before this check, and
        // the toast depends on the app state alone.
        if (self) {
            self->setCopied(true);
            deps->timers->schedule(copiedFor, [self] {
                if (self)
                    self->setCopied(false);
            });
        }
        if (state)
            state->toast(L10n::tr("Diagnostics copied"), QStringLiteral("checkmark.circle.fill"));
    });
}

void AboutSettingsModel::revealLogFolder()
{
    // Finding the folder may create it: not on the main thread.
    const auto reveal = deps().revealFolder;
    runAsync(deps().executor, {}, [](std::stop_token) { return Persistence::directory(); }).then([reveal](const QString& folder) {
        reveal(folder);
    });
}

void AboutSettingsModel::openPrivacyPolicy()
{
    // The address comes from the build: only a web page is opened, never a file or a script.
    const QUrl& address = deps().privacyPolicy;
    const QString scheme = address.scheme();
    // A file URL fails on its scheme, and https followed by nothing but a path fails on its empty
    // host.
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        AppLog::warn(QStringLiteral("settings"),
                     QStringLiteral("privacy policy not opened: not a web address (scheme \"%1\")").arg(scheme));
        return;
    }
    deps().openUrl(address);
}

void AboutSettingsModel::setCopied(bool copied)
{
    if (copied == m_copied)
        return;
    m_copied = copied;
    Q_EMIT diagnosticsCopiedChanged();
}
