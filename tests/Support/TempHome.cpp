/*
 * Each TempHome points the process's environment at a temporary folder of its own and puts it back
 * when destroyed. The constructor saves the old variables first, then sets the new ones and swaps
 * in empty in-memory stores. The path helpers resolve against the home folder inside that folder.
 */
#include "Support/TempHome.h"

#include "Platform/Defaults.h"
#include "Platform/InMemoryKeychain.h"
#include "Services/AppLog.h"
#include "Services/KeychainStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Every variable the constructor sets must be listed here, or its changed value would outlive the
// object.
constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                      "XDG_STATE_HOME", "XDG_RUNTIME_DIR"};

}  // namespace

TempHome::TempHome()
    : m_dir(QDir::tempPath() + QStringLiteral("/brimlet-test-XXXXXX"))
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot make a temporary home";
    // A null entry means the variable was unset, which the destructor must tell apart from one set
    // to an empty string.
    for (const char* name : kVariables) {
        if (const char* value = std::getenv(name))
            m_saved[name] = QByteArray(value);
        else
            m_saved[name] = std::nullopt;
    }
    const QString h = home();
    QDir().mkpath(h);
    qputenv("HOME", h.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (h + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (h + QStringLiteral("/.local/state")).toLocal8Bit());
    // The runtime folder lies beside the home, not in it, and is open to its owner only, as the
    // XDG rules demand.
    const QString runtime = root() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    Defaults::setStandard(Defaults::inMemory());
    KeychainStore::setBackend(std::make_shared<InMemoryKeychain>());
}

TempHome::~TempHome()
{
    AppLog::flush();  // a queued line must not re-create the folder after it is gone
    // Runs while the folder still exists: m_dir removes it only after this body.
    for (const auto& [name, value] : m_saved) {
        if (value)
            qputenv(name.c_str(), *value);
        else
            qunsetenv(name.c_str());
    }
    Defaults::setStandard(Defaults::inMemory());
}

QString TempHome::root() const { return m_dir.path(); }
QString TempHome::home() const { return m_dir.path() + QStringLiteral("/home"); }
QString TempHome::path(const QString& relative) const { return home() + QLatin1Char('/') + relative; }

QString TempHome::mkdir(const QString& relative) const
{
    const QString full = path(relative);
    QDir().mkpath(full);
    return full;
}

QString TempHome::write(const QString& relative, const QByteArray& content) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // The failure is not fatal, so the path is returned even then.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << full.toStdString();
    file.write(content);
    return full;
}
