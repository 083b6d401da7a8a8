#include "Services/AI/AIService.h"

AIService::AIService(AIPreferences prefs, QObject* parent)
    : QObject(parent)
    , m_prefs(std::move(prefs))
{
}

void AIService::setPrefs(const AIPreferences& prefs)
{
    assign(prefs);
    m_prefs.save();
}

void AIService::resetPrefs()
{
    assign(AIPreferences::empty());
}

void AIService::assign(const AIPreferences& prefs)
{
    if (m_prefs == prefs)
        return;
    m_prefs = prefs;
    Q_EMIT prefsChanged();
}
