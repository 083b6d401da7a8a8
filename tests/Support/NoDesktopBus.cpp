#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// The UI tests never talk to the desktop's session bus: a real settings portal answering in the
// middle of a test would switch the scheme under it. The appearance tests feed settings directly.
class NoDesktopBus : public testing::Environment {
public:
    void SetUp() override { qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/brimlet-tests-bus")); }
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new NoDesktopBus);

}  // namespace
