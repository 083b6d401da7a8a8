/*
 * Turns the kind of a failed call into readable text, preferring the provider's own message where
 * one exists and falling back to a fixed sentence where it is empty.
 */
#include "Platform/LLM/LLMError.h"

#include "Models/L10n.h"

namespace LLM {

QString Error::description() const
{
    switch (kind) {
    case Kind::network:
        // Step fills this from the reply's error string, so there is no fallback sentence.
        return message;
    case Kind::provider:
        return message.isEmpty() ? L10n::tr("The provider reported an error.") : message;
    case Kind::status:
        // Step leaves the message empty when the error body holds none; a bare 503 is then
        // described by its number.
        return message.isEmpty() ? L10n::format("The server answered with status %lld.", status) : message;
    case Kind::incomplete:
        return L10n::tr("The connection closed before the answer was complete.");
    case Kind::unreadable:
        return L10n::tr("The answer from the server could not be read.");
    case Kind::insecure:
        return L10n::tr("A key is only sent over HTTPS, or over plain HTTP to this computer.");
    case Kind::blocked:
        return message.isEmpty() ? L10n::tr("The provider blocked the prompt.")
                                 : L10n::format("The provider blocked the prompt (%@).", message);
    case Kind::eventTooLong:
        return L10n::tr("The server sent an event too long to read.");
    case Kind::tooManyCalls:
        return L10n::tr("The answer called too many tools at once.");
    case Kind::tooLong:
        return L10n::tr("The answer was too long, so it was cut off.");
    case Kind::redirected:
        return L10n::tr("The server sent the request on to another address, which was not followed.");
    }
    // Reached only by a value outside the enumeration, since the switch covers each kind.
    return message;
}

}  // namespace LLM
