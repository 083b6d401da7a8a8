// The floor of the start-up table: a bare Qt Quick window of the same Qt, a Window with a Text
// and a Button, loaded by a QML engine as the app loads its own. brimlet_bare_window
#include <QGuiApplication>
#include <QQmlApplicationEngine>

namespace {

constexpr char kWindow[] = R"(import QtQuick
import QtQuick.Controls

Window {
    width: 900
    height: 600
    visible: true
    title: "Bare"

    Text { anchors.centerIn: parent; text: "A bare Qt Quick window" }
    Button { anchors.horizontalCenter: parent.horizontalCenter; y: parent.height / 2 + 40; text: "Button" }
}
)";

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(kWindow));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
