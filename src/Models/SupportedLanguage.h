#pragma once

#include <QList>
#include <QString>

// One user-interface language.
struct SupportedLanguage {
    QString code;
    QString displayName;

    bool operator==(const SupportedLanguage&) const = default;

    // The languages offered, in the order of the settings' picker.
    static const QList<SupportedLanguage>& all();
    // A listed code as it is, "zh" as "zh-Hans", anything else as "en".
    static QString normalize(const QString& code);
};
