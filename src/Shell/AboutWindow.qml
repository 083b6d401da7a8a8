import QtQuick
import Brimlet
import Brimlet.Kit
import QtQuick.Controls
import QtQuick.Layouts

// The About window: name, logo, version and the one line of credits.
ApplicationWindow {
    id: window
    required property AppState appState
    required property MenuCommands commands
    property string language: "en"

    title: L10n.tr("About Brimlet", language)
    flags: Qt.Dialog
    width: 300
    height: 280
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Theme.canvas

    CommandShortcuts { commands: window.commands }

    LanguageContent {
        objectName: "content"
        anchors.fill: parent
        language: window.language
        content: ColumnLayout {
            spacing: 6
            Item { Layout.fillHeight: true }
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: AppInfo.resource("Logo.svg")
                sourceSize { width: 96; height: 96 }
                cache: false  // a one-off picture; nothing to keep for the rest of the run
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Brimlet"
                font.pixelSize: 15
                font.bold: true
                color: Theme.ink
            }
            Label {
                objectName: "version"
                Layout.alignment: Qt.AlignHCenter
                text: L10n.format("Version %@", [AppInfo.appVersion])
                font.pixelSize: 11
                color: Theme.ink2
            }
            Label {
                objectName: "credits"
                Layout.alignment: Qt.AlignHCenter
                text: L10n.tr("The storage assistant.")
                font.pixelSize: 11
                color: Theme.ink2
                opacity: 0.6
            }
            Item { Layout.fillHeight: true }
        }
    }
}
