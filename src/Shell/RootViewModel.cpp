/*
 * Passes the store's appearance to the view and turns notifications and URLs into calls on the
 * store. In-process notifications enter at onNotification(), which acts on the store itself or
 * hands a URL to route(), the same entry the view can call. With no store, the appearance falls
 * back to fixed defaults and commands are dropped, not queued. The corruption notice goes past the
 * store and reads its flag from Defaults.
 */
#include "Shell/RootViewModel.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Platform/NotificationCenter.h"
#include "Services/Persistence.h"
#include "State/AppState.h"
#include "Shell/UrlRouter.h"

RootViewModel::RootViewModel(QObject* parent) : StoreModel(parent)
{
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, &RootViewModel::onNotification);
    // Attaching a store can change the appearance at once, from the defaults to the store's
    // values, without any of the store's own signals.
    connect(this, &StoreModel::appStateChanged, this, &RootViewModel::appearanceChanged);
}

void RootViewModel::follow(AppState& state)
{
    connect(&state, &AppState::themeChanged, this, &RootViewModel::appearanceChanged);
    connect(&state, &AppState::accentChanged, this, &RootViewModel::appearanceChanged);
    connect(&state, &AppState::customAccentHexChanged, this, &RootViewModel::appearanceChanged);
}

QString RootViewModel::theme() const { return rawValue(store() ? store()->theme() : AppTheme::system); }

QString RootViewModel::accentPalette() const
{
    return rawValue(store() ? store()->accent() : AccentPalette::zest);
}

uint RootViewModel::customAccentHex() const { return store() ? store()->customAccentHex() : 0xFF66AA; }

void RootViewModel::route(const QUrl& url)
{
    const auto command = UrlRouter::command(url);
    if (!store() || !command)
        return;
    // The page of a command is read only for showPage; startScan carries nothing else.
    switch (command->kind) {
    case UrlRouter::Command::Kind::startScan: store()->startScan(); break;
    case UrlRouter::Command::Kind::showPage: store()->setPage(command->page); break;
    }
}

void RootViewModel::onNotification(const QString& name, const QVariant& object)
{
    if (!store())
        return;
    // A URL notification counts only if its object holds exactly a QUrl. The type is checked first
    // because QVariant::toUrl() would also convert a string.
    if (name == NotificationName::runQuickSweep)
        store()->startScan();
    else if (name == NotificationName::openSettings)
        store()->setPage(Page::settings);
    else if (name == NotificationName::handleURL && object.metaType() == QMetaType::fromType<QUrl>())
        route(object.toUrl());
}

bool RootViewModel::takeCorruptionNotice()
{
    const auto defaults = Defaults::standard();
    // The early return leaves Defaults untouched when there is nothing to report.
    if (!defaults->boolValue(Persistence::corruptedFlag))
        return false;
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
