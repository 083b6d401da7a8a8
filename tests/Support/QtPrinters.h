/*
 * Gtest finds these overloads by argument-dependent lookup, so they stay in the global namespace
 * with the Qt types, and must be included before the assertions that print such values.
 */
#pragma once

// Readable gtest output for Qt values.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QStringList& value, std::ostream* os) { *os << '[' << value.join(QStringLiteral(", ")).toStdString() << ']'; }
inline void PrintTo(const QUrl& value, std::ostream* os) { *os << value.toString().toStdString(); }
inline void PrintTo(const QDateTime& value, std::ostream* os) { *os << value.toString(Qt::ISODateWithMs).toStdString(); }
