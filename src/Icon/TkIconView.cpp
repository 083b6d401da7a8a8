/*
 * Translates an icon's raw value and its filled flag into a symbol name and passes it to the base
 * class, which repaints. Both setters update the symbol before emitting, so handlers already see
 * the new one.
 */
#include "Icon/TkIconView.h"

#include "Icon/TkIconForms.h"
#include "Kit/AssignIfChanged.h"

QString TkIconView::symbolFor(const QString& icon, bool filled)
{
    const std::optional<TkIcon> parsed = enumFromRaw<TkIcon>(icon);
    if (!parsed)
        return {};
    return filled ? filledSymbol(*parsed) : rawValue(*parsed);
}

void TkIconView::setIcon(const QString& icon)
{
    if (!assignIfChanged(m_icon, icon))
        return;
    setSymbol(symbolFor(m_icon, m_filled));
    Q_EMIT iconChanged();
}

void TkIconView::setFilled(bool filled)
{
    if (!assignIfChanged(m_filled, filled))
        return;
    setSymbol(symbolFor(m_icon, m_filled));
    Q_EMIT filledChanged();
}
