import QtQuick
import Brimlet.Kit

// Application icons (the real icon where the desktop has one, else the letter tile in each tone),
// the skeleton loaders of a list and a grid, and the debug ribbon with a short and a long label.
Item {
    id: page

    Column {
        x: 40
        y: 24
        width: page.width - 80
        spacing: 14

        GalleryLabel { text: "Application icons" }
        Row {
            spacing: 18
            Repeater {
                model: [
                    { path: "/usr/bin/gvim", name: "gvim", tone: "teal", edge: 56 },
                    { path: "/usr/bin/openbox", name: "openbox", tone: "blue", edge: 56 },
                    { path: "/nowhere/Editor.app", name: "Editor", tone: "teal", edge: 56 },
                    { path: "/nowhere/Browser.app", name: "browser", tone: "blue", edge: 56 },
                    { path: "/nowhere/Mail.app", name: "Mail", tone: "amber", edge: 56 },
                    { path: "/nowhere/Notes.app", name: "Notes", tone: "green", edge: 56 },
                    { path: "/nowhere/Photos.app", name: "Éclair", tone: "rose", edge: 56 },
                    { path: "/nowhere/Blank.app", name: "", tone: "rose", edge: 56 },
                    { path: "/nowhere/Small.app", name: "Small", tone: "amber", edge: 32 },
                    { path: "/usr/bin/gvim", name: "gvim", tone: "teal", edge: 32 }
                ]
                AppIconView {
                    required property var modelData
                    anchors.verticalCenter: parent.verticalCenter
                    path: modelData.path
                    name: modelData.name
                    tone: modelData.tone
                    edge: modelData.edge
                }
            }
        }

        GalleryLabel { text: "Debug ribbon" }
        Row {
            spacing: 12
            DebugRibbon { shown: true; label: "apps=42 · cached 12m" }
            DebugRibbon {
                shown: true
                maximumWidth: 260
                label: "files=1834 · selected=12 · cached 2h 5m · /home/user/Downloads/very/long/path/at/the/end"
            }
            DebugRibbon { shown: false; label: "never shown" }
        }

        Row {
            width: parent.width
            spacing: 24

            Column {
                width: (parent.width - 24) * 0.42
                spacing: 14
                GalleryLabel { text: "Skeleton rows (3)" }
                GlassSurface {
                    width: parent.width
                    height: rows.height
                    cornerRadius: 14
                    SkeletonRowList { id: rows; width: parent.width; count: 3 }
                }
            }
            Column {
                width: (parent.width - 24) * 0.58
                spacing: 14
                GalleryLabel { text: "Skeleton tiles (12 in 6 columns)" }
                SkeletonTileGrid { width: parent.width; count: 12; columns: 6 }
            }
        }
    }
}
