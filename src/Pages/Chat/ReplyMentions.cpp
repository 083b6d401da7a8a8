/*
 * Finds the files a reply names and keeps their count, total size and the number already trashed.
 * A new text starts find(), which settles short texts without candidates at once and sends the
 * others to the executor; the result returns to the main thread and enters through setMentions().
 * The trashed count depends on both the mentions and the trashed paths, so a change of either
 * recounts it.
 */
#include "Pages/Chat/ReplyMentions.h"

#include "Async/QtExecutor.h"
#include "Formatters/Formatters.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

ReplyMentions::ReplyMentions(QObject* parent)
    : ReplyMentions(nullptr, parent)
{
}

ReplyMentions::ReplyMentions(std::shared_ptr<Executor> executor, QObject* parent)
    : QObject(parent)
    , m_executor(executor ? std::move(executor) : std::make_shared<QtExecutor>())
{
}

ReplyMentions::~ReplyMentions() = default;

void ReplyMentions::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    find();
}

void ReplyMentions::setTrashedPaths(const QStringList& paths)
{
    if (paths == m_trashedPaths)
        return;
    m_trashedPaths = paths;
    Q_EMIT trashedPathsChanged();
    countTrashed();
}

QString ReplyMentions::totalText() const
{
    qint64 total = 0;
    for (const FileMention& mention : m_mentions)
        total += mention.sizeBytes;
    return Formatters::bytes(total, 1);
}

namespace {

constexpr qsizetype kLookedThroughHere = 64 * 1024;  // characters

}  // namespace

void ReplyMentions::find()
{
    // Raised before the early return too, so a search still running for the previous text cannot
    // refill the list.
    const quint64 generation = ++m_generation;
    // Most replies name no path: a short one skips the hop, a long one is looked through there.
    if (m_text.size() < kLookedThroughHere && FileMentions::candidates(m_text).isEmpty()) {
        setMentions({});
        return;
    }
    QPointer<ReplyMentions> self(this);
    std::shared_ptr<Executor> executor = m_executor;
    // The job takes its own copies of the text and the executor, as this object may be gone before
    // it runs; self is looked at only back on the main thread.
    m_executor->runInBackground([self, executor, generation, text = m_text] {
        QList<FileMention> found = FileMentions::extract(text);
        executor->postToMain([self, generation, found = std::move(found)]() mutable {
            if (self && self->m_generation == generation)
                self->setMentions(std::move(found));
        });
    });
}

void ReplyMentions::setMentions(QList<FileMention> mentions)
{
    if (mentions == m_mentions)
        return;
    m_mentions = std::move(mentions);
    Q_EMIT mentionsChanged();
    countTrashed();
}

void ReplyMentions::countTrashed()
{
    const QSet<QString> trashed(m_trashedPaths.cbegin(), m_trashedPaths.cend());
    // Counts mentions, so a trashed path that the reply does not name adds nothing.
    const auto n = int(std::count_if(m_mentions.cbegin(), m_mentions.cend(),
                                     [&trashed](const FileMention& mention) { return trashed.contains(mention.path); }));
    if (n == m_trashedCount)
        return;
    m_trashedCount = n;
    Q_EMIT trashedCountChanged();
}
