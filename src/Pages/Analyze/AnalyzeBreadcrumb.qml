import QtQuick
import Brimlet
import Brimlet.Kit

// Back, then the overview and every open folder as chips; the last one is where the page is.
// A click on Back goes up one level; Back pressed from the keyboard returns to the overview.
// Chips that do not fit scroll under Back, so the current folder's chip stays in view.
Item {
    id: bar

    required property AnalyzePageModel model

    implicitHeight: 26

    // A kit control, so that Back hands the focus on before it stops taking it at the overview.
    KitControl {
        id: back
        objectName: "analyzeBack"
        readonly property bool active: !bar.model.atRoot
        width: backLabel.implicitWidth + 20
        height: 26
        opacity: active ? 1 : 0.4
        blocked: !active
        Accessible.name: L10n.tr("Back", bar.model.language)
        onTriggered: bar.model.backToOverview()
        // The pointer goes up one level instead, through the area below.
        mouseArea.enabled: false

        FocusRing { target: back; cornerRadius: 13 }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.surface2
        }
        Row {
            id: backLabel
            anchors.centerIn: parent
            spacing: 6
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                symbol: "chevron.left"
                edge: 11
                weight: Font.DemiBold
                color: Theme.ink2
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr("Back", bar.model.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.ink2
            }
        }
        MouseArea {
            objectName: "analyzeBackPointer"
            anchors.fill: parent
            enabled: back.active
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.model.goBack()
        }
    }

    Flickable {
        id: strip
        objectName: "analyzeCrumbStrip"
        anchors { left: back.right; leftMargin: 6; right: parent.right; top: parent.top; bottom: parent.bottom }
        contentWidth: chips.implicitWidth
        contentHeight: height
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width

        function showEnd() { contentX = Math.max(0, contentWidth - width) }
        onContentWidthChanged: showEnd()
        onWidthChanged: showEnd()

        Row {
            id: chips
            spacing: 6
            Repeater {
                model: bar.model.crumbs
                delegate: AnalyzeCrumbChip {}
            }
        }
    }
}
