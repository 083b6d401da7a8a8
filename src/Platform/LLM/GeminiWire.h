#pragma once

#include "Platform/LLM/LLMWire.h"

namespace LLM {

// Gemini's streamGenerateContent over SSE: contents of parts, function calls and responses by
// name, user and model turns alternating.
class GeminiWire final : public Wire {
public:
    QUrl url(const Model& model) const override;
    QJsonObject body(const StepRequest& request) const override;
    std::unique_ptr<StreamDecoder> decoder() const override;
};

}  // namespace LLM
