#pragma once

#include "Platform/Defaults.h"

#include <QString>
#include <optional>

// The crash reporter: off unless the build names an endpoint and the user allows it. It keeps
// the options it was started with; the endpoint is never written to the log.
class CrashReporter {
public:
    struct Options {
        QString endpoint;
        bool sendPersonalData = false;
        std::optional<QString> release;  // "brimlet@1.2.0"
    };

    static inline const QString logCategory = QStringLiteral("crash");

    // Starts the reporter when the preference "tk:crashReporting" is not a stored false and the
    // endpoint is usable; logs which of the two it was. True when it started.
    bool configure(const Defaults& defaults, const QString& endpoint, const std::optional<QString>& shortVersion);

    // False for an empty endpoint or one left as an unexpanded build variable: "$(NAME)",
    // "${NAME}" or "@NAME@".
    static bool isUsableEndpoint(const QString& endpoint);

    bool isStarted() const { return m_options.has_value(); }
    const std::optional<Options>& options() const { return m_options; }

private:
    std::optional<Options> m_options;
};
