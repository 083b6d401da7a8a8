#pragma once

#include "Platform/LLM/LLMWire.h"

namespace LLM {

// Cohere Chat v2: OpenAI-like messages, its own typed stream events.
class CohereChatWire final : public Wire {
public:
    QUrl url(const Model& model) const override;
    QJsonObject body(const StepRequest& request) const override;
    std::unique_ptr<StreamDecoder> decoder() const override;
};

}  // namespace LLM
