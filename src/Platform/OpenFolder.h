#pragma once

#include "Platform/UniqueFd.h"

#include <QByteArray>
#include <optional>
#include <vector>

// A folder held open for the *at() calls that work inside it, closed with the object.
class OpenFolder {
public:
    // Opens `path`; a link to a folder is followed.
    explicit OpenFolder(const QByteArray& path);
    // Opens `name` inside `parent`; a link is never followed. On failure errno tells why.
    OpenFolder(int parent, const char* name);

    bool isOpen() const { return m_fd.isOpen(); }
    int fd() const { return m_fd.get(); }

    // The names inside, without "." and "..", in listing order; none when it cannot be read.
    std::optional<std::vector<QByteArray>> names() const;

private:
    UniqueFd m_fd;
};
