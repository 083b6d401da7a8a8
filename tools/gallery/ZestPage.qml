import QtQuick
import QtQuick.Layouts
import Brimlet.Kit

// The slanted kit: the action button in every variant and size, at rest, hovered, pressed,
// disabled and busy (with and without the cancel chip, and with progress beyond both ends); the
// bare shapes; edge fades over a list; rows entering one after another.
Item {
    RowLayout {
        anchors { fill: parent; margins: 28 }
        spacing: 36

        GridLayout {
            Layout.alignment: Qt.AlignTop
            columns: 3
            columnSpacing: 34
            rowSpacing: 26

            Repeater {
                model: ["primary", "secondary", "destructive"]
                GalleryLabel { required property string modelData; text: modelData }
            }
            Repeater {
                model: [
                    { label: "Start sweep", size: "large" },
                    { label: "Start sweep", size: "medium" },
                    { label: "Hovered", size: "medium", hover: true },
                    { label: "Pressed", size: "medium", press: true },
                    { label: "Disabled", size: "medium", enabled: false },
                    { label: "Sweeping 40%", size: "medium", progress: 0.4, cancel: true },
                    { label: "Busy, no cancel", size: "medium", progress: 0.7 },
                    { label: "Below zero", size: "medium", progress: -0.5, cancel: true },
                    { label: "Above one", size: "medium", progress: 1.7 }
                ]
                delegate: Repeater {
                    id: row
                    required property var modelData
                    model: ["primary", "secondary", "destructive"]
                    Item {
                        required property string modelData
                        implicitWidth: button.implicitWidth + 12
                        implicitHeight: button.implicitHeight + 8
                        ZestButton {
                            id: button
                            anchors.centerIn: parent
                            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                            // qmllint disable unqualified
                            label: row.modelData.label
                            symbol: row.modelData.progress !== undefined ? "arrow.triangle.2.circlepath" : "chevron.right"
                            size: row.modelData.size
                            variant: parent.modelData
                            progress: row.modelData.progress ?? null
                            enabled: row.modelData.enabled ?? true
                            cancelAction: row.modelData.cancel ? function() {} : null
                            hoverLook: row.modelData.hover ?? false
                            pressLook: row.modelData.press ?? false
                            // qmllint enable unqualified
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 12
            GalleryLabel { text: "Shapes: slant 0.18, slant 0, narrow, inset stroke" }
            Row {
                spacing: 14
                ParallelogramShape { width: 120; height: 44; fillColor: Theme.accent; sheenOpacity: 0.24; strokeColor: Qt.rgba(1, 1, 1, 0.35) }
                ParallelogramShape { width: 120; height: 44; slant: 0; cornerRadius: 12; fillColor: Theme.surface2; strokeColor: Theme.hairline }
                ParallelogramShape { width: 14; height: 44; fillColor: Theme.rose }
                ParallelogramShape { width: 120; height: 44; insetAmount: 4; strokeColor: Theme.accent; strokeWidth: 2 }
            }
            GalleryLabel { text: "Edge fade 18 / 32 over a list" }
            Rectangle {
                Layout.preferredWidth: 340
                Layout.preferredHeight: 250
                radius: 14
                color: Theme.surface
                border { color: Theme.hairline; width: 1 }
                FadeEdges {
                    anchors { fill: parent; margins: 1 }
                    fadeTop: 18
                    fadeBottom: 32
                    arc: 22
                    Column {
                        y: -6
                        width: parent.width
                        Repeater {
                            model: 12
                            Rectangle {
                                required property int index
                                width: parent.width
                                height: 26
                                color: index % 2 ? "transparent" : Theme.accentSoft
                                Text {
                                    anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                                    text: "Row " + (parent.index + 1) + " of a scrolling list"
                                    textFormat: Text.PlainText
                                    color: Theme.ink
                                    font { family: Theme.fontFamily; pixelSize: 12 }
                                }
                            }
                        }
                    }
                }
            }
            GalleryLabel { text: "Entrance, 0.04 s apart" }
            Column {
                spacing: 6
                Repeater {
                    model: 4
                    ZestEntrance {
                        id: entrance
                        required property int index
                        delay: index * 0.04
                        Rectangle {
                            width: 220
                            height: 26
                            radius: 8
                            color: Theme.surface2
                            Text {
                                anchors.centerIn: parent
                                text: "Sidebar row " + (entrance.index + 1)
                                textFormat: Text.PlainText
                                color: Theme.ink2
                                font { family: Theme.fontFamily; pixelSize: 12 }
                            }
                        }
                    }
                }
            }
        }
    }
}
