#pragma once

#include "Async/Executor.h"
#include "Platform/LLM/LLMError.h"
#include "Platform/LLM/LLMStep.h"

#include <QObject>
#include <memory>
#include <optional>
#include <stop_token>

class QNetworkAccessManager;

namespace LLM {

// A streamed text call with its tool loop: each step is one model response; between steps the
// tools the model called run on worker threads, several at once, and their results go back to
// the model while steps remain. Parts and the one end are reported on the main thread; after
// cancel() nothing more is reported and late tool results are dropped. A handler that wants the
// stream gone uses deleteLater().
class TextStream : public QObject {
    Q_OBJECT
public:
    struct Options {
        Model model;
        QString system;
        QList<Message> messages;
        ToolSet tools;
        int maxSteps = 1;
        // The text of all steps together; past it the call ends with `tooLong`, the text
        // reported so far kept.
        qsizetype maxAnswerLength = 64 * 1024 * 1024;
    };
    struct Handlers {
        std::function<void(const StreamPart&)> onPart;
        // Once: no error after the finish part, else the error that ended the call.
        std::function<void(const std::optional<Error>&)> onEnd;
    };

    TextStream(QNetworkAccessManager* network, std::shared_ptr<Executor> executor, Options options, Handlers handlers,
               QObject* parent = nullptr);
    ~TextStream() override;

    void start();
    void cancel();

private:
    struct Round;
    void runStep();
    void text(const QString& delta);
    void stepDone(const StepResult& result);
    void runTools(const QList<ToolCall>& calls);
    void toolDone(quint64 generation, qsizetype index, ToolResult result);
    void end(const std::optional<Error>& error);

    QNetworkAccessManager* m_network;
    std::shared_ptr<Executor> m_executor;
    Options m_options;
    Handlers m_handlers;
    QList<Message> m_history;
    std::unique_ptr<Step> m_step;
    std::unique_ptr<Round> m_round;
    std::stop_source m_stop;
    int m_steps = 0;
    qsizetype m_answerLength = 0;
    quint64 m_generation = 0;  // of the tool round; a late result of an older one is dropped
    bool m_over = false;
};

}  // namespace LLM
