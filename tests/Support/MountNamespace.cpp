/*
 * Lets a test mount file systems by running it a second time in a child process with its own mount
 * namespace. The outer process probes whether unshare works, then starts its own executable
 * filtered to the current test, with a marker variable set. The inner process sees the marker and
 * runs the test body, while the outer one only judges the exit status and output.
 */
#include "Support/MountNamespace.h"

#include "Platform/Subprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr char kInside[] = "BRIMLET_MOUNT_NAMESPACE";

QStringList unshareOptions()
{
    QStringList options{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private")};
    // Mounting needs root's rights; another user gets them only inside a user namespace that maps
    // them to root.
    if (geteuid() != 0)
        options << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    return options;
}

Subprocess::Result unshare(const QStringList& command, std::optional<QStringList> environment = std::nullopt)
{
    Subprocess::Request request;
    request.program = QStringLiteral("/usr/bin/unshare");
    request.arguments = unshareOptions() + command;
    request.environment = std::move(environment);
    request.collectStdout = true;
    request.collectStderr = true;
    request.timeout = std::chrono::seconds(120);
    return Subprocess::run(request);
}

void runInside()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()));
    try {
        // The probe runs a trivial command first, so a system that refuses namespaces skips the
        // test instead of failing it.
        if (unshare({QStringLiteral("/bin/true")}).exitStatus != 0)
            GTEST_SKIP() << "no mount namespace can be made here";
    } catch (const std::system_error&) {
        GTEST_SKIP() << "unshare(1) cannot be run here";
    }
    QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
    environment << QStringLiteral("%1=1").arg(QLatin1String(kInside));
    const Subprocess::Result inner =
        unshare({QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + name}, environment);
    const std::string output = (inner.standardOutput + inner.standardError).toStdString();
    EXPECT_EQ(inner.exitStatus, 0) << output;
    // A zero exit status is not enough: a filter that matches nothing, or a test skipped inside,
    // also exits with zero but reports "0 tests".
    EXPECT_TRUE(inner.standardOutput.contains("[  PASSED  ] 1 test")) << output;
}

}  // namespace

namespace MountNamespace {

bool runsHere()
{
    if (qEnvironmentVariableIsSet(kInside))
        return true;
    runInside();
    return false;
}

}  // namespace MountNamespace

MountNamespace::Mounts::~Mounts()
{
    // A later mount may lie inside an earlier one, so the last goes first. MNT_DETACH takes a
    // mount out of the tree even while something still uses it.
    for (auto at = m_mounted.rbegin(); at != m_mounted.rend(); ++at)
        umount2(at->constData(), MNT_DETACH);
}

bool MountNamespace::Mounts::tmpfs(const QString& at, const char* size)
{
    const QByteArray target = QFile::encodeName(at);
    return keep(target, mount("brimlet-test", target.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()));
}

bool MountNamespace::Mounts::bind(const QString& from, const QString& at)
{
    const QByteArray target = QFile::encodeName(at);
    return keep(target, mount(QFile::encodeName(from).constData(), target.constData(), nullptr, MS_BIND, nullptr));
}

// Records only mounts that succeeded, so the destructor never unmounts a folder this object did
// not mount.
bool MountNamespace::Mounts::keep(const QByteArray& at, int status)
{
    if (status != 0)
        return false;
    m_mounted.push_back(at);
    return true;
}
