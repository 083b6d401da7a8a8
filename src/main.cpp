#include "BrimletApp.h"
#include "Platform/QuitSignals.h"
#include "Platform/SingleInstance.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before any window system is reached, so a packager's check runs anywhere.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Brimlet %s\n", BRIMLET_VERSION);
        return 0;
    }
    // QApplication rather than QGuiApplication: the tray icon's menu is a widget.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlet"));
    QApplication::setApplicationVersion(QStringLiteral(BRIMLET_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("brimlet"));

    const QList<QUrl> urls = SingleInstance::urlsFromArguments(QApplication::arguments().mid(1));
    SingleInstance instance;
    if (instance.start(urls) == SingleInstance::Role::forwarded)
        return 0;

    BrimletApp brimlet;
    // A signal to end quits as Quit does, so the engine's group goes first.
    const QuitSignals quitSignals([] { QCoreApplication::quit(); });
    QObject::connect(&instance, &SingleInstance::messageReceived, &brimlet, &BrimletApp::handleMessage);
    brimlet.launch();
    if (!brimlet.mainWindow())
        return 1;
    // URLs of the first launch arrive like those of a later one, once the window is up.
    if (!urls.isEmpty())
        QTimer::singleShot(0, &brimlet, [&brimlet, urls] { brimlet.handleMessage(urls); });
    return QApplication::exec();
}
