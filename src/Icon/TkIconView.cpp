#include "Icon/TkIconView.h"

#include "Icon/TkIconForms.h"

QString TkIconView::symbolFor(const QString& icon, bool filled)
{
    const std::optional<TkIcon> parsed = enumFromRaw<TkIcon>(icon);
    if (!parsed)
        return {};
    return filled ? filledSymbol(*parsed) : rawValue(*parsed);
}

void TkIconView::setIcon(const QString& icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    setSymbol(symbolFor(m_icon, m_filled));
    Q_EMIT iconChanged();
}

void TkIconView::setFilled(bool filled)
{
    if (filled == m_filled)
        return;
    m_filled = filled;
    setSymbol(symbolFor(m_icon, m_filled));
    Q_EMIT filledChanged();
}
