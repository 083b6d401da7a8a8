import QtQuick
import Brimlet
import Brimlet.Kit

// A run of styled spans: selectable plain text with character formats, links opened on a click.
TextEdit {
    id: view

    required property var spans
    property bool assistant: true
    property bool quoted: false  // a block quote's text: the secondary ink, in italics
    property real pixelSize: 13.5

    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    color: view.quoted ? Theme.ink2 : Theme.ink
    selectionColor: Qt.alpha(Theme.accent, 0.35)
    font { family: Theme.fontFamily; pixelSize: Math.round(view.pixelSize); italic: view.quoted }
    onLinkActivated: (link) => writer.openLink(link)

    HoverHandler {
        cursorShape: view.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }

    MarkdownSpanText {
        id: writer
        document: view.textDocument
        spans: view.spans
        codeBackground: Qt.alpha(Theme.surface, view.assistant ? 0.7 : 0.9)
        linkColor: Theme.accent
        monoFamily: Theme.monoFontFamily
        strongWeight: view.assistant ? Font.DemiBold : Font.Bold
        lineSpacing: view.assistant ? 0.22 : 0.2
    }
}
