#pragma once

#include "Formatters/Formatters.h"
#include "Kit/ZestConfirmContent.h"
#include "Pages/Chat/ChatInspectorModel.h"
#include "Pages/Chat/ChatTrash.h"
#include "Pages/Chat/MarkdownBlockList.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <qqmlintegration.h>

class AIChatState;
class AIProposalStore;
class AIService;
class ToolActivityGroup;

// The assistant page's view of the store: the transcript's render groups, the composer's send
// rule, the model menu, and the confirmed moves to the Trash with what became of each path. The
// conversation lives in the store; the page's own state (trashed marks) lives as long as this.
class ChatPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool configured READ configured NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool streaming READ streaming NOTIFY changed)
    // The rows of the reply streaming in, fed here so its text never passes through a view.
    Q_PROPERTY(MarkdownBlockList* streamingBlocks READ streamingBlocks CONSTANT)
    Q_PROPERTY(bool showsStreamingBubble READ showsStreamingBubble NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showsToolWarning READ showsToolWarning NOTIFY changed)
    Q_PROPERTY(QString provider READ provider NOTIFY changed)
    Q_PROPERTY(QString currentModel READ currentModel NOTIFY changed)
    // The model menu: roles modelId and current, one row per model of the provider; roles
    // providerId and name, one row per other provider that is ready. Both carry chat, this model.
    Q_PROPERTY(KeyedListModel* modelChoices READ modelChoices CONSTANT)
    Q_PROPERTY(KeyedListModel* providerChoices READ providerChoices CONSTANT)
    // Roles: kind ("user", "assistant", "tools"), text, streaming, group; and chat, this model.
    Q_PROPERTY(KeyedListModel* groups READ groups CONSTANT)
    // Roles proposalId, kind, reason, paths, totalBytes, createdAt.
    Q_PROPERTY(QAbstractListModel* proposals READ proposalList NOTIFY changed)
    Q_PROPERTY(int proposalCount READ proposalCount NOTIFY changed)
    Q_PROPERTY(int timelineCount READ timelineCount NOTIFY changed)
    Q_PROPERTY(QStringList trashedPaths READ trashedPaths NOTIFY trashedPathsChanged)

public:
    explicit ChatPageModel(QObject* parent = nullptr);

    QString language() const;
    bool configured() const;
    bool isEmpty() const;
    bool streaming() const;
    // The reply streaming in, joined in one string: no view binds it (see streamingBlocks).
    QString streamingText() const;
    MarkdownBlockList* streamingBlocks() const { return m_streamingBlocks; }
    bool showsStreamingBubble() const;
    bool hasError() const;
    QString errorText() const;
    bool showsToolWarning() const;
    QString provider() const;
    QString currentModel() const;
    KeyedListModel* modelChoices() { return &m_modelChoices; }
    KeyedListModel* providerChoices() { return &m_providerChoices; }
    KeyedListModel* groups() { return &m_groups; }
    AIProposalStore* proposals() const;
    QAbstractListModel* proposalList() const;
    int proposalCount() const;
    int timelineCount() const;
    QStringList trashedPaths() const { return m_trashedPaths; }

    // The composer: a draft is sent when it holds more than white space and no reply streams.
    Q_INVOKABLE bool canSend(const QString& draft) const;
    // Stops a streaming reply, else sends the draft as it stands; true when the draft was sent
    // (the composer then empties its field).
    Q_INVOKABLE bool sendCurrent(const QString& draft);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void newChat();

    // The menu's rows again, as it opens: a key stored meanwhile readies a provider.
    Q_INVOKABLE void refreshMenu();
    Q_INVOKABLE void selectModel(const QString& model);
    Q_INVOKABLE void selectProvider(const QString& provider);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE bool reveal(const QString& path) const;
    Q_INVOKABLE QString bytesText(double bytes) const { return Formatters::bytes(qint64(bytes), 1); }

    Q_INVOKABLE void dismissProposal(const QString& id);
    // The paths a proposal's card lists, the first 30, keyed by path: roles path, name (the last
    // component) and folder (what is before it); and chat, this model. Null for an unknown id.
    Q_INVOKABLE KeyedListModel* proposalPaths(const QString& id) const { return m_proposalPaths.value(QUuid::fromString(id)); }
    // A pending move of a trash proposal's paths, or null when there is none by that id.
    Q_INVOKABLE QVariant proposalRequest(const QString& id) const;
    // A pending move of the inspector's selection not yet trashed, or null when nothing is left
    // to move: then "Move to Trash" does nothing.
    Q_INVOKABLE QVariant bulkRequest(ChatInspectorModel* inspector) const;
    Q_INVOKABLE ZestConfirmContent confirmContent(const QVariant& request) const;
    // Removes a confirmed proposal at once, moves the paths off the GUI thread, then marks what
    // moved and says in one toast what was kept and why. A request is acted on once: one whose
    // proposal is gone (confirmed or dismissed) or whose selection was already moved does nothing.
    Q_INVOKABLE void confirm(const QVariant& request);

    static bool canSend(const QString& draft, bool streaming);

Q_SIGNALS:
    void changed();
    void trashedPathsChanged();
    // A confirmed move has finished (tests wait for it).
    void trashFinished(const ChatTrash::Result& result);

protected:
    void follow(AppState& store) override;

private:
    AIChatState* chat() const;
    AIService* service() const;
    void refreshGroups();
    void refreshProposalPaths();
    void finishTrash(const ChatTrash::Result& result, int requested);
    QStringList settle(const QVariantMap& request);

    KeyedListModel m_groups;
    KeyedListModel m_modelChoices;
    KeyedListModel m_providerChoices;
    QHash<QString, ToolActivityGroup*> m_toolGroups;
    QHash<QUuid, KeyedListModel*> m_proposalPaths;
    QStringList m_trashedPaths;
    MarkdownBlockList* m_streamingBlocks;
    QSet<QString> m_settledRequests;  // the ids of the selections already moved
};
