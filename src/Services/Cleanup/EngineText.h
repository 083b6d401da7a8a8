#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Small readers shared by the parts that read the engine's text and the whitelist.
namespace EngineText {

// Spaces, tabs and the other horizontal blanks; never a line end.
bool isHorizontalSpace(QChar c);
// The text without the characters at either end that `drop` picks.
QStringView trimmed(QStringView text, bool (*drop)(QChar));
QString trimmed(const QString& text, bool (*drop)(QChar));
QStringView trimmedHorizontally(QStringView text);
QString trimmedHorizontally(const QString& text);

// The bytes as UTF-8, or nothing when any sequence is invalid (no replacement characters).
std::optional<QString> strictUtf8(const QByteArray& bytes);

// An optional sign and decimal digits that fit 64 bits; no grouping marks.
std::optional<qint64> wholeNumber(QStringView text);

}  // namespace EngineText
