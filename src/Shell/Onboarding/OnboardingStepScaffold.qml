import QtQuick
import Brimlet
import Brimlet.Kit

// The layout of every step: the hero in a 220-high frame, the eyebrow, the title, the copy when
// there is one, and the extra view when there is one.
Column {
    id: scaffold

    property Component hero: null
    property string eyebrow: ""
    property string title: ""
    property string copy: ""
    property Component extra: null

    spacing: 24

    Item {
        width: scaffold.width
        height: 220
        Loader {
            anchors.centerIn: parent
            sourceComponent: scaffold.hero
        }
    }

    Column {
        width: scaffold.width
        leftPadding: 32
        rightPadding: 32
        spacing: 12

        Text {
            objectName: "stepEyebrow"
            width: parent.width - 64
            horizontalAlignment: Text.AlignHCenter
            text: scaffold.eyebrow
            textFormat: Text.PlainText
            color: Theme.accent
            font { family: Theme.fontFamily; pixelSize: 11; weight: Font.Bold; letterSpacing: 1.6 }
        }
        Text {
            objectName: "stepTitle"
            width: parent.width - 64
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: scaffold.title
            textFormat: Text.PlainText
            color: Theme.ink
            font { family: Theme.fontFamily; pixelSize: 30; weight: Font.Bold; letterSpacing: -0.6 }
        }
        Text {
            id: copyText
            objectName: "stepCopy"
            visible: scaffold.copy !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(480, parent.width - 64)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: scaffold.copy
            textFormat: Text.PlainText
            color: Theme.ink2
            lineHeightMode: Text.FixedHeight
            lineHeight: copyMetrics.height + 3
            // 14.5 px: pixel sizes are whole numbers, point sizes are not (96 dpi logical).
            font { family: Theme.fontFamily; pointSize: 10.875 }
            FontMetrics { id: copyMetrics; font: copyText.font }
        }
    }

    Item {
        visible: scaffold.extra !== null
        width: scaffold.width
        height: extraView.height + 6
        Loader {
            id: extraView
            y: 6
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: scaffold.extra
        }
    }
}
