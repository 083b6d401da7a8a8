#pragma once

#include "Services/AI/FileMentions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Executor;

// The existing files and folders that a finished reply names, for the pill under it. Finding
// them reads the disk, so it runs on a worker thread; the counts follow when it is done.
class ReplyMentions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The finished reply; empty while it is still streaming.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The paths the page has moved to the Trash.
    Q_PROPERTY(QStringList trashedPaths READ trashedPaths WRITE setTrashedPaths NOTIFY trashedPathsChanged)
    Q_PROPERTY(int count READ count NOTIFY mentionsChanged)
    Q_PROPERTY(int trashedCount READ trashedCount NOTIFY trashedCountChanged)
    // The total size of every mention, moved ones included.
    Q_PROPERTY(QString totalText READ totalText NOTIFY mentionsChanged)

public:
    explicit ReplyMentions(QObject* parent = nullptr);
    // `executor`: where the disk is read; none: the application's thread pool.
    ReplyMentions(std::shared_ptr<Executor> executor, QObject* parent = nullptr);
    ~ReplyMentions() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QStringList trashedPaths() const { return m_trashedPaths; }
    void setTrashedPaths(const QStringList& paths);

    const QList<FileMention>& mentions() const { return m_mentions; }
    int count() const { return int(m_mentions.size()); }
    int trashedCount() const { return m_trashedCount; }
    QString totalText() const;

Q_SIGNALS:
    void textChanged();
    void trashedPathsChanged();
    void mentionsChanged();
    void trashedCountChanged();

private:
    void find();
    void setMentions(QList<FileMention> mentions);
    void countTrashed();

    std::shared_ptr<Executor> m_executor;
    QString m_text;
    QStringList m_trashedPaths;
    QList<FileMention> m_mentions;
    int m_trashedCount = 0;
    quint64 m_generation = 0;  // of the text: a late result for an older text is dropped
};
