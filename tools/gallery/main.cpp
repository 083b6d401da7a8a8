/*
 * Shows one gallery page in a window, set up from the command line. The options become initial
 * properties of the root QML object, so they are parsed and checked before the engine loads it.
 * Without --out the program runs until it is closed; with it, the window is grabbed soon after its
 * first frame and the program ends. The exit code is 2 for a bad accent, and 1 when loading or
 * saving fails.
 */
#include "Theme/Theme.h"

#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

// A statically linked QML plugin needs this reference, or the linker may drop it and its import
// fails at run time.
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// Waits for the scene to settle, then writes the window's picture and quits.
void writePicture(QQuickWindow* window, const QString& out)
{
    // Passing window as the context runs the lambda on the window's thread, even when the signal
    // comes from a render thread.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, out] {
        // The signal comes with every frame, but only the first may start the timer. The flag is
        // static, so this works for one window per process.
        static bool started = false;
        if (std::exchange(started, true))
            return;
        QTimer::singleShot(400, window, [window, out] {
            const QImage picture = window->grabWindow();
            // The image format follows the suffix of the file name, so a name without a known one
            // fails to save.
            const bool saved = !picture.isNull() && picture.save(out);
            if (!saved)
                std::fprintf(stderr, "could not write %s\n", qPrintable(out));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brimlet Gallery"));
    QGuiApplication::setFont(QFont(Theme::fontFamily()));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Page to show: tokens, icons, symbols, patterns, texture, canvas, controls, surfaces, zest, confirm, hero, loaders."), QStringLiteral("NAME"), QStringLiteral("tokens"));
    const QCommandLineOption scheme(QStringLiteral("scheme"), QStringLiteral("Colour scheme: dark or light."), QStringLiteral("SCHEME"), QStringLiteral("dark"));
    const QCommandLineOption accent(QStringLiteral("accent"), QStringLiteral("Accent colour as RRGGBB (default: the built-in accent)."), QStringLiteral("RRGGBB"));
    const QCommandLineOption background(QStringLiteral("background"), QStringLiteral("Background style of the canvas page."), QStringLiteral("STYLE"), QStringLiteral("spotlight"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Write a PNG of the page to FILE and quit."), QStringLiteral("FILE"));
    parser.addOptions({page, scheme, accent, background, out});
    parser.process(app);

    bool accentOk = true;
    // FF66AA becomes 16737962. An option that isn't set gives 0, as 000000 does, so customAccent
    // below tells black from no choice.
    const uint accentHex = parser.isSet(accent) ? parser.value(accent).toUInt(&accentOk, 16) : 0;
    // Six digits at most keep the number within FFFFFF. An empty value given to --accent fails the
    // conversion and ends up here too.
    if (!accentOk || parser.value(accent).size() > 6) {
        std::fprintf(stderr, "--accent takes six hexadecimal digits, like FF66AA\n");
        return 2;
    }

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // These must be set before load(), which applies them while it creates the root object.
    engine.setInitialProperties({
        {QStringLiteral("page"), parser.value(page)},
        {QStringLiteral("scheme"), parser.value(scheme)},
        {QStringLiteral("customAccent"), parser.isSet(accent)},
        {QStringLiteral("accentHex"), accentHex},
        {QStringLiteral("background"), parser.value(background)},
    });
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/BrimletGallery/Gallery.qml")));
    // A qrc file loads synchronously, so a failure already shows here, before exec() could handle
    // the queued exit above.
    if (engine.rootObjects().isEmpty())
        return 1;
    if (parser.isSet(out))
        writePicture(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()), parser.value(out));
    // Returns the code passed to exit(), which is how the result of writePicture reaches the
    // shell.
    return QGuiApplication::exec();
}
