/*
 * Connects the root of the UI to the store: it passes on the appearance settings, turns URLs and
 * posted notifications into store calls, and supplies the texts of the cache notice. The store is
 * set from outside and may be null; the getters then return defaults, and requests are dropped
 * rather than queued.
 */
#include "RootViewModel.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Platform/NotificationCenter.h"
#include "Services/Persistence.h"
#include "State/AppState.h"
#include "UI/StoreCalls.h"
#include "UI/UrlRouter.h"

RootViewModel::RootViewModel(QObject* parent) : QObject(parent)
{
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, &RootViewModel::onNotification);
}

QObject* RootViewModel::appStateObject() const { return m_state; }

void RootViewModel::setAppState(QObject* state)
{
    // An object of another type casts to null and so detaches the current store, just as null
    // does.
    auto* store = qobject_cast<AppState*>(state);
    if (store == m_state)
        return;
    // Without this the former store would go on triggering appearanceChanged.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = store;
    if (m_state) {
        connect(m_state, &AppState::themeChanged, this, &RootViewModel::appearanceChanged);
        connect(m_state, &AppState::accentChanged, this, &RootViewModel::appearanceChanged);
        connect(m_state, &AppState::customAccentHexChanged, this, &RootViewModel::appearanceChanged);
    }
    Q_EMIT appStateChanged();
    // The appearance getters now read from another store or from the defaults, so their bindings
    // must be read again.
    Q_EMIT appearanceChanged();
}

// The defaults without a store match the initial values in Theme, so attaching no store leaves the
// look unchanged.
QString RootViewModel::theme() const { return rawValue(m_state ? m_state->theme() : AppTheme::system); }

QString RootViewModel::accentPalette() const
{
    return rawValue(m_state ? m_state->accent() : AccentPalette::zest);
}

uint RootViewModel::customAccentHex() const { return m_state ? m_state->customAccentHex() : 0xFF66AA; }

void RootViewModel::route(const QUrl& url)
{
    const auto command = UrlRouter::command(url);
    if (!m_state || !command)
        return;
    switch (command->kind) {
    case UrlRouter::Command::Kind::startScan: StoreCalls::startScan(*m_state); break;
    case UrlRouter::Command::Kind::showPage: m_state->setPage(command->page); break;
    }
}

void RootViewModel::onNotification(const QString& name, const QVariant& object)
{
    if (!m_state)
        return;
    // A sweep request and the startScan URL end in the same store call.
    if (name == NotificationName::runQuickSweep)
        StoreCalls::startScan(*m_state);
    else if (name == NotificationName::openSettings)
        m_state->setPage(Page::settings);
    else if (name == NotificationName::handleURL && object.metaType() == QMetaType::fromType<QUrl>())
        route(object.toUrl());
}

bool RootViewModel::takeCorruptionNotice()
{
    const auto defaults = Defaults::standard();
    if (!defaults->boolValue(Persistence::corruptedFlag))
        return false;
    // Reading the flag uses it up, so the notice is reported once and a second call returns false
    // until the flag is set again.
    defaults->remove(Persistence::corruptedFlag);
    return true;
}

QString RootViewModel::noticeTitle() const { return L10n::tr(QStringLiteral("Local cache reset")); }

QString RootViewModel::noticeMessage() const
{
    return L10n::tr(QStringLiteral("A cached scan or file list was unreadable and has been discarded. Your files "
                                   "aren't affected \u2014 Brimlet will rescan on demand."));
}

QString RootViewModel::noticeButton() const { return L10n::tr(QStringLiteral("OK")); }
