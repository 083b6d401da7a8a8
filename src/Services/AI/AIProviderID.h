/*
 * Defines the providers and the table tying each one to its text. The enumerator's spelling is
 * that text, so renaming one changes what stored settings and key accounts are matched against.
 * The order counts as well, because AIProviders.cpp uses the enumerator's value as an index.
 */
#pragma once

// The language-model providers the assistant can talk to; the raw value is the stored form.

#include "Models/EnumCoding.h"

// The # operator turns the argument into a string: BRIMLET_CASE(groq) yields AIProviderID::groq
// paired with "groq".
#define BRIMLET_CASE(name) std::pair<AIProviderID, const char*>{AIProviderID::name, #name}

enum class AIProviderID {
    openai, anthropic, google, xai, groq, mistral, deepseek, perplexity, cohere, together,
    fireworks, cerebras, baseten, deepinfra, azure, vercel, openrouter, ollama, lmstudio, custom
};
template <>
struct EnumNames<AIProviderID> {
    static constexpr std::array table{
        BRIMLET_CASE(openai), BRIMLET_CASE(anthropic), BRIMLET_CASE(google), BRIMLET_CASE(xai),
        BRIMLET_CASE(groq), BRIMLET_CASE(mistral), BRIMLET_CASE(deepseek), BRIMLET_CASE(perplexity),
        BRIMLET_CASE(cohere), BRIMLET_CASE(together), BRIMLET_CASE(fireworks), BRIMLET_CASE(cerebras),
        BRIMLET_CASE(baseten), BRIMLET_CASE(deepinfra), BRIMLET_CASE(azure), BRIMLET_CASE(vercel),
        BRIMLET_CASE(openrouter), BRIMLET_CASE(ollama), BRIMLET_CASE(lmstudio), BRIMLET_CASE(custom),
    };
};

#undef BRIMLET_CASE
