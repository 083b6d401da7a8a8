#pragma once

#include "Platform/LLM/LLMWire.h"

#include <QJsonArray>

namespace LLM {

// Chat completions as OpenAI and the many servers compatible with it speak them (Azure too,
// on its own host with its own key header).
class OpenAIChatWire final : public Wire {
public:
    QUrl url(const Model& model) const override;
    QJsonObject body(const StepRequest& request) const override;
    std::unique_ptr<StreamDecoder> decoder() const override;

    // Shared with the wires whose messages and tools take the same form. An assistant step
    // with calls but no text gets a null content, or none when `omitEmptyContent`.
    static QJsonArray messagesJSON(const StepRequest& request, bool omitEmptyContent);
    static QJsonArray toolsJSON(const QList<ToolSpec>& tools);
};

}  // namespace LLM
