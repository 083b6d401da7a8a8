import QtQuick
import Brimlet
import Brimlet.Kit
import QtQuick.Controls
import QtQuick.Layouts

// The answer to "Check for Updates…": on this system new versions come from the package manager.
ApplicationWindow {
    id: window
    required property AppState appState
    required property MenuCommands commands
    property string language: "en"

    title: L10n.tr("Software Update", language)
    flags: Qt.Dialog
    width: 380
    height: 170
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    CommandShortcuts { commands: window.commands }

    LanguageContent {
        objectName: "content"
        anchors.fill: parent
        anchors.margins: 20
        language: window.language
        content: ColumnLayout {
            spacing: 8
            Label {
                text: L10n.format("Brimlet %@ is installed.", [AppInfo.appVersion])
                font.bold: true
            }
            Label {
                Layout.fillWidth: true
                text: L10n.tr("Updates for Brimlet come from your system's package manager.")
                wrapMode: Text.WordWrap
            }
            Item { Layout.fillHeight: true }
            Button {
                Layout.alignment: Qt.AlignRight
                text: L10n.tr("OK")
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                onClicked: window.close()
                // qmllint enable unqualified
            }
        }
    }
}
