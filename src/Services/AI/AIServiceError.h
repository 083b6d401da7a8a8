#pragma once

#include "Services/AI/AIProviderID.h"

#include <QString>
#include <exception>
#include <optional>
#include <string>

// A set-up problem found before anything is sent; its description names the provider.
class AIServiceError : public std::exception {
public:
    enum class Kind {
        missingAPIKey,
        missingBaseURL,
        missingModel,
        noProviderSelected,
        // A base URL that is not an absolute http(s) URL, or plain HTTP beyond this computer.
        insecureBaseURL,
        // An Azure resource name that is not a single DNS label; it becomes the key's host.
        invalidResourceName,
    };

    AIServiceError(Kind kind, std::optional<AIProviderID> provider);

    Kind kind() const { return m_kind; }
    std::optional<AIProviderID> provider() const { return m_provider; }
    QString description() const;
    const char* what() const noexcept override { return m_what.c_str(); }

    bool operator==(const AIServiceError& other) const { return m_kind == other.m_kind && m_provider == other.m_provider; }

private:
    Kind m_kind;
    std::optional<AIProviderID> m_provider;
    std::string m_what;
};
