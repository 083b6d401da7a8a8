/*
 * Exposes one ThemeTokens record to QML as properties, together with the choices that select it.
 * Writing a choice or a change on the desktop leads to rebuild(), which swaps the whole record and
 * emits tokensChanged, so that every colour binding is read again at once. choiceChanged reports
 * the stored settings and tokensChanged their outcome, and either may come without the other. The
 * font names and the list of colour names never change, hence CONSTANT.
 */
#pragma once

#include "Theme/ThemeTokens.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The tokens of the current scheme and accent for QML. The scheme follows `theme` ("light",
// "dark" or "system"; system follows the desktop), the accent follows `accentPalette` ("zest" or
// "custom") and `customAccentHex`; the store binds those three.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY choiceChanged)
    Q_PROPERTY(QString accentPalette READ accentPalette WRITE setAccentPalette NOTIFY choiceChanged)
    Q_PROPERTY(uint customAccentHex READ customAccentHex WRITE setCustomAccentHex NOTIFY choiceChanged)
    Q_PROPERTY(QString scheme READ scheme NOTIFY tokensChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY tokensChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString roundedFontFamily READ roundedFontFamily CONSTANT)
    Q_PROPERTY(QString monoFontFamily READ monoFontFamily CONSTANT)
    Q_PROPERTY(QStringList colorNames READ colorNames CONSTANT)
    Q_PROPERTY(QVariantList charts READ charts NOTIFY tokensChanged)
    Q_PROPERTY(QVariantMap tones READ tones NOTIFY tokensChanged)
    Q_PROPERTY(QVariantMap softTones READ softTones NOTIFY tokensChanged)
    Q_PROPERTY(QColor canvas READ canvas NOTIFY tokensChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY tokensChanged)
    Q_PROPERTY(QColor surface2 READ surface2 NOTIFY tokensChanged)
    Q_PROPERTY(QColor hover READ hover NOTIFY tokensChanged)
    Q_PROPERTY(QColor sidebar READ sidebar NOTIFY tokensChanged)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY tokensChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY tokensChanged)
    Q_PROPERTY(QColor ink2 READ ink2 NOTIFY tokensChanged)
    Q_PROPERTY(QColor ink3 READ ink3 NOTIFY tokensChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY tokensChanged)
    Q_PROPERTY(QColor accentStrong READ accentStrong NOTIFY tokensChanged)
    Q_PROPERTY(QColor accentPressed READ accentPressed NOTIFY tokensChanged)
    Q_PROPERTY(QColor accentSoft READ accentSoft NOTIFY tokensChanged)
    Q_PROPERTY(QColor accentSoft2 READ accentSoft2 NOTIFY tokensChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY tokensChanged)
    Q_PROPERTY(QColor teal READ teal NOTIFY tokensChanged)
    Q_PROPERTY(QColor tealSoft READ tealSoft NOTIFY tokensChanged)
    Q_PROPERTY(QColor blue READ blue NOTIFY tokensChanged)
    Q_PROPERTY(QColor blueSoft READ blueSoft NOTIFY tokensChanged)
    Q_PROPERTY(QColor amber READ amber NOTIFY tokensChanged)
    Q_PROPERTY(QColor amberSoft READ amberSoft NOTIFY tokensChanged)
    Q_PROPERTY(QColor green READ green NOTIFY tokensChanged)
    Q_PROPERTY(QColor greenSoft READ greenSoft NOTIFY tokensChanged)
    Q_PROPERTY(QColor rose READ rose NOTIFY tokensChanged)
    Q_PROPERTY(QColor roseSoft READ roseSoft NOTIFY tokensChanged)
    Q_PROPERTY(QColor white READ white NOTIFY tokensChanged)
    Q_PROPERTY(QColor chart1 READ chart1 NOTIFY tokensChanged)
    Q_PROPERTY(QColor chart2 READ chart2 NOTIFY tokensChanged)
    Q_PROPERTY(QColor chart3 READ chart3 NOTIFY tokensChanged)
    Q_PROPERTY(QColor chart4 READ chart4 NOTIFY tokensChanged)
    Q_PROPERTY(QColor chart5 READ chart5 NOTIFY tokensChanged)
public:
    // Needs a running QGuiApplication, because the constructor installs an event filter on it and
    // may read its palette.
    explicit Theme(QObject* parent = nullptr);

    // The stored choice, not its outcome: this stays "system" while scheme() tells which of the
    // two is in use.
    QString theme() const;
    void setTheme(const QString& theme);
    QString accentPalette() const;
    // A string that names no accent palette selects zest.
    void setAccentPalette(const QString& accent);
    // The stored hex, also while zest is chosen and the hex has no effect.
    uint customAccentHex() const { return m_customHex; }
    void setCustomAccentHex(uint hex);

    // Refers to the member that rebuild() overwrites, so a caller that needs the old values after
    // a change has to copy them.
    const ThemeTokens& tokens() const { return m_tokens; }
    QString scheme() const { return m_tokens.isDark ? QStringLiteral("dark") : QStringLiteral("light"); }
    bool isDark() const { return m_tokens.isDark; }
    // Asked of SystemAppearance on each read; nothing is kept here that could go stale.
    bool reduceMotion() const;
    static QString fontFamily() { return QStringLiteral("Inter"); }
    static QString roundedFontFamily() { return QStringLiteral("Quicksand"); }
    static QString monoFontFamily() { return QStringLiteral("JetBrains Mono"); }
    static QStringList colorNames();

    // Lists and maps rather than functions, so that bindings follow a change of tokens.
    QVariantList charts() const;
    // Keyed by the raw value of each Tone. softTones() has the same keys, so one key finds a
    // colour and its tint.
    QVariantMap tones() const;
    QVariantMap softTones() const;
    // May be a function, unlike the maps above, because its result depends on the text alone and
    // not on the tokens.
    Q_INVOKABLE static QColor zestColor(const QString& text) { return ThemeTokens::zestColor(text); }

    // The getters from here to chart5() read the current record. A further colour needs a field in
    // ThemeTokens, a value in assemble(), a getter and property here, and an entry in
    // colorNames().
    QColor canvas() const { return m_tokens.canvas; }
    QColor surface() const { return m_tokens.surface; }
    QColor surface2() const { return m_tokens.surface2; }
    // A translucent white or black, meant to lie over another colour rather than to stand alone.
    QColor hover() const { return m_tokens.hover; }
    QColor sidebar() const { return m_tokens.sidebar; }
    QColor hairline() const { return m_tokens.hairline; }
    QColor ink() const { return m_tokens.ink; }
    QColor ink2() const { return m_tokens.ink2; }
    QColor ink3() const { return m_tokens.ink3; }
    QColor accent() const { return m_tokens.accent; }
    QColor accentStrong() const { return m_tokens.accentStrong; }
    QColor accentPressed() const { return m_tokens.accentPressed; }
    QColor accentSoft() const { return m_tokens.accentSoft; }
    QColor accentSoft2() const { return m_tokens.accentSoft2; }
    QColor onAccent() const { return m_tokens.onAccent; }
    // Holds the same colour as accent(), so it is teal in name only.
    QColor teal() const { return m_tokens.teal; }
    QColor tealSoft() const { return m_tokens.tealSoft; }
    QColor blue() const { return m_tokens.blue; }
    QColor blueSoft() const { return m_tokens.blueSoft; }
    QColor amber() const { return m_tokens.amber; }
    QColor amberSoft() const { return m_tokens.amberSoft; }
    QColor green() const { return m_tokens.green; }
    QColor greenSoft() const { return m_tokens.greenSoft; }
    QColor rose() const { return m_tokens.rose; }
    QColor roseSoft() const { return m_tokens.roseSoft; }
    QColor white() const { return m_tokens.white; }
    QColor chart1() const { return m_tokens.chart1; }
    QColor chart2() const { return m_tokens.chart2; }
    QColor chart3() const { return m_tokens.chart3; }
    QColor chart4() const { return m_tokens.chart4; }
    QColor chart5() const { return m_tokens.chart5; }

Q_SIGNALS:
    // Shared by the three choices, so a listener cannot tell from the signal which of them
    // changed.
    void choiceChanged();
    void tokensChanged();
    // Follows each change SystemAppearance reports, so the value may be the same as before.
    void reduceMotionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An explicit light or dark wins; system asks the desktop's preference first and the palette
    // last.
    ColorScheme currentScheme() const;
    // Has to run after a change to any input of the tokens; it costs little when the outcome is
    // the same.
    void rebuild();

    AppTheme m_theme = AppTheme::system;
    AccentPalette m_accent = AccentPalette::zest;
    // The same value as the built-in accent, so switching to custom before a hex is set leaves the
    // colours as they are.
    uint m_customHex = 0xFF66AA;
    // Gives rebuild() a complete record to compare with on its first run. If that run also
    // resolves to dark with the built-in accent, this record stays.
    ThemeTokens m_tokens = ThemeTokens::fallback();
};
