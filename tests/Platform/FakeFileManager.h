#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QObject>
#include <QStringList>

// Stands in for the desktop's file manager on a private session bus. It shows what it is asked
// to, refuses, or keeps the caller waiting without an answer.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    enum class Answer { show, refuse, withhold };

    void answerWith(Answer answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answer = answer;
    }
    QStringList asked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_asked;
    }

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&)
    {
        QMutexLocker lock(&m_mutex);
        m_asked << uris;
        if (m_answer == Answer::refuse)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show these"));
        else if (m_answer == Answer::withhold)
            setDelayedReply(true);  // and never sends one
    }

private:
    mutable QMutex m_mutex;
    Answer m_answer = Answer::show;
    QStringList m_asked;
};
