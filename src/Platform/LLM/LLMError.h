#pragma once

#include <QString>

namespace LLM {

// Why a call failed. `message` is the provider's or the network's own text, with the key
// already scrubbed out.
struct Error {
    enum class Kind { network, status, provider, incomplete, unreadable, insecure, redirected, blocked, eventTooLong,
                      tooManyCalls, tooLong };

    Kind kind = Kind::network;
    int status = 0;  // the HTTP status, when the server answered
    QString message;  // for `blocked`: the provider's reason

    bool operator==(const Error&) const = default;
    QString description() const;
};

}  // namespace LLM
