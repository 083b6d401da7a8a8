#pragma once

#include <QDateTime>
#include <QString>

// "3 hr. ago", "in 2 days": how far a moment lies from now in the largest unit that fits, counted
// in numbers (never "yesterday"), in the short style of the given UI language's locale data.
namespace RelativeTime {

QString shortText(const QDateTime& date, const QDateTime& now, const QString& languageCode);

}  // namespace RelativeTime
