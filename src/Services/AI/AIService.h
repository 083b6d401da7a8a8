#pragma once

#include "Services/AI/AIPreferences.h"

#include <QObject>

// The one owner of the live assistant preferences; lives on the main thread.
class AIService : public QObject {
    Q_OBJECT
public:
    explicit AIService(AIPreferences prefs, QObject* parent = nullptr);

    const AIPreferences& prefs() const { return m_prefs; }
    // Saves on every call, changed or not; notifies only on a change.
    void setPrefs(const AIPreferences& prefs);
    // Back to the empty preferences without writing: used after their stored key was removed.
    void resetPrefs();

Q_SIGNALS:
    void prefsChanged();

private:
    void assign(const AIPreferences& prefs);

    AIPreferences m_prefs;
};
