import QtQuick
import QtQuick.Layouts
import Brimlet.Kit

// The plain controls: buttons in every variant and size, at rest, hovered and disabled; badges in
// every tone; checkboxes and toggles on and off; search fields empty, filled and focused.
Item {
    id: page

    GridLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        columns: 4
        columnSpacing: 18
        rowSpacing: 10

        Repeater {
            model: ["primary", "subtle", "ghost", "danger"]
            ColumnLayout {
                id: variantColumn
                required property string modelData
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                spacing: 8
                GalleryLabel { text: variantColumn.modelData }
                Repeater {
                    model: [
                        { size: "small", hover: false, enabled: true },
                        { size: "medium", hover: false, enabled: true },
                        { size: "large", hover: false, enabled: true },
                        { size: "medium", hover: true, enabled: true },
                        { size: "medium", hover: false, enabled: false }
                    ]
                    SButton {
                        required property var modelData
                        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                        // qmllint disable unqualified
                        variant: variantColumn.modelData
                        // qmllint enable unqualified
                        size: modelData.size
                        enabled: modelData.enabled
                        hoverLook: modelData.hover
                        label: !modelData.enabled ? "Disabled" : modelData.hover ? "Hovered" : "Move to Trash " + modelData.size
                        symbol: "trash"
                        symbolEdge: 16
                    }
                }
                RowLayout {
                    spacing: 8
                    SButton { Layout.fillWidth: false; Layout.preferredWidth: 40; variant: variantColumn.modelData; size: "square"; symbol: "gearshape"; symbolEdge: 16 }
                    SButton { Layout.fillWidth: false; Layout.preferredWidth: 40; variant: variantColumn.modelData; size: "square"; symbol: "gearshape"; symbolEdge: 16; hoverLook: true }
                    SButton { variant: variantColumn.modelData; size: "small" }
                }
            }
        }

        ColumnLayout {
            Layout.columnSpan: 4
            Layout.topMargin: 14
            spacing: 10
            GalleryLabel { text: "Badges" }
            Row {
                spacing: 8
                Repeater {
                    model: ["neutral", "teal", "blue", "amber", "green", "rose"]
                    SBadge { required property string modelData; tone: modelData; text: modelData === "neutral" ? "<b>Neutral</b>" : modelData }
                }
            }
            GalleryLabel { text: "Checkboxes and toggles" }
            Row {
                spacing: 16
                SCheckbox { checked: true }
                SCheckbox { checked: false }
                SToggle { checked: true }
                SToggle { checked: false }
                SToggle {
                    id: live
                    property bool on: true
                    checked: on
                    onAction: value => on = value
                }
            }
            GalleryLabel { text: "Search fields" }
            RowLayout {
                Layout.preferredWidth: 900
                spacing: 12
                SSearchField { placeholder: "Search junk"; fieldWidth: 220 }
                SSearchField { placeholder: "Search files"; fieldWidth: 220; text: "node_modules" }
                SSearchField {
                    placeholder: "Focused"
                    fieldWidth: 220
                    Component.onCompleted: forceActiveFocus()
                }
                SSearchField { placeholder: "Stretches across the row" }
            }
        }
    }
}
