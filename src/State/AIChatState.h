#pragma once

#include "Async/Executor.h"
#include "Services/AI/AIChatMessage.h"
#include "Services/AI/AIProposalStore.h"
#include "Services/AI/ChunkedText.h"
#include "State/AITimelineEntry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class AIService;
class AIStream;
struct AIStreamEvent;
namespace LLM {
struct Error;
}

// The assistant's one conversation: the transcript, the answer still streaming in, the busy flag,
// the last error and the hint that the model seems not to use tools. It runs one turn at a time
// against the tools and lives in memory only. Main thread.
class AIChatState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
    Q_PROPERTY(QString lastErrorText READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool hasLastError READ hasLastError NOTIFY lastErrorChanged)
    Q_PROPERTY(bool suspectsNoToolSupport READ suspectsNoToolSupport NOTIFY suspectsNoToolSupportChanged)
    Q_PROPERTY(bool hasTrailingAssistantText READ hasTrailingAssistantText NOTIFY timelineChanged)
    Q_PROPERTY(int timelineCount READ timelineCount NOTIFY timelineChanged)
    Q_PROPERTY(AIProposalStore* proposals READ proposals CONSTANT)
public:
    // `executor` carries the tools' hops to the main thread; none: the application's event loop.
    explicit AIChatState(AIService* service, QObject* parent = nullptr, std::shared_ptr<Executor> executor = nullptr);
    ~AIChatState() override;

    static const QString& systemText();

    const QList<AITimelineEntry>& timeline() const { return m_timeline; }
    int timelineCount() const { return int(m_timeline.size()); }
    // The answer streaming in. Views take it through the page's model, which hands its pieces on;
    // no view property holds it, since a string of all of it would copy it whole.
    const ChunkedText& streamingBuffer() const { return m_streamingBuffer; }
    // Changes when the buffer is emptied; between changes the buffer only grows at its end.
    quint64 streamingRevision() const { return m_streamingRevision; }
    bool isStreaming() const { return m_isStreaming; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    bool hasLastError() const { return m_lastError.has_value(); }
    bool suspectsNoToolSupport() const { return m_suspectsNoToolSupport; }
    AIProposalStore* proposals() const { return m_proposals; }
    AIService* service() const { return m_service; }

    // The user and assistant texts of the transcript, as the model is sent them.
    QList<AIChatMessage> chatMessages() const;
    bool hasTrailingAssistantText() const;

    Q_INVOKABLE void send(const QString& text);
    Q_INVOKABLE void cancel();
    // "New chat": stops any turn and empties the conversation and its proposals.
    Q_INVOKABLE void reset();

    static QString summariseArrayOutput(const QJsonArray& items);
    static QString summariseObjectOutput(const QJsonObject& object);

Q_SIGNALS:
    // Fine-grained changes of the timeline, each followed by timelineChanged().
    void entryAppended(int index);
    void entryChanged(int index);
    void timelineReset();
    void timelineChanged();
    void streamingBufferChanged();
    void isStreamingChanged();
    void lastErrorChanged();
    void suspectsNoToolSupportChanged();

private:
    void runTurn(quint64 turn);
    void handle(const AIStreamEvent& event);
    void endTurn(const std::optional<QString>& error);
    void normalEnding();
    void closeRunningRows();
    void commitStreamingBuffer();
    void commitText(const QString& text);
    void joined(const QString& text);
    void whenJoined(std::function<void()> work);
    void markToolDone(const QString& name, const QJsonValue& output);
    void append(AITimelineEntry entry);
    void replace(qsizetype index, AITimelineEntry entry);
    void clearStreamingBuffer();
    void appendStreaming(const QString& text);
    void setStreaming(bool streaming);
    void setLastError(const std::optional<QString>& error);
    void setSuspectsNoToolSupport(bool suspects);
    void stopTurn();

    AIService* m_service;
    std::shared_ptr<Executor> m_executor;
    AIProposalStore* m_proposals;
    QList<AITimelineEntry> m_timeline;
    ChunkedText m_streamingBuffer;
    quint64 m_streamingRevision = 0;
    QTimer m_pendingNotice;  // streamingBufferChanged for the text appended meanwhile
    bool m_isStreaming = false;
    std::optional<QString> m_lastError;
    bool m_suspectsNoToolSupport = false;

    std::unique_ptr<AIStream> m_stream;
    std::stop_source m_turnStop;  // of the running turn
    quint64 m_turn = 0;        // the running turn; 0: none
    quint64 m_lastTurn = 0;    // the last turn handed out
    quint64 m_generation = 0;  // of the conversation: "New chat" starts a new one
    int m_toolCalls = 0;       // in the running turn
    qsizetype m_turnStart = 0; // the first timeline row of the running turn
    bool m_joining = false;    // a long reply is being joined on a worker
    std::deque<std::function<void()>> m_afterJoin;
};
