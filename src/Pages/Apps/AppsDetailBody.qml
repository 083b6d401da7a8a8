import QtQuick
import Brimlet
import Brimlet.Kit

// The scrolling part of the details: header, size breakdown and facts.
Column {
    id: body

    required property AppsPageModel model

    readonly property var detail: body.model.detail

    spacing: 18

    Column {
        width: parent.width
        spacing: 10
        AppIconView {
            anchors.horizontalCenter: parent.horizontalCenter
            path: body.detail.path ?? ""
            name: body.detail.name ?? ""
            tone: body.detail.tone ?? "teal"
            edge: 56
        }
        Column {
            width: parent.width
            spacing: 3
            Text {
                objectName: "detailName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: body.detail.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: body.detail.developer ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink3
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Rectangle {
                width: version.implicitWidth + 20
                height: version.implicitHeight + 6
                radius: height / 2
                color: Theme.surface2
                Text {
                    id: version
                    anchors.centerIn: parent
                    text: body.detail.versionText ?? ""
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
                    color: Theme.ink2
                }
            }
            SBadge {
                objectName: "detailUpdateBadge"
                visible: body.detail.hasUpdate ?? false
                tone: "amber"
                text: L10n.tr("Update available", body.model.language)
            }
        }
    }

    GlassSurface {
        width: parent.width
        height: breakdown.implicitHeight + 28
        cornerRadius: 10
        Column {
            id: breakdown
            objectName: "detailBreakdown"
            anchors { fill: parent; margins: 14 }
            spacing: 7
            AppsBreakdownRow { dot: Theme.accent; label: L10n.tr("App", body.model.language); value: body.detail.appText ?? "" }
            AppsBreakdownRow { dot: Theme.blue; label: L10n.tr("Support files", body.model.language); value: body.detail.supportText ?? "" }
            AppsBreakdownRow { dot: Theme.amber; label: L10n.tr("Caches", body.model.language); value: body.detail.cacheText ?? "" }
        }
    }

    Column {
        width: parent.width
        spacing: 8
        AppsInfoRow { label: L10n.tr("Total size", body.model.language); value: body.detail.totalText ?? "" }
        AppsInfoRow { label: L10n.tr("Last used", body.model.language); value: body.detail.lastUsedText ?? "" }
        AppsInfoRow { objectName: "detailLocation"; label: L10n.tr("Location", body.model.language); value: body.detail.locationText ?? "" }
    }
}
