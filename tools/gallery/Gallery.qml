import QtQuick
import Brimlet.Kit

// The kit gallery: one page per group of kit elements, in the chosen scheme and accent.
Window {
    id: window

    property string page: "tokens"
    property string scheme: "dark"
    property bool customAccent: false
    property int accentHex: 0xFF66AA
    property string background: "spotlight"

    readonly property var pages: ["tokens", "icons", "symbols", "patterns", "texture", "canvas", "controls", "surfaces", "zest", "confirm", "hero", "loaders"]

    width: 1280
    height: 800
    visible: true
    title: "Brimlet Gallery"
    color: Theme.canvas

    Binding { target: Theme; property: "theme"; value: window.scheme }
    Binding { target: Theme; property: "accentPalette"; value: window.customAccent ? "custom" : "zest" }
    Binding { target: Theme; property: "customAccentHex"; value: window.accentHex }

    GalleryTabs {
        id: tabs
        anchors { left: parent.left; right: parent.right; top: parent.top }
        pages: window.pages
        page: window.page
        scheme: window.scheme
        onPageChosen: name => window.page = name
        onSchemeChosen: name => window.scheme = name
    }

    Loader {
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        source: window.pages.indexOf(window.page) >= 0
            ? window.page.charAt(0).toUpperCase() + window.page.slice(1) + "Page.qml" : "TokensPage.qml"
        onLoaded: if (item.hasOwnProperty("background")) item.background = Qt.binding(() => window.background)
    }
}
