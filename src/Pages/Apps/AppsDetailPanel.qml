import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The selected application's card: its icon, name, version and update badge, the split of its
// size, a few facts, and the actions: show it, update it in the store, uninstall it after an
// inline confirmation. While its uninstall runs the card shows only that.
Item {
    id: panel

    required property AppsPageModel model

    readonly property var detail: panel.model.detail
    readonly property bool uninstalling: panel.model.hasDetail && panel.model.uninstallingId === panel.detail.appId

    SoftShadow {
        anchors { fill: parent; margins: -14; topMargin: 6 - 14; bottomMargin: -6 - 14 }
        blurRadius: 14
        cornerRadius: 14
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    GlassSurface {
        anchors.fill: parent
        cornerRadius: 14
    }

    Column {
        objectName: "appsUninstalling"
        visible: panel.uninstalling
        anchors { centerIn: parent }
        width: parent.width - 40
        spacing: 10
        SSpinner {
            objectName: "appsUninstallingSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 16
            height: 16
            color: Theme.rose
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: panel.detail.removingText ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.tr("Trashing the app and its support files", panel.model.language)
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }

    Item {
        objectName: "appsDetails"
        anchors.fill: parent
        visible: !panel.uninstalling

        FadeEdges {
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: divider.top }
            fadeTop: 14
            fadeBottom: 14
            arc: 20

            Flickable {
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: body.height + 36

                AppsDetailBody {
                    id: body
                    x: 18
                    y: 18
                    width: parent.width - 44
                    model: panel.model
                }
            }
        }

        SDivider {
            id: divider
            anchors { left: parent.left; right: parent.right; bottom: actions.top }
        }

        AppsDetailActions {
            id: actions
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
            model: panel.model
        }

        Rectangle {
            objectName: "appsCloseDetails"
            anchors { top: parent.top; right: parent.right; margins: 10 }
            width: 24
            height: 24
            radius: 12
            color: Theme.surface2
            border { width: 1; color: Theme.hairline }
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr("Close details", panel.model.language)
            SymbolImage {
                anchors.centerIn: parent
                width: 11
                height: 11
                symbol: "xmark"
                edge: 10
                weight: Font.DemiBold
                color: Theme.ink3
            }
            MouseArea {
                id: close
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: panel.model.select(panel.detail.appId)
            }
            ToolTip.visible: close.containsMouse
            ToolTip.text: L10n.tr("Close details", panel.model.language)
            ToolTip.delay: 600
        }
    }
}
