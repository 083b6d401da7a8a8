#pragma once

#include "Platform/LLM/LLMError.h"
#include "Platform/LLM/LLMWire.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace LLM {

// One model response: posts the step's request and decodes its stream as it arrives. Text
// deltas are reported at once; the step ends with its result or an error, exactly once, unless
// it is aborted first. Main thread.
class Step : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(const QString&)> onText;
        std::function<void(const StepResult&)> onDone;
        std::function<void(const Error&)> onError;
    };

    Step(QNetworkAccessManager* network, const Model& model, const StepRequest& request, Handlers handlers,
         QObject* parent = nullptr);
    ~Step() override;

    void abort();

private:
    void readAvailable();
    void readLater();
    void finished();
    bool deliver(const QList<SseEvent>& events);
    void fail(Error error);
    QString scrubbed(QString text) const;

    Model m_model;
    Handlers m_handlers;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<StreamDecoder> m_decoder;
    SseParser m_parser;
    QByteArray m_errorBody;
    bool m_over = false;
    bool m_readQueued = false;   // a slice of the reply waits for the next turn of the event loop
    bool m_finishPending = false;  // the reply has ended; the step ends once all of it is read
};

// The network access the client uses: direct connections only.
QNetworkAccessManager* makeNetwork(QObject* parent);

// `text` without the queries and fragments of the addresses in it, and with every occurrence
// of `secret`, plain or percent-encoded, replaced.
QString scrub(QString text, const QString& secret);

}  // namespace LLM
