import QtQuick
import Brimlet
import Brimlet.Kit

// The actions under the details: show the application, update it in the store when a newer
// version is known, and uninstall it after the inline confirmation.
Column {
    id: actions

    required property AppsPageModel model

    readonly property var detail: actions.model.detail

    spacing: 8

    SButton {
        objectName: "detailReveal"
        width: parent.width
        variant: "subtle"
        size: "small"
        symbol: "eye"
        label: L10n.tr("Show in File Manager", actions.model.language)
        onAction: actions.model.reveal(actions.detail.appId)
    }

    Rectangle {
        objectName: "detailUpdate"
        visible: actions.detail.hasUpdate ?? false
        width: parent.width
        height: 36
        radius: 18
        color: actions.model.openingStore ? Qt.alpha(Theme.accent, 0.7) : Theme.accent
        Row {
            anchors.centerIn: parent
            spacing: 6
            SSpinner {
                visible: actions.model.openingStore
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.onAccent
            }
            SymbolImage {
                visible: !actions.model.openingStore
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                symbol: "arrow.up"
                edge: 13
                weight: Font.DemiBold
                color: Theme.onAccent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: actions.model.openingStore ? L10n.tr("Opening the store…", actions.model.language) : (actions.detail.updateText ?? "")
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                color: Theme.onAccent
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: actions.model.openStore()
        }
    }

    SButton {
        objectName: "detailUninstall"
        visible: !actions.model.confirmingUninstall
        width: parent.width
        variant: "danger"
        size: "small"
        symbol: "trash"
        label: L10n.tr("Uninstall", actions.model.language)
        onAction: actions.model.askUninstall()
    }

    TintedTile {
        objectName: "detailConfirm"
        visible: actions.model.confirmingUninstall
        width: parent.width
        height: confirm.implicitHeight + 24
        color: Theme.rose
        cornerRadius: 10
        Column {
            id: confirm
            anchors { fill: parent; margins: 12 }
            spacing: 10
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: actions.detail.confirmText ?? ""
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.rose
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                SButton {
                    objectName: "confirmCancel"
                    variant: "subtle"
                    size: "small"
                    label: L10n.tr("Cancel", actions.model.language)
                    onAction: actions.model.cancelUninstall()
                }
                SButton {
                    objectName: "confirmUninstall"
                    variant: "danger"
                    size: "small"
                    symbol: "trash"
                    label: L10n.tr("Uninstall", actions.model.language)
                    onAction: actions.model.confirmUninstall()
                }
            }
        }
    }
}
