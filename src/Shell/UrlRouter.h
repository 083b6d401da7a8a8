#pragma once

#include "Models/Enums.h"

#include <QUrl>
#include <optional>

// The brimlet:// and tarkel:// commands. A URL can only start a Quick Sweep or show a page:
// nothing that arrives from outside ever cleans, trashes, protects or changes a setting.
namespace UrlRouter {

struct Command {
    enum class Kind { startScan, showPage };
    Kind kind = Kind::startScan;
    Page page = Page::dashboard;  // for showPage
    bool operator==(const Command&) const = default;
};

// The command a URL names, or none when it is not one of ours (wrong scheme, unknown host,
// unknown page). Scheme and host are compared in lower case, page names exactly.
std::optional<Command> command(const QUrl& url);

}  // namespace UrlRouter
