#pragma once

#include "Platform/LLM/LLMWire.h"

namespace LLM {

// The Anthropic Messages API: system text apart, content blocks, strictly alternating roles.
class AnthropicMessagesWire final : public Wire {
public:
    QUrl url(const Model& model) const override;
    QJsonObject body(const StepRequest& request) const override;
    std::unique_ptr<StreamDecoder> decoder() const override;
};

}  // namespace LLM
