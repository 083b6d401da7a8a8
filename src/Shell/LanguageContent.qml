import QtQuick

// A window's content, built anew whenever the UI language changes, so every text and every
// piece of view state starts fresh in the new language.
Loader {
    id: loader
    property string language: "en"
    property Component content

    sourceComponent: content
    onLanguageChanged: {
        sourceComponent = null
        sourceComponent = content
    }
}
