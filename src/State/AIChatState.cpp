/*
 * Runs a conversation turn from the user's text to the finished transcript. send() adds the user's
 * row and queues runTurn(), which opens the stream; text gathers in a buffer and becomes a
 * timeline row when a tool is called or the turn ends. Two counters drop late work: m_turn for
 * events of a turn that is over, m_generation for joins and proposals from before a reset. Since a
 * long reply is joined on a worker, steps that depend on its row must go through whenJoined() to
 * keep their order.
 */
#include "State/AIChatState.h"

#include "Async/QtExecutor.h"
#include "Formatters/Formatters.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"
#include "Models/Overloaded.h"
#include "Services/AI/AIService.h"
#include "Services/AI/AITools.h"
#include "State/AIToolContext.h"

#include <QPointer>
#include <algorithm>

namespace {

constexpr qsizetype kJoinedHere = 1 << 20;  // characters: a copy of a millisecond or two

}  // namespace

AIChatState::AIChatState(AIService* service, QObject* parent, std::shared_ptr<Executor> executor)
    : QObject(parent)
    , m_service(service)
    , m_executor(executor ? std::move(executor) : std::make_shared<QtExecutor>())
    , m_proposals(new AIProposalStore(this))
{
    m_pendingNotice.setSingleShot(true);
    m_pendingNotice.setTimerType(Qt::PreciseTimer);
    connect(&m_pendingNotice, &QTimer::timeout, this, &AIChatState::streamingBufferChanged);
}

// Defined here because the header only forward-declares AIStream, and destroying its unique_ptr
// needs the full type.
AIChatState::~AIChatState() = default;

// Tool rows are left out, so the model sees earlier turns as plain text. runTurn() calls this
// after send() has added the new question, which is therefore the last message.
QList<AIChatMessage> AIChatState::chatMessages() const
{
    QList<AIChatMessage> messages;
    for (const AITimelineEntry& entry : m_timeline) {
        if (entry.isUser())
            messages.append({QUuid::createUuid(), AIChatMessage::Role::user, entry.text()});
        else if (entry.isAssistant())
            messages.append({QUuid::createUuid(), AIChatMessage::Role::assistant, entry.text()});
    }
    return messages;
}

bool AIChatState::hasTrailingAssistantText() const
{
    return !m_timeline.isEmpty() && m_timeline.last().isAssistant();
}

void AIChatState::send(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_isStreaming)
        return;
    setLastError(std::nullopt);
    append({AITimelineEntry::User{QUuid::createUuid(), trimmed}});
    // Set before the turn is queued, so a second send() is refused even if runTurn() has not
    // started yet.
    setStreaming(true);
    clearStreamingBuffer();
    // Turn numbers are not reused. If turn 5 is cancelled before it starts and the next send()
    // hands out 6, the queued call for 5 finds a mismatch and returns.
    const quint64 turn = ++m_lastTurn;
    m_turn = turn;
    m_toolCalls = 0;
    // Taken after the user's row is added: with 4 rows before it, that row is number 4 and the
    // turn's own rows start at 5.
    m_turnStart = m_timeline.size();
    QMetaObject::invokeMethod(this, [this, turn] { runTurn(turn); }, Qt::QueuedConnection);
}

void AIChatState::runTurn(quint64 turn)
{
    if (m_turn != turn)
        return;  // cancelled or reset before it started
    // A proposal that lands after "New chat" belongs to a conversation that is gone.
    const quint64 generation = m_generation;
    const QPointer<AIChatState> self(this);
    const AITools::ProposalSink sink = [self, generation](const AIProposal& proposal) {
        if (self && self->m_generation == generation)
            self->m_proposals->append(proposal);
    };
    // A stop source cannot be rearmed once stopped, so each turn gets a fresh one; tools of an
    // earlier turn keep their own stopped token.
    m_turnStop = std::stop_source();
    const LLM::ToolSet tools = AITools::makeSet(sink, {m_executor, &AIToolContext::shared(), m_turnStop.get_token()});
    AIStream::Handlers handlers{
        [this, turn](const AIStreamEvent& event) {
            // The turn is compared inside the deferred work, not before it, because the turn may
            // end while the event waits for a join.
            whenJoined([this, turn, event] {
                if (m_turn == turn)
                    handle(event);
            });
        },
        [this, turn](const std::optional<LLM::Error>& error) {
            // The work may run after this handler has returned, so it keeps the description's
            // text, not the reference.
            whenJoined([this, turn, error = error ? std::optional(error->description()) : std::nullopt] {
                if (m_turn == turn)
                    endTurn(error);
            });
        },
    };
    // A stream that fails to open ends the turn as a later error would, which also clears the busy
    // flag.
    try {
        m_stream = m_service->stream(systemText(), chatMessages(), tools, std::move(handlers));
    } catch (const AIServiceError& error) {
        endTurn(error.description());
    } catch (const std::exception& error) {
        endTurn(QString::fromUtf8(error.what()));
    }
}

void AIChatState::handle(const AIStreamEvent& event)
{
    std::visit(Overloaded{
                   [this](const AIStreamEvent::TextDelta& delta) { appendStreaming(delta.text); },
                   [this](const AIStreamEvent::ToolCall& call) {
                       ++m_toolCalls;
                       // The text so far is committed before the tool's row is added, so the
                       // transcript shows them in the order they came. The row itself waits if
                       // that commit started a join.
                       commitStreamingBuffer();
                       whenJoined([this, name = call.name] {
                           ToolActivity row;
                           row.name = name;
                           row.startedAt = QDateTime::currentDateTimeUtc();
                           append({row});
                       });
                   },
                   [this](const AIStreamEvent::ToolResult& result) { markToolDone(result.name, result.output); },
                   [](const AIStreamEvent::Finished&) {},
               },
               event.value);
}

void AIChatState::endTurn(const std::optional<QString>& error)
{
    if (!error)
        return normalEnding();
    // The error shows at once, while the partial reply is still kept as a row. The tool hint is
    // left as it was.
    setLastError(error);
    commitStreamingBuffer();
    whenJoined([this] {
        closeRunningRows();
        setStreaming(false);
        stopTurn();
    });
}

void AIChatState::normalEnding()
{
    commitStreamingBuffer();
    whenJoined([this] {
        // Waits for the join because the test looks at the last row. A tool call clears the hint,
        // a reply without one sets it, and a turn that produced neither leaves it alone.
        if (m_toolCalls > 0)
            setSuspectsNoToolSupport(false);
        else if (hasTrailingAssistantText())
            setSuspectsNoToolSupport(true);
        closeRunningRows();
        setStreaming(false);
        stopTurn();
    });
}

void AIChatState::cancel()
{
    // The outer wait lets a join already under way finish; the inner one covers a join started by
    // this commit. Stream events queued behind it find m_turn at 0 and are dropped.
    whenJoined([this] {
        const bool running = m_turn != 0;
        commitStreamingBuffer();
        whenJoined([this, running] {
            setStreaming(false);
            if (running)
                normalEnding();  // what the cancelled turn does when it finds itself cancelled
        });
    });
}

void AIChatState::reset()
{
    stopTurn();
    // Unlike cancel(), this does not wait for a join. The new generation makes the worker's result
    // be discarded, so joined() will not run for it, and m_joining and the queue must be cleared
    // by hand here.
    ++m_generation;
    m_joining = false;
    m_afterJoin.clear();
    setStreaming(false);
    clearStreamingBuffer();
    if (!m_timeline.isEmpty()) {
        m_timeline.clear();
        Q_EMIT timelineReset();
        Q_EMIT timelineChanged();
    }
    m_proposals->clear();
    setLastError(std::nullopt);
}

void AIChatState::stopTurn()
{
    // Zeroed before the stream is cancelled, so an event arriving from then on matches no turn.
    m_turn = 0;
    m_turnStop.request_stop();
    if (!m_stream)
        return;
    m_stream->cancel();
    m_stream.release()->deleteLater();  // we may be inside one of its handlers
}

// A row whose result never came (the tool failed in the client, or the turn ended first) would
// otherwise spin for ever.
void AIChatState::closeRunningRows()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The clamp gives an empty loop when the start lies beyond the end of the timeline.
    for (qsizetype i = std::min(m_turnStart, m_timeline.size()); i < m_timeline.size(); ++i) {
        const ToolActivity* row = m_timeline[i].toolActivity();
        if (!row || row->status != ToolActivity::Status::running)
            continue;
        // A copy is changed, not the row in place, so that replace() can see the difference and
        // send its signals.
        ToolActivity closed = *row;
        closed.status = ToolActivity::Status::failed;
        closed.finishedAt = now;
        replace(i, {closed});
    }
}

// The transcript keeps a reply as one string. A long one is joined on a worker: a copy of tens of
// millions of characters holds a thread for tens of milliseconds. Until it is in, the reply stays
// in the buffer and what follows waits its turn (see whenJoined).
void AIChatState::commitStreamingBuffer()
{
    if (m_pendingNotice.isActive())
        Q_EMIT streamingBufferChanged();  // its watchers see the whole text before it goes
    // Up to 1,048,576 characters are joined right here; one more goes to the worker.
    if (m_streamingBuffer.size() <= kJoinedHere)
        return commitText(m_streamingBuffer.toString());
    m_joining = true;
    const QPointer<AIChatState> self(this);
    // The worker touches only its captured text and the executor; `self` is tested back on the
    // main thread, where the object lives.
    m_executor->runInBackground([self, text = m_streamingBuffer, generation = m_generation, executor = m_executor] {
        executor->postToMain([self, joined = text.toString(), generation] {
            if (self && self->m_generation == generation)
                self->joined(joined);
        });
    });
}

void AIChatState::commitText(const QString& text)
{
    // Emptied before the row is added, so watchers never see the reply in both places. An empty
    // buffer adds no row.
    clearStreamingBuffer();
    if (!text.isEmpty())
        append({AITimelineEntry::Assistant{QUuid::createUuid(), text}});
}

void AIChatState::joined(const QString& text)
{
    m_joining = false;
    commitText(text);
    // Work that starts another join stops the loop, and the rest waits for the next joined(). Each
    // piece leaves the queue before it runs, since it may add to the queue or clear it.
    while (!m_joining && !m_afterJoin.empty()) {
        const std::function<void()> next = std::move(m_afterJoin.front());
        m_afterJoin.pop_front();
        next();
    }
}

// What comes while a reply is joined (the rest of the step that committed it, the stream's later
// events, a cancel) runs once it is in, in the order it came.
void AIChatState::whenJoined(std::function<void()> work)
{
    if (m_joining)
        m_afterJoin.push_back(std::move(work));
    else
        work();
}

void AIChatState::markToolDone(const QString& name, const QJsonValue& output)
{
    // Rows are matched by name from the end, so of two running rows with the same name the later
    // one is closed first. A result with no running row changes nothing.
    for (qsizetype i = m_timeline.size() - 1; i >= 0; --i) {
        const ToolActivity* row = m_timeline[i].toolActivity();
        if (!row || row->name != name || row->status != ToolActivity::Status::running)
            continue;
        ToolActivity done = *row;
        done.status = ToolActivity::Status::done;
        done.finishedAt = QDateTime::currentDateTimeUtc();
        if (output.isArray()) {
            done.itemCount = int(output.toArray().size());
            done.summary = summariseArrayOutput(output.toArray());
        } else if (output.isObject()) {
            done.summary = summariseObjectOutput(output.toObject());
        }
        replace(i, {done});
        return;
    }
}

QString AIChatState::summariseArrayOutput(const QJsonArray& items)
{
    if (items.isEmpty())
        return L10n::tr("No matches.");
    qint64 sum = 0;
    for (const QJsonValue& item : items)
        sum = saturatingAdd(sum, AITools::integer(item.toObject().value(QStringLiteral("sizeBytes"))).value_or(0));
    const qint64 count = items.size();
    if (sum < 1)
        return L10n::formatPlural(QStringLiteral("%lld items"), count, count);
    return L10n::formatPlural(QStringLiteral("%1$lld items · %2$@"), count, count, Formatters::bytes(sum));
}

QString AIChatState::summariseObjectOutput(const QJsonObject& object)
{
    if (object.isEmpty())
        return L10n::tr("OK");
    // The order decides: an error text wins over figures, and "queued" over "freeBytes". A missing
    // total reads as 0 bytes for queued items, while free space without a total falls back to OK.
    if (const QJsonValue error = object.value(QStringLiteral("error")); error.isString())
        return L10n::format("error: %@", error.toString());
    const auto total = AITools::integer(object.value(QStringLiteral("totalBytes")));
    if (const auto queued = AITools::integer(object.value(QStringLiteral("queued"))))
        return L10n::formatPlural(QStringLiteral("%1$lld queued · %2$@"), *queued, *queued, Formatters::bytes(total.value_or(0)));
    if (object.contains(QStringLiteral("freeBytes"))) {
        const auto free = AITools::integer(object.value(QStringLiteral("freeBytes")));
        if (free && total)
            return L10n::format("%1$@ free of %2$@", Formatters::bytes(*free), Formatters::bytes(*total));
    }
    return L10n::tr("OK");
}

void AIChatState::append(AITimelineEntry entry)
{
    m_timeline.append(std::move(entry));
    Q_EMIT entryAppended(int(m_timeline.size() - 1));
    Q_EMIT timelineChanged();
}

void AIChatState::replace(qsizetype index, AITimelineEntry entry)
{
    // An equal entry sends no signal. The index must be a valid row.
    if (m_timeline[index] == entry)
        return;
    m_timeline[index] = std::move(entry);
    Q_EMIT entryChanged(int(index));
    Q_EMIT timelineChanged();
}

void AIChatState::clearStreamingBuffer()
{
    // A waiting notice would concern text that is about to go. The revision rises before the
    // signal, so a watcher that kept its position knows to start over.
    m_pendingNotice.stop();
    if (m_streamingBuffer.isEmpty())
        return;
    m_streamingBuffer.clear();
    ++m_streamingRevision;
    Q_EMIT streamingBufferChanged();
}

// The text grows in pieces, never copying what it holds; its watchers hear of it at most once a
// frame and take only what came since.
void AIChatState::appendStreaming(const QString& text)
{
    if (text.isEmpty())
        return;
    m_streamingBuffer.append(text);
    // A running timer is not restarted, or a steady stream would put the notice off for ever.
    // Pieces at 0, 5 and 12 ms give one signal, at about 16 ms.
    if (!m_pendingNotice.isActive())
        m_pendingNotice.start(16);
}

void AIChatState::setStreaming(bool streaming)
{
    if (m_isStreaming == streaming)
        return;
    m_isStreaming = streaming;
    Q_EMIT isStreamingChanged();
}

void AIChatState::setLastError(const std::optional<QString>& error)
{
    if (m_lastError == error)
        return;
    m_lastError = error;
    Q_EMIT lastErrorChanged();
}

// The hint outlives its turn, and reset() does not touch it; only normalEnding() changes it.
void AIChatState::setSuspectsNoToolSupport(bool suspects)
{
    if (m_suspectsNoToolSupport == suspects)
        return;
    m_suspectsNoToolSupport = suspects;
    Q_EMIT suspectsNoToolSupportChanged();
}
