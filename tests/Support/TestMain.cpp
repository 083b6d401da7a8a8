#include "Platform/Defaults.h"
#include "Platform/InMemoryKeychain.h"
#include "Platform/SystemLog.h"
#include "Services/KeychainStore.h"
#include "Support/ProfileGuard.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>

// Every test program: an offscreen Qt application, the guard over the real profile, and a
// throw-away home for the whole process so that a test without its own TempHome still never
// touches the real one.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);

    auto* guard = new ProfileGuard();  // reads the real folders before HOME moves
    testing::UnitTest::GetInstance()->listeners().Append(guard);

    QTemporaryDir processHome(QDir::tempPath() + QStringLiteral("/brimlet-tests-XXXXXX"));
    const QString h = processHome.path();
    qputenv("HOME", h.toLocal8Bit());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    qputenv("XDG_RUNTIME_DIR", h.toLocal8Bit());
    Defaults::setStandard(Defaults::inMemory());
    KeychainStore::setBackend(std::make_shared<InMemoryKeychain>());  // never the desktop's keyring
    SystemLog::setHandler([](SystemLog::Type, const QString&) {});  // keep tests out of the real journal

    QGuiApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    return ProfileGuard::tripped() ? 1 : result;
}
