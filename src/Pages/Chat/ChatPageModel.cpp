/*
 * Ties the chat page to the store's conversation and AI service: the signals connected in follow
 * rebuild the keyed row models and emit changed for the bindings. Sending, stopping and menu
 * choices go straight to those objects. Trashing goes in steps: proposalRequest or bulkRequest
 * builds a request, confirmContent words it for the dialog, confirm settles it and moves the files
 * in the background, and finishTrash reports on the main thread. With no store, the conversation's
 * readers give empty values and its actions do nothing.
 */
#include "Pages/Chat/ChatPageModel.h"

#include "Async/Executor.h"
#include "Desktop/DesktopReveal.h"
#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Pages/Chat/ChatInspectorModel.h"
#include "Pages/Chat/ChatModelMenu.h"
#include "Pages/Chat/ChatRenderGroups.h"
#include "Pages/Chat/ToolActivityGroup.h"
#include "Services/AI/AIProviders.h"
#include "Services/AI/AIService.h"
#include "State/AIChatState.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace {

// The tools case leaves the switch and shares the final return, which also gives the function a
// value for a kind outside the enum.
QString kindName(ChatRenderGroup::Kind kind)
{
    switch (kind) {
    case ChatRenderGroup::Kind::user: return QStringLiteral("user");
    case ChatRenderGroup::Kind::assistant: return QStringLiteral("assistant");
    case ChatRenderGroup::Kind::tools: break;
    }
    return QStringLiteral("tools");
}

}  // namespace

// The role names must match the order of the values in refreshGroups and refreshMenu. The
// streaming blocks are a child of this model, so they are deleted with it.
ChatPageModel::ChatPageModel(QObject* parent)
    : StoreModel(parent)
    , m_groups({"kind", "text", "streaming", "group"}, {"chat", this})
    , m_modelChoices({"modelId", "current"}, {"chat", this})
    , m_providerChoices({"providerId", "name"}, {"chat", this})
    , m_streamingBlocks(new MarkdownBlockList(this))
{
    m_streamingBlocks->setStreaming(true);
}

// Signals announce only later changes, so each derived model is also filled once here from what
// the store already holds. Qt calls slots in the order they were connected, which the pairs below
// rely on where a model must be up to date before changed makes the bindings read it.
void ChatPageModel::follow(AppState& store)
{
    connect(&store, &AppState::prefsChanged, this, &ChatPageModel::changed);
    // The tool rows' labels follow the UI language.
    connect(&store, &AppState::prefsChanged, this, &ChatPageModel::refreshGroups);
    AIChatState* conversation = store.aiChat();
    const auto followBuffer = [this, conversation] {
        m_streamingBlocks->followText(conversation->streamingBuffer(), conversation->streamingRevision());
    };
    // Connected ahead of the changed connection for the same signal, so the blocks have taken in
    // the new text when the page reads its properties again.
    connect(conversation, &AIChatState::streamingBufferChanged, m_streamingBlocks, followBuffer);
    followBuffer();
    connect(store.aiService(), &AIService::prefsChanged, this, &ChatPageModel::changed);
    connect(store.aiService(), &AIService::prefsChanged, this, &ChatPageModel::refreshMenu);
    for (const auto signal : {&AIChatState::streamingBufferChanged, &AIChatState::isStreamingChanged,
                              &AIChatState::lastErrorChanged, &AIChatState::suspectsNoToolSupportChanged})
        connect(conversation, signal, this, &ChatPageModel::changed);
    // One lambda fixes the order: the groups are rebuilt first, then the page is told.
    connect(conversation, &AIChatState::timelineChanged, this, [this] {
        refreshGroups();
        Q_EMIT changed();
    });
    // The path lists come before changed, so a new proposal's card finds its list when it is read.
    connect(conversation->proposals(), &AIProposalStore::itemsChanged, this, &ChatPageModel::refreshProposalPaths);
    connect(conversation->proposals(), &AIProposalStore::itemsChanged, this, &ChatPageModel::changed);
    refreshProposalPaths();
    refreshGroups();
    refreshMenu();
    Q_EMIT changed();
}

AIChatState* ChatPageModel::chat() const { return store() ? store()->aiChat() : nullptr; }
AIService* ChatPageModel::service() const { return store() ? store()->aiService() : nullptr; }

QString ChatPageModel::language() const { return store() ? store()->language() : L10n::language(); }
bool ChatPageModel::configured() const { return service() && service()->isConfigured(); }

// A conversation counts as empty only when nothing at all would show: a pending proposal or a turn
// that has started without text yet is enough to make it non-empty. No store counts as empty.
bool ChatPageModel::isEmpty() const
{
    const AIChatState* c = chat();
    return !c || (c->timeline().isEmpty() && c->streamingBuffer().isEmpty() && !c->isStreaming() &&
                  c->proposals()->items().isEmpty());
}

bool ChatPageModel::streaming() const { return chat() && chat()->isStreaming(); }
QString ChatPageModel::streamingText() const { return chat() ? chat()->streamingBuffer().toString() : QString(); }

// The bubble shows while there is buffered text. It also shows before the first text of a running
// turn, unless the timeline already ends with assistant text, which would leave an empty bubble
// under a finished answer.
bool ChatPageModel::showsStreamingBubble() const
{
    const AIChatState* c = chat();
    return c && (!c->streamingBuffer().isEmpty() ||
                 (c->isStreaming() && !ChatRenderGroups::endsWithAssistantText(c->timeline())));
}

bool ChatPageModel::hasError() const { return chat() && chat()->hasLastError(); }
QString ChatPageModel::errorText() const { return chat() ? chat()->lastErrorText() : QString(); }
bool ChatPageModel::showsToolWarning() const { return chat() && chat()->suspectsNoToolSupport() && !chat()->isStreaming(); }

QString ChatPageModel::provider() const
{
    const auto id = service() ? service()->prefs().providerID : std::nullopt;
    return id ? rawValue(*id) : QString();
}

QString ChatPageModel::currentModel() const { return service() ? ChatModelMenu::currentModel(*service()) : QString(); }

// Rebuilds both menus together, because choosing a provider changes the models on offer and also
// which providers count as the others. With no service both are emptied.
void ChatPageModel::refreshMenu()
{
    QList<KeyedListModel::Row> models;
    QList<KeyedListModel::Row> providers;
    if (service()) {
        const QString current = ChatModelMenu::currentModel(*service());
        for (const QString& option : ChatModelMenu::modelOptions(*service()))
            models.append({option, {option, option == current}});
        for (const AIProviderID id : ChatModelMenu::otherReadyProviders(*service()))
            providers.append({rawValue(id), {rawValue(id), AIProviders::displayName(id)}});
    }
    m_modelChoices.setRows(models);
    m_providerChoices.setRows(providers);
}

AIProposalStore* ChatPageModel::proposals() const { return chat() ? chat()->proposals() : nullptr; }
QAbstractListModel* ChatPageModel::proposalList() const { return proposals(); }
int ChatPageModel::proposalCount() const { return chat() ? int(chat()->proposals()->items().size()) : 0; }
int ChatPageModel::timelineCount() const { return chat() ? chat()->timelineCount() : 0; }

bool ChatPageModel::canSend(const QString& draft, bool streaming) { return !streaming && !draft.trimmed().isEmpty(); }
bool ChatPageModel::canSend(const QString& draft) const { return canSend(draft, streaming()); }

// While a reply streams, the same action stops it and the draft is not sent. True means the draft
// was handed to the conversation; false tells the caller that it was not. The draft goes on
// untrimmed, since trimming serves only the blank check.
bool ChatPageModel::sendCurrent(const QString& draft)
{
    if (!chat())
        return false;
    if (streaming()) {
        chat()->cancel();
        return false;
    }
    if (!canSend(draft))
        return false;
    chat()->send(draft);
    return true;
}

void ChatPageModel::stop()
{
    if (chat())
        chat()->cancel();
}

void ChatPageModel::newChat()
{
    if (chat())
        chat()->reset();
}

void ChatPageModel::selectModel(const QString& model)
{
    AIService* s = service();
    if (!s || !s->prefs().providerID)
        return;
    // The check above is what allows providerID to be dereferenced here. The model is stored under
    // its provider, so switching providers leaves each one's choice alone.
    s->modifyPrefs([&model](AIPreferences& prefs) { prefs.models[*prefs.providerID] = model; });
}

// A string that names no known provider converts to no value and is ignored.
void ChatPageModel::selectProvider(const QString& provider)
{
    const auto id = enumFromRaw<AIProviderID>(provider);
    if (service() && id)
        service()->modifyPrefs([id](AIPreferences& prefs) { prefs.providerID = *id; });
}

void ChatPageModel::openSettings()
{
    if (store())
        store()->setPage(Page::settings);
}

bool ChatPageModel::reveal(const QString& path) const
{
    return DesktopReveal::reveal(QUrl::fromLocalFile(path));
}

void ChatPageModel::dismissProposal(const QString& id)
{
    if (proposals())
        proposals()->remove(QUuid::fromString(id));
}

// Gives an invalid QVariant when the proposal is no longer pending or is not of the trash kind.
// settle relies on that to tell whether a request may still go ahead.
QVariant ChatPageModel::proposalRequest(const QString& id) const
{
    if (!proposals())
        return {};
    for (const AIProposal& proposal : proposals()->items())
        if (proposal.id == QUuid::fromString(id) && proposal.kind == AIProposal::Kind::trash)
            return QVariantMap{{"kind", "proposal"}, {"proposalId", id}, {"paths", proposal.paths}};
    return {};
}

// The paths and their total size are copied now, so later changes to the selection do not alter
// what the dialog asks about. The fresh id lets settle accept this request once, while asking
// again for the same files makes a new one. Nothing selected gives an invalid QVariant.
QVariant ChatPageModel::bulkRequest(ChatInspectorModel* inspector) const
{
    if (!inspector)
        return {};
    QStringList paths;
    qint64 bytes = 0;
    for (const FileMention& mention : inspector->selectedMentions()) {
        paths.append(mention.path);
        bytes += mention.sizeBytes;
    }
    if (paths.isEmpty())
        return {};
    return QVariantMap{{"kind", "bulk"}, {"id", QUuid::createUuid().toString()}, {"paths", paths}, {"bytes", bytes}};
}

ZestConfirmContent ChatPageModel::confirmContent(const QVariant& request) const
{
    const QVariantMap map = request.toMap();
    const QStringList paths = map.value("paths").toStringList();
    const qint64 count = paths.size();
    ZestConfirmContent content;
    // The bulk text can give a size because bulkRequest summed it; a proposal's request carries
    // paths alone. A kind other than "bulk" gets the proposal's wording.
    if (map.value("kind") == QStringLiteral("bulk")) {
        content.title = L10n::formatPlural(QStringLiteral("Move %lld files to Trash?"), count, count);
        content.message = L10n::formatPlural(QStringLiteral("This will move %1$lld files (%2$@) to the Trash. You can restore them from there."),
                                             count, count, Formatters::bytes(map.value("bytes").toLongLong(), 1));
    } else {
        content.title = L10n::formatPlural(QStringLiteral("Move %lld suggested items to Trash?"), count, count);
        content.message = L10n::tr("These paths were suggested by the assistant, not verified by a scan. Protected files (source, .git, credentials, databases) and your personal folders are always kept.");
    }
    content.confirmLabel = L10n::tr("Move to Trash");
    content.confirmSymbol = QStringLiteral("trash");
    content.destructive = true;
    content.paths = paths;
    content.listsEveryPath = true;
    return content;
}

// The request is settled on the calling thread before any work starts, so a second confirmation of
// it finds no paths and returns. The move then runs on the executor and its result is posted back
// to the main thread.
void ChatPageModel::confirm(const QVariant& request)
{
    if (!store())
        return;
    const QStringList paths = settle(request.toMap());
    if (paths.isEmpty())
        return;
    // The page may be gone before the move ends. The move still completes, but its result is
    // dropped, as self is tested on the main thread, where the page lives. The lambdas hold the
    // executor by shared pointer, so it outlasts the store if need be.
    QPointer<ChatPageModel> self(this);
    std::shared_ptr<Executor> executor = store()->executor();
    executor->runInBackground([self, executor, paths] {
        ChatTrash::Result result = ChatTrash::moveAll(paths);
        executor->postToMain([self, result = std::move(result), requested = int(paths.size())] {
            if (self)
                self->finishTrash(result, requested);
        });
    });
}

// The paths a request may still move, once: a proposal's come from its pending card, which goes.
QStringList ChatPageModel::settle(const QVariantMap& request)
{
    if (request.value("kind") == QStringLiteral("bulk")) {
        const QString id = request.value("id").toString();
        // A request with no id could not be told from a repeat, so it is refused as well.
        if (id.isEmpty() || m_settledRequests.contains(id))
            return {};
        m_settledRequests.insert(id);
        return request.value("paths").toStringList();
    }
    // The proposal is looked up again instead of taking the request's own paths, so one dismissed
    // while the dialog was open moves nothing.
    const QVariant pending = proposalRequest(request.value("proposalId").toString());
    if (!pending.isValid())
        return {};
    // The card goes before the move starts, which is what makes a proposal usable once. The paths
    // survive because pending holds its own copy of them.
    dismissProposal(request.value("proposalId").toString());
    return pending.toMap().value("paths").toStringList();
}

// A path already recorded is not added twice, and trashedPathsChanged is emitted once for the
// whole batch, or not at all if nothing new was moved. trashFinished is emitted in each case, so a
// listener also learns of a move where everything was kept. One kept item is enough for the
// warning symbol.
void ChatPageModel::finishTrash(const ChatTrash::Result& result, int requested)
{
    bool added = false;
    for (const QString& path : result.trashed)
        if (!m_trashedPaths.contains(path)) {
            m_trashedPaths.append(path);
            added = true;
        }
    if (added)
        Q_EMIT trashedPathsChanged();
    if (store())
        store()->toast(ChatTrash::toastText(result, requested), result.keptCount() > 0 ? QStringLiteral("exclamationmark.triangle.fill")
                                                                                   : QStringLiteral("trash"));
    Q_EMIT trashFinished(result);
}

// Tool groups are reused by id, so a view bound to one keeps its object while its activities grow.
// With old ids a, b and new ids b, c, b is taken over, c is created, and a is left in m_toolGroups
// to be deleted.
void ChatPageModel::refreshGroups()
{
    const QList<ChatRenderGroup> groups = chat() ? ChatRenderGroups::of(chat()->timeline()) : QList<ChatRenderGroup>{};
    QHash<QString, ToolActivityGroup*> kept;
    QList<KeyedListModel::Row> rows;
    for (const ChatRenderGroup& group : groups) {
        ToolActivityGroup* tools = nullptr;
        if (group.kind == ChatRenderGroup::Kind::tools) {
            tools = m_toolGroups.take(group.id);
            if (!tools)
                tools = new ToolActivityGroup(this);
            tools->setActivities(group.tools);
            kept.insert(group.id, tools);
        }
        // Text groups carry a null group pointer. The streaming value is false here, as these rows
        // come from the timeline and the text still arriving is held in m_streamingBlocks.
        rows.append({group.id, {kindName(group.kind), group.text, false, QVariant::fromValue(tools)}});
    }
    // The new rows have to be set before the leftover groups are released, so that the model no
    // longer points to them.
    m_groups.setRows(rows);
    for (ToolActivityGroup* gone : std::as_const(m_toolGroups))
        gone->deleteLater();  // a delegate may still hold it until the row has left
    m_toolGroups = kept;
}

// Works like refreshGroups, with one path list per proposal id: a list is kept while its proposal
// is pending and released afterwards. Without proposals every list goes.
void ChatPageModel::refreshProposalPaths()
{
    constexpr qsizetype shown = 30;  // the card says how many more there are
    QHash<QUuid, KeyedListModel*> kept;
    for (const AIProposal& proposal : proposals() ? proposals()->items() : QList<AIProposal>{}) {
        KeyedListModel* rows = m_proposalPaths.take(proposal.id);
        if (!rows)
            rows = new KeyedListModel({"path", "name", "folder"}, {"chat", this}, this);
        QList<KeyedListModel::Row> paths;
        QSet<QString> listed;  // a key is one row
        for (const QString& path : proposal.paths.mid(0, shown)) {
            if (listed.contains(path))
                continue;
            listed.insert(path);
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            // "/a/b.txt" splits into "b.txt" and "/a". With no slash the index is -1: mid(0) gives
            // the whole path as the name, and the clamp gives an empty folder, where left(-1)
            // would return the whole string.
            paths.append({path, {path, path.mid(slash + 1), path.left(std::max<qsizetype>(slash, 0))}});
        }
        rows->setRows(paths);
        kept.insert(proposal.id, rows);
    }
    for (KeyedListModel* gone : std::as_const(m_proposalPaths))
        gone->deleteLater();  // a card may still hold it until its row has left
    m_proposalPaths = kept;
}
