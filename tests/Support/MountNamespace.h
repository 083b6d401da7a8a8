#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Tests that mount file systems (a tmpfs, a bind mount) do it in a mount namespace of their own, so
// nothing they mount is seen outside or outlives them. Such a test begins with
//
//     if (!MountNamespace::runsHere())
//         return;
//
// Outside, the call runs this same test again under unshare(1) in a new mount namespace (and a
// user namespace where we are not root), fails the test when that run fails, skips it when the
// kernel makes no namespace, and returns false. Inside, it returns true and the test mounts freely.
namespace MountNamespace {

bool runsHere();

// What one test mounted, unmounted (in reverse) when it goes: declare it after the test's home.
class Mounts {
public:
    Mounts() = default;
    ~Mounts();
    Mounts(const Mounts&) = delete;
    Mounts& operator=(const Mounts&) = delete;

    // False (with errno) when the mount fails; `at` must be a folder.
    bool tmpfs(const QString& at, const char* size = "8m");
    bool bind(const QString& from, const QString& at);

private:
    bool keep(const QByteArray& at, int status);

    std::vector<QByteArray> m_mounted;
};

}  // namespace MountNamespace
