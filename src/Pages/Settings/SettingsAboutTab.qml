import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The About tab: logo, name, version and what the program is, with the diagnostics copy, the
// data folder and the privacy policy.
Item {
    id: tab

    required property AboutSettingsModel about
    required property string language

    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        y: 40
        width: tab.width
        spacing: 18

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            source: AppInfo.resource("Logo.svg")
            sourceSize { width: 192; height: 192 }
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            cache: false  // shown on one tab only; nothing to keep for the rest of the run
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr("Brimlet", tab.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.3 }
                color: Theme.ink
            }
            Text {
                objectName: "versionText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: tab.about.versionText
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 13 }
                color: Theme.ink3
            }
        }
        Text {
            objectName: "aboutDescription"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(420, tab.width)
            topPadding: 4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            readonly property string local: L10n.tr("A native desktop space cleaner. Everything runs locally on your computer and nothing ever leaves your device.", tab.language)
            text: tab.about.assistantNote === "" ? local : local + " " + tab.about.assistantNote
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: Theme.ink2
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8
            spacing: 10

            SettingsAboutButton {
                objectName: "copyDiagnostics"
                symbol: tab.about.diagnosticsCopied ? "checkmark" : "doc.on.doc"
                title: tab.about.diagnosticsCopied ? L10n.tr("Copied", tab.language) : L10n.tr("Copy Diagnostics", tab.language)
                tip: L10n.tr("Copy build and permission info to paste into a bug report", tab.language)
                onAction: tab.about.copyDiagnostics()
            }
            SettingsAboutButton {
                objectName: "revealLogFolder"
                symbol: "folder"
                title: L10n.tr("Reveal Log Folder", tab.language)
                tip: L10n.tr("Open the Brimlet support folder in the file manager", tab.language)
                onAction: tab.about.revealLogFolder()
            }
            SettingsAboutButton {
                objectName: "privacyPolicy"
                symbol: "hand.raised.fill"
                title: L10n.tr("Privacy Policy", tab.language)
                tip: L10n.tr("Open Brimlet's privacy policy in your browser", tab.language)
                onAction: tab.about.openPrivacyPolicy()
            }
        }
    }
}
